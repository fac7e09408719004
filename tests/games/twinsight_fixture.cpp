/*
 * Drives the difference game for its tests and checks what it draws. A test first puts real or
 * marker pictures into the program folder, then starts the runtime, because the pictures are
 * loaded during the start. After that, touches and frames alternate: a touch changes the game's
 * state only as frames run, so the helpers step frames between touches. The layout functions turn
 * pack and level numbers into the points to touch, and ScreenShows compares a loaded picture with
 * the screen.
 */
#include "twinsight_fixture.h"

#include "picture_files.h"

#include "corvella.h"
#include "host/device.h"
#include "host/host.h"
#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace twinsight;

// The save clock and save kill settings outlive a single test, so they are put back both here and
// in TearDown; a test that changes them cannot affect the next.
void TwinsightTest::SetUp() {
    RuntimeTest::SetUp();
    SetSaveClock(nullptr);
    SetSaveKill(-1, 0);
}

void TwinsightTest::TearDown() {
    SetSaveClock(nullptr);
    SetSaveKill(-1, 0);
    RuntimeTest::TearDown();
}

bool TwinsightTest::ArtBuilt() { return fs::is_directory(TWINSIGHT_ASSETS); }

// Missing art returns false without a failure, so the caller may skip. A copy that goes wrong also
// returns false but records a test failure first.
bool TwinsightTest::InstallArt() {
    if (!ArtBuilt()) return false;
    std::error_code ec;
    // The recursive option brings the nested picture folders along. No overwrite option is given,
    // so a file already in place is an error: call this once for a program folder.
    fs::copy(TWINSIGHT_ASSETS, programDir() + "Assets", fs::copy_options::recursive, ec);
    EXPECT_FALSE(ec) << "cannot copy the art from " << TWINSIGHT_ASSETS << ": " << ec.message();
    return !ec;
}

// Every colour here is used once; a repeated one would keep ScreenIs from telling two pictures
// apart. Tests look entries up by their exact name.
const std::vector<MarkerPicture> kMarkerArt = {
    {"Images/in game/tick.png", 12, 0xFF00FF},
    {"Images/in game/cross.png", 10, 0x00FFFF},
    {"Images/in game/tap glow/1.png", 8, 0x110000},
    {"Images/in game/tap glow/2.png", 8, 0x220000},
    {"Images/in game/tap glow/3.png", 8, 0x330000},
    {"Images/in game/tap glow/4.png", 8, 0x440000},
    {"Images/in game/tap glow/5.png", 8, 0x550000},
    {"Images/in game/tap glow/6.png", 8, 0x660000},
    {"Images/in game/tap glow/7.png", 8, 0x770000},
    {"Images/in game/tap glow/8.png", 8, 0x880000},
    {"Images/in game/tap glow/9.png", 8, 0x990000},
    {"Images/in game/pause1.png", 20, 0x0000F1},
    {"Images/in game/pause2.png", 20, 0x0000F2},
    {"Images/main menu/play1.png", 20, 0x00F100},
    {"Images/main menu/play2.png", 20, 0x00F200},
    {"Images/main menu/options1.png", 4, 0x00F300},
    {"Images/main menu/options2.png", 4, 0x00F400},
    {"Images/level pack select/bar glow.png", 6, 0xF1F100},
    {"Images/level pack select/mainMenu1.png", 20, 0x00F1F1},
    {"Images/level pack select/mainMenu2.png", 20, 0x00F2F2},
    {"Images/level select/play1.png", 20, 0xF100F1},
    {"Images/level select/play2.png", 20, 0xF200F2},
    {"Images/level select/tick.png", 10, 0xF3F3F3},
    // The overlay and result buttons share two views at (0, 20): the second
    // button's small picture leaves the first one's visible beside it.
    {"Images/in game/resume1.png", 30, 0xA1A1A1},
    {"Images/in game/resume2.png", 30, 0xA2A2A2},
    {"Images/in game/quit1.png", 12, 0xB1B1B1},
    {"Images/in game/quit2.png", 12, 0xB2B2B2},
    {"Images/game over/retry1.png", 30, 0xC1C1C1},
    {"Images/game over/retry2.png", 30, 0xC2C2C2},
    {"Images/game over/quit1.png", 12, 0xD1D1D1},
    {"Images/game over/quit2.png", 12, 0xD2D2D2},
    {"Images/game over/continue1.png", 30, 0xE1E1E1},
    {"Images/game over/continue2.png", 30, 0xE2E2E2},
};

void TwinsightTest::InstallMarkerArt() {
    for (const MarkerPicture& m : kMarkerArt) {
        std::vector<uint32_t> rgb(size_t(m.size) * m.size, m.colour);
        WriteFile(std::string("Assets/") + m.name, picturefiles::EncodeRgbPng(m.size, m.size, rgb));
    }
}

void TwinsightTest::StartAtMenu() {
    Start();
    RunUntilFrame(1);
}

// Posts the character code of Esc, 27, lets the runtime handle it and then finishes the run.
// StartAtMenu can start the program again afterwards.
void TwinsightTest::CloseWithEsc() {
    corvella::PlatformEvent e;
    e.type = corvella::EventType::Char;
    e.code = 27;
    corvella::HostPostEvent(e);
    RunUntilFrame(0);
    Finish();
}

// The last frame lets the release act, so the new screen can be checked at once. Before touching
// that screen, callers run one more frame.
void TwinsightTest::Press(int x, int y) {
    Tap(x, y);
    NextFrame();
}

// A failed ASSERT leaves only this function, not the test that called it, so a caller sees the
// failure recorded but still runs on.
void TwinsightTest::PlayLevel(int pack, int level) {
    ASSERT_EQ(game().screen, ScreenMainMenu);
    Press(kMenuPlayX, kMenuPlayY);
    ASSERT_EQ(game().screen, ScreenPackSelect);
    NextFrame();
    Press(240, BarY(pack));
    ASSERT_EQ(game().screen, ScreenLevelSelect);
    NextFrame();
    // The tap only selects the level, which is checked before Play is pressed, so a wrong cell
    // fails here and not later in another level.
    Tap(CellX(level), CellY(level));
    NextFrame();
    ASSERT_EQ(game().level, level);
    Press(kLevelPlayX, kLevelPlayY);
    ASSERT_EQ(game().screen, ScreenPlay);
    RunFrames(2);
}

void TwinsightTest::Screenshot(const std::string& name) { ScreenshotTo("TWINSIGHT_SCREENSHOTS", name); }

// A missing file leaves the stream failed and the result empty, so it looks the same as an empty
// file.
std::string TwinsightTest::ReadDocument(const std::string& name) {
    std::ifstream in(programDir() + "Documents/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TwinsightTest::WriteDocument(const std::string& name, const std::string& bytes) {
    WriteFile("Documents/" + name, bytes);
}

// Packs count from 1: pack 3 gives 71 + 47 * 2 = 165.
int BarY(int pack) { return 71 + 47 * (pack - 1); }
// Five levels to a row: level 7 is in column 6 % 5 = 1, at 27 + 55 = 82.
int CellX(int level) { return 27 + 55 * ((level - 1) % 5); }
// The rows are 63, 64 and 64 pixels apart, hence a table. Level 7 is in row 6 / 5 = 1, at 148.
// Levels must be 1 to 20; 21 would read past the end.
int CellY(int level) {
    constexpr int kRowMiddle[4] = {85, 148, 212, 276};
    return kRowMiddle[(level - 1) / 5];
}

::testing::AssertionResult ScreenShows(int image, int x, int y) {
    int w = ImageGetWidth(image), h = ImageGetHeight(image), compared = 0;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            int sx = x + px, sy = y + py;
            if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) continue;
            // A partly transparent pixel is mixed with what lies behind it, so only opaque ones
            // can be compared exactly.
            if (PictureAlpha(image, px, py) != 255) continue;
            ++compared;
            if (ScreenPixel(sx, sy) != PicturePixel(image, px, py))
                return ::testing::AssertionFailure()
                       << "picture " << image << " at (" << x << ", " << y << "): screen pixel (" << sx
                       << ", " << sy << ") is " << std::hex << ScreenPixel(sx, sy) << ", picture pixel "
                       << PicturePixel(image, px, py);
        }
    }
    // Without this check a picture wholly off the screen or without opaque pixels would pass,
    // having compared nothing.
    if (compared == 0)
        return ::testing::AssertionFailure() << "picture " << image << " has no opaque pixel on the screen";
    return ::testing::AssertionSuccess();
}
