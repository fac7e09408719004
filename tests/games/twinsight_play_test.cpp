// The play screen: finds, wrong taps, the counter, the tick box, winning and
// failing, the pause overlay and the two result screens, all driven through
// the mouse path and checked in the game's state and on the screen.
#include "corvella.h"
#include "twinsight_fixture.h"

#include <string>

using namespace twinsight;

namespace {

class TwinsightPlayTest : public TwinsightTest {
  protected:
    void SetUp() override {
        TwinsightTest::SetUp();
        InstallMarkerArt();
        StartAtMenu();
    }

    // Taps spot k (1..6) of the current level on the right picture.
    void TapSpot(int k) { Tap(game().spotX[k - 1], game().spotY[k - 1]); }

    std::string Counter() {
        char text[100] = {};
        TextGetText(art().counterText, text);
        return text;
    }

    // Waits out the 15-frame animation of an overlay or result screen.
    void WaitForButtons() { RunFrames(kAnimationFrames + 1); }
};

TEST_F(TwinsightPlayTest, AFindMarksBothPicturesAndPlaysTheGlowOnce) {
    PlayLevel(1, 1);
    PuzzleGame& g = game();
    const int x = 444, y = 196; // spot 2 of table A, level 1
    EXPECT_FALSE(ScreenShows(art().tick, x - 15, y - 17));
    Tap(x, y);
    EXPECT_EQ(g.found[1], 1);
    EXPECT_EQ(g.foundCount, 1);
    EXPECT_EQ(g.missesLeft, kMissesPerLevel);
    EXPECT_TRUE(ScreenShows(art().tick, x - 15, y - 17));
    EXPECT_TRUE(ScreenShows(art().tick, x - 256, y - 17));
    EXPECT_TRUE(ScreenShows(art().tapGlow[0], x - 48, y - 41));
    EXPECT_EQ(g.foundCount, 1);
    // Nine glow pictures, one per frame; the second tap on the same spot
    // starts the glow again and counts nothing.
    for (int frame = 1; frame < 4; ++frame) {
        NextFrame();
        EXPECT_TRUE(ScreenShows(art().tapGlow[frame], x - 48, y - 41)) << frame;
    }
    Tap(x - 241, y);
    EXPECT_TRUE(ScreenShows(art().tapGlow[0], x - 48 - 241, y - 41));
    EXPECT_EQ(g.foundCount, 1);
    for (int frame = 1; frame < kEffectFrames; ++frame) {
        NextFrame();
        EXPECT_TRUE(ScreenShows(art().tapGlow[frame], x - 48 - 241, y - 41)) << frame;
    }
    EXPECT_EQ(g.glowOn, 0);
    NextFrame();
    EXPECT_FALSE(ScreenShows(art().tapGlow[0], x - 48 - 241, y - 41));
    EXPECT_TRUE(ScreenShows(art().tick, x - 15, y - 17));
}

TEST_F(TwinsightPlayTest, AWrongTapCostsAMissAndShowsTheCrossForNineFrames) {
    PlayLevel(1, 1);
    PuzzleGame& g = game();
    Tap(100, 100);
    EXPECT_EQ(g.missesLeft, 19);
    EXPECT_EQ(Counter(), "19 ");
    EXPECT_EQ(TextGetx(art().counterText), 228);
    EXPECT_EQ(TextGety(art().counterText), 5);
    EXPECT_TRUE(ScreenShows(art().cross, 100 - 21, 100 - 19));
    RunFrames(kEffectFrames - 1);
    EXPECT_TRUE(ScreenShows(art().cross, 100 - 21, 100 - 19));
    EXPECT_EQ(g.crossOn, 0);
    NextFrame();
    EXPECT_FALSE(ScreenShows(art().cross, 100 - 21, 100 - 19));

    // Below ten the counter moves right by five pixels.
    for (int i = 0; i < 10; ++i)
        Tap(100 + 10 * i, 150);
    NextFrame();
    EXPECT_EQ(Counter(), "9 ");
    EXPECT_EQ(TextGetx(art().counterText), 233);
}

TEST_F(TwinsightPlayTest, OnlyTheTouchDownCountsAndTheTopBarIgnoresTaps) {
    PlayLevel(1, 1);
    PuzzleGame& g = game();
    // A drag from the picture over a difference: one miss, no find.
    Down(100, 100);
    NextFrame();
    Move(444, 196);
    NextFrame();
    Up(444, 196);
    NextFrame();
    EXPECT_EQ(g.missesLeft, 19);
    EXPECT_EQ(g.foundCount, 0);
    // The top bar outside the pause button and every spot does nothing.
    for (int x : {5, 240, 430})
        Tap(x, 10);
    NextFrame();
    EXPECT_EQ(g.missesLeft, 19);
    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(g.screen, ScreenPlay);
}

TEST_F(TwinsightPlayTest, ASpotOverThePauseButtonIsFoundInsteadOfPausing) {
    PlayLevel(3, 19);
    Tap(450, 20);
    NextFrame();
    EXPECT_EQ(game().found[4], 1);
    EXPECT_EQ(game().paused, 0);
    EXPECT_EQ(game().missesLeft, kMissesPerLevel);
}

TEST_F(TwinsightPlayTest, ALevelIsWonAtExactlyItsCountOfDifferences) {
    struct Case {
        int pack, level;
        std::vector<int> spots; // tapped in this order
    };
    const Case cases[] = {
        {1, 1, {1, 2, 3}},
        {2, 10, {4, 1, 2, 3}},
        {4, 15, {1, 2, 3, 4, 5}},
        {5, 20, {6, 5, 4, 3, 2, 1}},
        // Level 7 of table A: any four of its five differences win.
        {1, 7, {5, 1, 2, 3}},
        {5, 7, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack * 100 + c.level);
        game().screen = ScreenMainMenu;
        game().ready = 0;
        NextFrame();
        PlayLevel(c.pack, c.level);
        for (size_t i = 0; i < c.spots.size(); ++i) {
            EXPECT_EQ(game().screen, ScreenPlay);
            TapSpot(c.spots[i]);
            if (i + 1 < c.spots.size()) {
                NextFrame();
                EXPECT_TRUE(ScreenShows(art().tickBox[DifferenceCount(c.level)][i + 1], 0, 0));
            }
        }
        EXPECT_EQ(game().screen, ScreenWon);
        EXPECT_TRUE(LevelWon(c.pack, c.level));
        EXPECT_EQ(game().missesLeft, kMissesPerLevel);
        WaitForButtons();
        Press(kQuitX, kButtonY);
        EXPECT_EQ(game().screen, ScreenLevelSelect);
    }
}

// Level 7 of table A has five differences for a count of four: two finds
// between two frames carry the count from three to five, and the level is
// won all the same, its tick box full.
TEST_F(TwinsightPlayTest, TwoFindsInOneFramePastTheCountStillWin) {
    PlayLevel(5, 7);
    PuzzleGame& g = game();
    for (int k = 1; k <= 3; ++k)
        TapSpot(k);
    NextFrame();
    ASSERT_EQ(g.screen, ScreenPlay);
    for (int k : {4, 5}) {
        Down(g.spotX[k - 1], g.spotY[k - 1]);
        Up(g.spotX[k - 1], g.spotY[k - 1]);
    }
    NextFrame();
    EXPECT_EQ(g.foundCount, 5);
    EXPECT_EQ(g.screen, ScreenWon);
    EXPECT_TRUE(LevelWon(5, 7));
}

TEST_F(TwinsightPlayTest, TwentyMissesFailTheLevelAndRetryStartsItAgain) {
    PlayLevel(2, 5);
    PuzzleGame& g = game();
    TapSpot(1);
    for (int i = 0; i < 19; ++i)
        Tap(20 + 10 * i, 300);
    Down(230, 280);
    NextFrame();
    Up(230, 280);
    // The frame after the last miss shows the cross and a counter of 0 ...
    EXPECT_EQ(g.missesLeft, 0);
    EXPECT_EQ(Counter(), "0 ");
    EXPECT_TRUE(ScreenShows(art().cross, 230 - 21, 280 - 19));
    EXPECT_EQ(g.screen, ScreenLost);
    // ... and the one after it the failed screen, whose buttons wait for
    // the end of its animation.
    NextFrame();
    EXPECT_EQ(g.animOn, 1);
    Press(kLeftButtonX, kButtonY);
    EXPECT_EQ(g.screen, ScreenLost);
    WaitForButtons();
    EXPECT_EQ(g.animOn, 0);
    Press(kLeftButtonX, kButtonY);
    EXPECT_EQ(g.screen, ScreenPlay);
    EXPECT_EQ(g.level, 5);
    EXPECT_EQ(g.missesLeft, kMissesPerLevel);
    EXPECT_EQ(g.foundCount, 0);
    EXPECT_FALSE(LevelWon(2, 5));

    // Failed again, Quit leads to the level select.
    NextFrame();
    for (int i = 0; i < 20; ++i)
        Tap(20 + 10 * i, 300);
    NextFrame();
    WaitForButtons();
    Press(kQuitX, kButtonY);
    EXPECT_EQ(g.screen, ScreenLevelSelect);
    EXPECT_EQ(g.missesLeft, kMissesPerLevel);
}

TEST_F(TwinsightPlayTest, TheLastFindAndTheLastMissInOneFrameFailButMarkTheLevelWon) {
    PlayLevel(1, 2);
    PuzzleGame& g = game();
    TapSpot(1);
    TapSpot(2);
    for (int i = 0; i < 19; ++i)
        Tap(20 + 10 * i, 300);
    Down(g.spotX[2], g.spotY[2]);
    Up(g.spotX[2], g.spotY[2]);
    Down(200, 300);
    NextFrame();
    Up(200, 300);
    EXPECT_EQ(g.screen, ScreenLost);
    EXPECT_TRUE(LevelWon(1, 2));
}

TEST_F(TwinsightPlayTest, PauseCountsNothingAndResumeClearsTheFinds) {
    PlayLevel(1, 3);
    PuzzleGame& g = game();
    TapSpot(1);
    Tap(100, 100);
    ASSERT_EQ(g.missesLeft, 19);
    Down(kPauseX, kPauseY);
    NextFrame();
    EXPECT_TRUE(ScreenIs(10, 10, 0x0000F2)); // the pressed pause picture
    Up(kPauseX, kPauseY);
    NextFrame();
    EXPECT_EQ(g.paused, 1);
    EXPECT_EQ(g.foundCount, 0);
    NextFrame();
    EXPECT_EQ(g.animOn, 1);
    // During the overlay's animation Resume does not answer; taps on the
    // pictures' places count nothing while paused.
    Tap(kLeftButtonX, kButtonY);
    Tap(g.spotX[1], g.spotY[1]);
    Tap(150, 150);
    RunFrames(kAnimationFrames);
    EXPECT_EQ(g.animOn, 0);
    EXPECT_EQ(g.paused, 1);
    EXPECT_EQ(g.missesLeft, 19);
    EXPECT_EQ(g.foundCount, 0);
    EXPECT_EQ(g.found[1], 0);
    Tap(150, 150);
    NextFrame();
    EXPECT_EQ(g.missesLeft, 19);

    Press(kLeftButtonX, kButtonY);
    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(g.screen, ScreenPlay);
    NextFrame();
    EXPECT_EQ(g.missesLeft, 19);
    EXPECT_EQ(Counter(), "19 ");
    for (int k = 0; k < kSpots; ++k)
        EXPECT_EQ(g.found[k], 0);
    EXPECT_FALSE(ScreenShows(art().tick, g.spotX[0] - 15, g.spotY[0] - 17));
    EXPECT_TRUE(ScreenShows(art().tickBox[3][0], 0, 0));
}

TEST_F(TwinsightPlayTest, ContinueSavesAndPlaysTheNextLevelUntilLevelTwenty) {
    PlayLevel(4, 19);
    PuzzleGame& g = game();
    for (int k = 1; k <= 6; ++k)
        TapSpot(k);
    ASSERT_EQ(g.screen, ScreenWon);
    NextFrame();
    Press(kLeftButtonX, kButtonY); // too early: still animating
    EXPECT_EQ(g.screen, ScreenWon);
    WaitForButtons();
    EXPECT_EQ(ReadDocument("SaveFile.sav").size(), 0u);
    Press(kLeftButtonX, kButtonY);
    EXPECT_EQ(g.screen, ScreenPlay);
    EXPECT_EQ(g.level, 20);
    EXPECT_EQ(g.missesLeft, kMissesPerLevel);
    EXPECT_EQ(ReadDocument("SaveFile.sav").size(), size_t(kSaveFileSize));
    RunFrames(2);
    for (int k = 1; k <= 6; ++k)
        TapSpot(k);
    ASSERT_EQ(g.screen, ScreenWon);
    WaitForButtons();
    Press(kLeftButtonX, kButtonY);
    EXPECT_EQ(g.screen, ScreenLevelSelect);
    EXPECT_EQ(g.level, 20);
    // Both wins are on disk.
    gameData = GameData{};
    LoadGameData("SaveFile");
    EXPECT_TRUE(LevelWon(4, 19));
    EXPECT_TRUE(LevelWon(4, 20));
}

// A finger that slides between the overlay's two buttons before it lifts
// leaves the other button's flag set as the game resumes. The failed screen
// that comes after 20 misses must still appear and wait for its own buttons
// rather than act on that flag.
TEST_F(TwinsightPlayTest, ASlideBetweenThePauseButtonsLeavesNothingForTheFailedScreen) {
    struct Slide {
        const char* name;
        int fromX, toX;
    };
    const Slide slides[] = {
        {"Resume onto Quit", kLeftButtonX, kQuitX},
        {"Quit onto Resume", kQuitX, kLeftButtonX},
    };
    PuzzleGame& g = game();
    for (const Slide& s : slides) {
        SCOPED_TRACE(s.name);
        g.screen = ScreenMainMenu;
        g.ready = 0;
        NextFrame();
        PlayLevel(2, 5);
        Press(kPauseX, kPauseY);
        NextFrame();
        WaitForButtons();
        ASSERT_EQ(g.paused, 1);
        Down(s.fromX, kButtonY);
        NextFrame();
        Move(s.toX, kButtonY);
        NextFrame();
        Up(s.toX, kButtonY);
        NextFrame();
        NextFrame();
        ASSERT_EQ(g.paused, 0);
        ASSERT_EQ(g.screen, ScreenPlay);
        // Twenty misses, the last lifted after the frame that counts it, as
        // a player's tap is.
        for (int i = 0; i < kMissesPerLevel - 1; ++i)
            Tap(20 + 10 * i, 300);
        Down(230, 280);
        NextFrame();
        Up(230, 280);
        ASSERT_EQ(g.screen, ScreenLost);
        RunFrames(3);
        EXPECT_EQ(g.screen, ScreenLost);
        EXPECT_EQ(g.animOn, 1);
        WaitForButtons();
        EXPECT_EQ(g.screen, ScreenLost);
        // Retry is still on offer.
        Press(kLeftButtonX, kButtonY);
        EXPECT_EQ(g.screen, ScreenPlay);
        EXPECT_EQ(g.missesLeft, kMissesPerLevel);
    }
}

// The buttons of the pause overlay and the result screens: normal and
// pressed pictures, and the screen each one leads to. The first button is
// let go by sliding off it, the second by lifting the finger on it.
TEST_F(TwinsightPlayTest, OverlayAndResultButtonsShowTheirPressedPictures) {
    enum Setup { kPaused, kFailed, kComplete };
    struct Case {
        Setup setup;
        uint32_t aNormal, aPressed, bNormal, bPressed;
        int screenAfterA, screenAfterB;
    };
    const Case cases[] = {
        {kPaused, 0xA1A1A1, 0xA2A2A2, 0xB1B1B1, 0xB2B2B2, ScreenPlay, ScreenLevelSelect},
        {kFailed, 0xC1C1C1, 0xC2C2C2, 0xD1D1D1, 0xD2D2D2, ScreenPlay, ScreenLevelSelect},
        {kComplete, 0xE1E1E1, 0xE2E2E2, 0xD1D1D1, 0xD2D2D2, ScreenPlay, ScreenLevelSelect},
    };
    const int aX = 25, bX = 5, y = 25; // where each button's picture shows
    PuzzleGame& g = game();
    auto setUp = [&](Setup setup) {
        g.screen = ScreenMainMenu;
        g.ready = 0;
        NextFrame();
        PlayLevel(1, 6);
        if (setup == kPaused) Press(kPauseX, kPauseY);
        if (setup == kFailed)
            for (int i = 0; i < kMissesPerLevel; ++i)
                Tap(20 + 10 * i, 300);
        if (setup == kComplete)
            for (int k = 1; k <= 4; ++k)
                TapSpot(k);
        NextFrame();
        WaitForButtons();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        setUp(c.setup);
        EXPECT_TRUE(ScreenIs(aX, y, c.aNormal));
        EXPECT_TRUE(ScreenIs(bX, y, c.bNormal));
        Down(kLeftButtonX, kButtonY);
        NextFrame();
        EXPECT_TRUE(ScreenIs(aX, y, c.aPressed));
        EXPECT_TRUE(ScreenIs(bX, y, c.bNormal));
        Move(240, 160);
        NextFrame();
        Up(240, 160);
        EXPECT_EQ(g.screen, c.screenAfterA);
        EXPECT_EQ(g.paused, 0);

        setUp(c.setup);
        Down(kQuitX, kButtonY);
        NextFrame();
        EXPECT_TRUE(ScreenIs(bX, y, c.bPressed));
        EXPECT_TRUE(ScreenIs(aX, y, c.aNormal));
        Up(kQuitX, kButtonY);
        NextFrame();
        EXPECT_EQ(g.screen, c.screenAfterB);
        EXPECT_EQ(g.paused, 0);
        EXPECT_EQ(g.missesLeft, kMissesPerLevel);
    }
}

} // namespace
