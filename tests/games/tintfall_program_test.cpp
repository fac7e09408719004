// The real program, run headless with a script as a user would run it: it
// starts a game from the menu, plays a few frames and writes its screenshots.
#include "test_system.h"
#include "tintfall_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A PNG file whose picture is at least the landscape screen.
::testing::AssertionResult IsScreenshot(const std::string& path) {
    std::string png = ReadAll(path);
    if (png.size() < 33) return ::testing::AssertionFailure() << path << " is missing or too short";
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return ::testing::AssertionFailure() << path << " is not a PNG";
    uint32_t width = BigEndian(png, 16), height = BigEndian(png, 20);
    if (width < 480 || height < 320)
        return ::testing::AssertionFailure() << path << " is only " << width << " x " << height;
    return ::testing::AssertionSuccess();
}

TEST_F(TintfallTest, TheProgramRunsAScriptHeadlessAndWritesItsScreenshots) {
    std::string dir = programDir();
    WriteFile("play.txt", "# the menu, then a game started from it\n"
                          "5 shot " +
                              dir +
                              "menu.png\n"
                              "10 tap 118 222\n"
                              "40 tap 60 292\n"
                              "60 shot " +
                              dir + "game.png\n");
    std::string command = testsys::Quote(TINTFALL_PROGRAM) + " --headless --quiet --script " +
                          testsys::Quote(dir + "play.txt") + " --frames 90 --screenshot " +
                          testsys::Quote(dir + "end.png");
    int code = testsys::RunCommand(command);
    ASSERT_NE(code, testsys::kDidNotExit) << command;
    EXPECT_EQ(code, 0) << command;
    EXPECT_TRUE(IsScreenshot(dir + "menu.png"));
    EXPECT_TRUE(IsScreenshot(dir + "game.png"));
    EXPECT_TRUE(IsScreenshot(dir + "end.png"));
    // The menu and the game look different.
    EXPECT_NE(ReadAll(dir + "menu.png"), ReadAll(dir + "game.png"));
}

// The program keeps the order of the pictures its set-up loads in the user's
// data folder; its next start decodes them ahead and shows the same.
TEST_F(TintfallTest, TheNextStartDecodesAheadAndShowsTheSame) {
    const std::string dir = programDir();
    WriteFile("play.txt", "3 shot " + dir + "menu-%s.png\n");
    // The program's user data folder lies in the test's folder.
    testsys::SavedEnvironment userData(testsys::kUserDataVariable);
    testsys::SetEnvironment(testsys::kUserDataVariable, dir + "data");
    auto run = [&](const std::string& which) {
        std::string script = ReadAll(dir + "play.txt");
        script.replace(script.find("%s"), 2, which);
        WriteFile("play-" + which + ".txt", script);
        const std::string command = testsys::Quote(TINTFALL_PROGRAM) +
                                    " --headless --quiet --frames 10 --script " +
                                    testsys::Quote(dir + "play-" + which + ".txt") + " --log " +
                                    testsys::Quote(dir + which + ".log") + " --screenshot " +
                                    testsys::Quote(dir + "end-" + which + ".png");
        EXPECT_EQ(testsys::RunCommand(command), 0) << command;
    };
    const std::string order = dir + "data/corvella/Tintfall/image-order";
    run("first");
    const std::string kept = ReadAll(order);
    EXPECT_EQ(kept.rfind("corvella image-order 1\n", 0), 0u) << kept;
    EXPECT_NE(kept.find("\nImages/Background.jpg\n"), std::string::npos) << kept;
    run("next");
    EXPECT_EQ(ReadAll(order), kept) << "the same order is kept as it was";
    EXPECT_TRUE(IsScreenshot(dir + "menu-first.png"));
    EXPECT_EQ(ReadAll(dir + "menu-first.png"), ReadAll(dir + "menu-next.png"));
    EXPECT_EQ(ReadAll(dir + "end-first.png"), ReadAll(dir + "end-next.png"));
    EXPECT_EQ(ReadAll(dir + "first.log"), ReadAll(dir + "next.log"));
}

} // namespace
