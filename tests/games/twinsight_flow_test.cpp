// The menus: main menu, pack select and level select, their buttons with
// their pressed pictures, the way into a level and back, and a won level's
// tick across a restart of the program.
#include "corvella.h"
#include "test_system.h"
#include "twinsight_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace twinsight;

namespace {

uint32_t Marker(const char* name) {
    for (const MarkerPicture& m : kMarkerArt)
        if (std::string(m.name) == name) return m.colour;
    ADD_FAILURE() << "no marker " << name;
    return 0;
}

class TwinsightFlowTest : public TwinsightTest {
  protected:
    void SetUp() override {
        TwinsightTest::SetUp();
        InstallMarkerArt();
    }
};

TEST_F(TwinsightFlowTest, MenusLeadIntoALevelAndBack) {
    StartAtMenu();
    PuzzleGame& g = game();
    EXPECT_EQ(g.screen, ScreenMainMenu);
    EXPECT_TRUE(ScreenIs(10, 10, Marker("Images/main menu/play1.png")));
    EXPECT_TRUE(ScreenIs(1, 1, Marker("Images/main menu/options1.png")));

    // Play shows its pressed picture while held and acts once let go.
    Down(kMenuPlayX, kMenuPlayY);
    NextFrame();
    EXPECT_TRUE(ScreenIs(10, 10, Marker("Images/main menu/play2.png")));
    EXPECT_EQ(g.screen, ScreenMainMenu);
    Up(kMenuPlayX, kMenuPlayY);
    NextFrame();
    EXPECT_EQ(g.screen, ScreenPackSelect);
    NextFrame();
    EXPECT_TRUE(ScreenIs(10, 22, Marker("Images/level pack select/mainMenu1.png")));

    // A pressed bar lights its glow; letting go opens its pack at level 1.
    Down(240, BarY(3));
    NextFrame();
    EXPECT_TRUE(ScreenIs(2, 144, Marker("Images/level pack select/bar glow.png")));
    Up(240, BarY(3));
    NextFrame();
    EXPECT_EQ(g.screen, ScreenLevelSelect);
    EXPECT_EQ(g.pack, 3);
    EXPECT_EQ(g.level, 1);
    NextFrame();
    EXPECT_TRUE(ScreenIs(10, 10, Marker("Images/level select/play1.png")));

    // A thumbnail only chooses the level; the gap between columns nothing.
    Tap(CellX(7), CellY(7));
    NextFrame();
    EXPECT_EQ(g.level, 7);
    EXPECT_EQ(g.screen, ScreenLevelSelect);
    Tap(55, CellY(1));
    NextFrame();
    EXPECT_EQ(g.level, 7);

    Down(kLevelPlayX, kLevelPlayY);
    NextFrame();
    EXPECT_TRUE(ScreenIs(10, 10, Marker("Images/level select/play2.png")));
    Up(kLevelPlayX, kLevelPlayY);
    NextFrame();
    EXPECT_EQ(g.screen, ScreenPlay);
    EXPECT_EQ(g.missesLeft, kMissesPerLevel);
    RunFrames(2);
    EXPECT_EQ(g.spotX[0], SpotTableOf(3)[6][0].x);
    EXPECT_TRUE(ScreenIs(10, 10, Marker("Images/in game/pause1.png")));

    // Out through the pause overlay's Quit, then Back twice.
    Press(kPauseX, kPauseY);
    EXPECT_EQ(g.paused, 1);
    RunFrames(kAnimationFrames);
    Press(kQuitX, kButtonY);
    EXPECT_EQ(g.screen, ScreenLevelSelect);
    EXPECT_EQ(g.level, 7);
    NextFrame();
    Down(kBackX, kBackY);
    NextFrame();
    EXPECT_TRUE(ScreenIs(10, 22, Marker("Images/level pack select/mainMenu2.png")));
    Up(kBackX, kBackY);
    NextFrame();
    EXPECT_EQ(g.screen, ScreenPackSelect);
    NextFrame();
    Press(kBackX, kBackY);
    EXPECT_EQ(g.screen, ScreenMainMenu);
}

TEST_F(TwinsightFlowTest, PlayFiresWhenTheFingerSlidesOffAndOptionsDoesNothing) {
    StartAtMenu();
    PuzzleGame& g = game();
    Down(kMenuOptionsX, kMenuOptionsY);
    NextFrame();
    EXPECT_EQ(g.buttonB, 1);
    EXPECT_TRUE(ScreenIs(1, 1, Marker("Images/main menu/options1.png")));
    Up(kMenuOptionsX, kMenuOptionsY);
    RunFrames(3);
    EXPECT_EQ(g.screen, ScreenMainMenu);

    Down(kMenuPlayX, kMenuPlayY);
    NextFrame();
    Move(kMenuPlayX, 200);
    NextFrame();
    EXPECT_EQ(g.screen, ScreenPackSelect);
    Up(kMenuPlayX, 200);
}

// A level won and left through the complete screen is saved; after a restart
// the level select shows its tick. A level won just before the user closes
// the program is saved by the close.
TEST_F(TwinsightFlowTest, AWonLevelKeepsItsTickAcrossARestart) {
    struct Case {
        int pack, level;
        bool closeOnCompleteScreen;
    };
    for (Case c : {Case{2, 4, false}, Case{5, 16, true}}) {
        SCOPED_TRACE(c.pack * 100 + c.level);
        StartAtMenu();
        PlayLevel(c.pack, c.level);
        for (int k = 0; k < DifferenceCount(c.level); ++k)
            Tap(game().spotX[k], game().spotY[k]);
        NextFrame();
        ASSERT_EQ(game().screen, ScreenWon);
        if (c.closeOnCompleteScreen) {
            CloseWithEsc();
        } else {
            RunFrames(kAnimationFrames + 1);
            Press(kQuitX, kButtonY);
            ASSERT_EQ(game().screen, ScreenLevelSelect);
            Finish();
        }
        StartAtMenu();
        EXPECT_TRUE(LevelWon(c.pack, c.level));
        EXPECT_FALSE(LevelWon(c.pack, c.level + 1));
        Press(kMenuPlayX, kMenuPlayY);
        NextFrame();
        Press(240, BarY(c.pack));
        NextFrame();
        int n = c.level - 1;
        EXPECT_TRUE(
            ScreenIs(30 + 55 * (n % 5) + 2, 43 + 64 * (n / 5) + 2, Marker("Images/level select/tick.png")));
        EXPECT_FALSE(ScreenIs(30 + 55 * ((n + 1) % 5) + 2, 43 + 64 * ((n + 1) / 5) + 2,
                              Marker("Images/level select/tick.png")));
        Finish();
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real program, headless with a script: into pack 2, level 1, three
// taps on its differences, Quit on the complete screen, then Esc. The save
// files are written and the program ends normally.
TEST_F(TwinsightTest, TheProgramPlaysAScriptedLevelAndSavesIt) {
    std::string dir = programDir();
    WriteFile("play.txt", "# main menu, pack 2, level 1, its three differences, Quit, Esc\n"
                          "5 tap 118 262\n"
                          "10 tap 240 118\n"
                          "15 tap 27 85\n"
                          "20 tap 380 265\n"
                          "30 tap 284 41\n"
                          "33 tap 447 43\n"
                          "36 tap 452 142\n"
                          "70 tap 360 272\n"
                          "80 char 27\n");
    // A copy of the program in the test's folder keeps its Documents/ there.
    const std::string program = dir + "Twinsight" + testsys::kProgramSuffix;
    std::filesystem::copy_file(TWINSIGHT_PROGRAM, program);
    std::string command = testsys::Quote(program) + " --headless --quiet --script " +
                          testsys::Quote(dir + "play.txt") + " --frames 200";
    int code = testsys::RunCommand(command);
    ASSERT_NE(code, testsys::kDidNotExit) << command;
    EXPECT_EQ(code, 0) << command;
    std::string sav = ReadAll(dir + "Documents/SaveFile.sav");
    ASSERT_EQ(sav.size(), size_t(kSaveFileSize));
    unsigned char record[kSaveRecordSize], check[kSaveRecordSize];
    DecodeSaveFile(reinterpret_cast<const unsigned char*>(sav.data()), record, check);
    EXPECT_TRUE(CheckBytesMatch(record, check));
    EXPECT_EQ(record[kCompletedOffset + 20 + 0], 1);
}

} // namespace
