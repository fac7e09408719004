// The block game's set-up and the rules of a press: the menu, colour presses
// right and wrong, the quit question and the level-end dialog. Every press
// goes through the runtime's touch path as a mouse event.
#include "corvella.h"
#include "host/device.h"
#include "tintfall_fixture.h"

#include <ostream>
#include <string>

using namespace tintfall;

namespace {

// The screen shows the picture's own pixel at (px, py) of a view placed at
// (viewX, viewY). The pixel is chosen opaque so no blending is involved.
::testing::AssertionResult ScreenShows(int picture, int viewX, int viewY, int px, int py) {
    int alpha = PictureAlpha(picture, px, py);
    if (alpha != 255)
        return ::testing::AssertionFailure() << "pixel (" << px << ", " << py << ") is not opaque";
    uint32_t want = PicturePixel(picture, px, py);
    uint32_t got = ScreenPixel(viewX + px, viewY + py);
    if (want == got) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "screen 0x" << got << ", picture 0x" << want;
}

// The quit question's words lie on the screen at their place: every opaque
// pixel of their picture shows.
::testing::AssertionResult QuestionShows(const BlockGame& g) {
    const int picture = g.pictures[kPicQuitQuestion];
    int opaque = 0;
    for (int y = 0; y < ImageGetHeight(picture); ++y)
        for (int x = 0; x < ImageGetWidth(picture); ++x) {
            if (PictureAlpha(picture, x, y) != 255) continue;
            ++opaque;
            if (ScreenPixel(110 + x, 134 + y) != PicturePixel(picture, x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << ", " << y << " of the question differs";
        }
    if (opaque == 0) return ::testing::AssertionFailure() << "the question's picture has no opaque pixel";
    return ::testing::AssertionSuccess();
}

TEST_F(TintfallTest, AppInitBuildsTheGameInOrderAndPrintsTheEmptySlots) {
    Start();
    // The eight slots are printed without line ends; nothing else is said.
    EXPECT_EQ(TakeDiagnostics(), "1:02:03:04:05:06:07:08:0");
    EXPECT_TRUE(corvella::Landscape());
    const BlockGame& g = game();
    EXPECT_EQ(g.screen, kMenuScreen);
    EXPECT_EQ(g.multiplier, 1);
    for (int i = 0; i < kPictureCount; ++i)
        EXPECT_NE(g.pictures[i], 0) << "picture " << i;

    // The views in creation order, which is their drawing order.
    const BlockGameViews& v = g.views;
    int order[] = {v.field,
                   v.colourButtons[0],
                   v.colourButtons[1],
                   v.colourButtons[2],
                   v.colourButtons[3],
                   v.bar,
                   v.blocks[0],
                   v.blocks[1],
                   v.blocks[2],
                   v.blocks[3],
                   v.blocks[4],
                   v.blocks[5],
                   v.blocks[6],
                   v.blocks[7],
                   v.slider,
                   v.hud,
                   v.panel,
                   v.exit,
                   v.quitYes,
                   v.quitNo,
                   v.menu,
                   v.start,
                   v.options,
                   v.endYes,
                   v.endQuit,
                   v.quitQuestion};
    for (int i = 1; i < 26; ++i)
        EXPECT_EQ(order[i], order[i - 1] + 1) << "view " << i;
    struct Place {
        int view, x, y;
    } places[] = {{v.field, 0, -100},   {v.colourButtons[3], 360, 265},
                  {v.bar, 27, 120},     {v.blocks[7], 399, 121},
                  {v.slider, -5, 117},  {v.exit, 457, 3},
                  {v.quitNo, 325, 250}, {v.start, 50, 200},
                  {v.endQuit, 325, 250}};
    for (const Place& p : places) {
        EXPECT_EQ(ViewGetx(p.view), p.x) << "view " << p.view;
        EXPECT_EQ(ViewGety(p.view), p.y) << "view " << p.view;
    }
    // Texts 1 to 20 are the first texts made, in order, at their places.
    for (int n = 1; n <= kTextCount; ++n)
        EXPECT_EQ(g.texts[n], n);
    EXPECT_EQ(TextGetx(g.texts[kTextFlyingFirst + 3]), 46 + 53 * 3);
    EXPECT_EQ(TextGety(g.texts[kTextFlyingFirst + 3]), 100);
    EXPECT_EQ(TextGetx(g.texts[kTextQuestion]), 205);
    EXPECT_EQ(TextOf(kTextYourScoreLabel), "Your Score   :");
}

TEST_F(TintfallTest, TheMenuCoversTheGameAndHidesTheTexts) {
    StartAtMenu();
    const BlockGame& g = game();
    // Over the top bar, where the score texts would be drawn.
    EXPECT_TRUE(ScreenShows(g.pictures[kPicMenuScreen], 0, 0, 70, 10));
    EXPECT_TRUE(ScreenShows(g.pictures[kPicMenuScreen], 0, 0, 240, 150));
    EXPECT_TRUE(ScreenShows(g.pictures[kPicMenuStart], 50, 200, 69, 23));
}

TEST_F(TintfallTest, StartBeginsTheGameOnTheFrameAfterThePress) {
    StartAtMenu();
    RandomSetSeed(7);
    Down(kStartX, kStartY);
    // The press alone, before any frame, only marks the button held.
    RunUntilFrame(1);
    EXPECT_EQ(game().screen, kMenuScreen);
    EXPECT_EQ(game().startPressed, 1);
    NextFrame(); // the menu frame that sees the press starts the game, no release needed
    const BlockGame& g = game();
    EXPECT_EQ(g.screen, kGameScreen);
    EXPECT_EQ(g.startPressed, 0);
    EXPECT_EQ(g.levelNumber, 1);
    EXPECT_EQ(g.roundNumber, 1);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.multiplier, 1);
    EXPECT_EQ(g.streak, 1);
    EXPECT_EQ(g.sliderStep, 5);
    EXPECT_EQ(g.endState, kPlaying);
    int targets[kTargetLevels] = {100, 150, 200, 250, 300, 0, 0, 0, 0, 0};
    for (int i = 0; i < kTargetLevels; ++i)
        EXPECT_EQ(g.targets[i], targets[i]);
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(g.blockState[slot], kLive);
    // Level 1 is all red with gaps.
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_TRUE(g.blockColour[slot] == kRed || g.blockColour[slot] == kEmpty);
    EXPECT_EQ(SliderX(), -5);
    EXPECT_TRUE(ScreenShows(g.pictures[kPicMenuStart2], 50, 200, 69, 23));

    // The first game frame moves the slider 8 pixels and shows the top bar.
    Up(kStartX, kStartY);
    NextFrame();
    EXPECT_EQ(SliderX(), 3);
    EXPECT_EQ(TextOf(kTextScore), "0/100");
    EXPECT_EQ(TextOf(kTextLevel), "1 ");
    EXPECT_EQ(TextOf(kTextRound), "1 ");
    EXPECT_EQ(TextOf(kTextMultiplier), "1 ");
}

struct WrongPress {
    const char* name;
    int slot; // where the slider's centre is; -1: no slot (slider at sliderX)
    int sliderX;
    int slotColour; // colour put in that slot
    int pressed;    // colour button pressed
};

// Test names in listings show the case's name rather than its bytes.
void PrintTo(const WrongPress& c, std::ostream* os) { *os << c.name; }

class TintfallWrongPress : public TintfallTest, public ::testing::WithParamInterface<WrongPress> {};

TEST_P(TintfallWrongPress, CostsTenAndBreaksTheStreak) {
    const WrongPress& c = GetParam();
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    g.multiplier = 3;
    g.score = 50;
    // Only the slot under test holds a block, so that no other block is missed.
    for (int slot = 0; slot < kSlots; ++slot)
        g.blockColour[slot] = kEmpty;
    if (c.slot >= 0) {
        g.blockColour[c.slot] = c.slotColour;
        PutSliderOver(c.slot);
    } else {
        PutSliderAt(c.sliderX);
    }
    ASSERT_EQ(SlotUnderSlider(), c.slot);
    PressColourButton(c.pressed);
    EXPECT_EQ(g.score, 40);
    EXPECT_EQ(g.streak, 0);
    EXPECT_EQ(g.buttonPressed[c.pressed - 1], 1);
    if (c.slot >= 0) {
        EXPECT_EQ(g.blockColour[c.slot], kEmpty);
        EXPECT_EQ(g.flying[c.slot], 0);
        EXPECT_EQ(g.blockState[c.slot], kLive);
    }
    // The broken streak takes the multiplier back to 1 in the same frame.
    EXPECT_EQ(g.multiplier, 1);
    EXPECT_TRUE(
        ScreenShows(g.pictures[kPicButtonRed2 + 2 * (c.pressed - 1)], 120 * (c.pressed - 1), 265, 60, 27));

    TakeDiagnostics();
    ReleaseColourButton(c.pressed);
    NextFrame();
    const char* names[] = {"Red", "Yellow", "Green", "Purple"};
    EXPECT_EQ(TakeDiagnostics(), std::string("Touched: ") + names[c.pressed - 1] + " \n");
    EXPECT_EQ(g.buttonPressed[c.pressed - 1], 0);
    EXPECT_EQ(TextOf(kTextScore), "40/100");
}

INSTANTIATE_TEST_SUITE_P(Cases, TintfallWrongPress,
                         ::testing::Values(WrongPress{"WrongColour", 2, 0, kYellow, kRed},
                                           WrongPress{"EmptySlot", 3, 0, kEmpty, kGreen},
                                           WrongPress{"BeforeTheFirstSlot", -1, -5, 0, kRed},
                                           WrongPress{"PastTheLastSlot", -1, 450, 0, kPurple},
                                           WrongPress{"LastSlotWrongColour", 7, 0, kGreen, kYellow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TintfallTest, ACorrectPressScoresTheMultiplierAndASecondPressIsWrong) {
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    g.multiplier = 3;
    for (int slot = 0; slot < kSlots; ++slot)
        g.blockColour[slot] = kEmpty;
    g.blockColour[4] = kGreen;
    PutSliderOver(4);
    PressColourButton(kGreen);
    EXPECT_EQ(g.score, 30);
    EXPECT_EQ(g.blockState[4], kHit);
    EXPECT_EQ(g.flying[4], 1);
    EXPECT_EQ(g.blockColour[4], kEmpty);
    EXPECT_EQ(g.streak, 1);
    EXPECT_EQ(g.multiplier, 3);

    ReleaseColourButton(kGreen);
    NextFrame();
    ASSERT_EQ(SlotUnderSlider(), 4);
    PressColourButton(kGreen);
    EXPECT_EQ(g.score, 20);
    EXPECT_EQ(g.streak, 0);
    EXPECT_EQ(g.blockState[4], kHit);
}

TEST_F(TintfallTest, PressesBetweenTheButtonsAndElsewhereDoNothing) {
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    for (int slot = 0; slot < kSlots; ++slot)
        g.blockColour[slot] = kEmpty;
    g.blockColour[1] = kRed;
    PutSliderOver(1);
    // The pixel columns between the buttons, above them, and the field.
    const int points[][2] = {{0, 290}, {120, 290}, {240, 290}, {360, 290}, {60, 265}, {240, 160}};
    for (const auto& p : points) {
        Tap(p[0], p[1]);
        EXPECT_EQ(g.score, 0) << p[0] << ", " << p[1];
        EXPECT_EQ(g.quitAsked, 0);
        PutSliderOver(1);
    }
    EXPECT_EQ(g.streak, 1);
    EXPECT_EQ(g.blockColour[1], kRed);
}

TEST_F(TintfallTest, QuitQuestionYesReturnsToTheMenuWhileTheSliderKeepsRunning) {
    StartPlaying();
    RunFrames(3);
    BlockGame& g = game();
    Tap(kExitX, kExitY);
    EXPECT_EQ(g.quitAsked, 1);
    EXPECT_EQ(g.screen, kGameScreen);
    EXPECT_TRUE(ScreenShows(g.pictures[kPicYes], 75, 250, 48, 25));
    EXPECT_TRUE(ScreenShows(g.pictures[kPicNo], 325, 250, 48, 25));
    EXPECT_TRUE(QuestionShows(g));

    // Under the question the slider runs on but the colour buttons are dead.
    int x = SliderX();
    RunFrames(5);
    EXPECT_EQ(SliderX(), x + 5 * 8);
    g.blockColour[2] = kRed;
    PutSliderOver(2);
    PressColourButton(kRed);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.buttonPressed[0], 0);
    EXPECT_EQ(g.blockColour[2], kRed);
    ReleaseColourButton(kRed);
    NextFrame();

    Tap(kYesX, kYesY);
    EXPECT_EQ(g.quitAsked, 0);
    EXPECT_EQ(g.screen, kMenuScreen);
    NextFrame();
    EXPECT_TRUE(ScreenShows(g.pictures[kPicMenuScreen], 0, 0, 240, 150));
    EXPECT_FALSE(QuestionShows(g));

    // A new game starts afresh.
    g.score = 70;
    g.levelNumber = 3;
    Tap(kStartX, kStartY);
    EXPECT_EQ(g.screen, kGameScreen);
    EXPECT_EQ(g.levelNumber, 1);
    EXPECT_EQ(g.score, 0);
}

TEST_F(TintfallTest, QuitQuestionNoReturnsToPlay) {
    StartPlaying();
    RunFrames(3);
    BlockGame& g = game();
    Tap(kExitX, kExitY);
    ASSERT_EQ(g.quitAsked, 1);
    Tap(kNoX, kNoY);
    EXPECT_EQ(g.quitAsked, 0);
    EXPECT_EQ(g.screen, kGameScreen);
    NextFrame();
    // The dialog is gone: the field shows where the yes button was.
    EXPECT_FALSE(ScreenShows(g.pictures[kPicYes], 75, 250, 48, 25));
    EXPECT_FALSE(QuestionShows(g));
    g.blockColour[5] = kRed;
    PutSliderOver(5);
    PressColourButton(kRed);
    EXPECT_EQ(g.score, 10);
}

struct LevelEnd {
    const char* name;
    int level;
    int score;
    int endState;
    const char* question;
    const char* scoreText; // text 1 at the end
    int nextLevel;         // after Yes
};

void PrintTo(const LevelEnd& c, std::ostream* os) { *os << c.name; }

class TintfallLevelEnd : public TintfallTest, public ::testing::WithParamInterface<LevelEnd> {};

TEST_P(TintfallLevelEnd, ComparesTheScoreWithTheTargetAndYesPlaysOn) {
    const LevelEnd& c = GetParam();
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    g.levelNumber = c.level;
    g.roundNumber = 10;
    g.score = c.score;
    g.multiplier = 4;
    for (int slot = 0; slot < kSlots; ++slot)
        g.blockColour[slot] = kEmpty;
    // 478 + 8 = 486 passes 485: the level ends in this frame.
    PutSliderAt(478);
    NextFrame();
    EXPECT_EQ(g.endState, c.endState);
    EXPECT_EQ(SliderX(), -50);
    NextFrame();
    EXPECT_EQ(TextOf(kTextQuestion), c.question);
    EXPECT_EQ(TextOf(kTextScore), c.scoreText);
    EXPECT_EQ(TextOf(kTextYourScore), std::to_string(c.score) + " ");
    EXPECT_EQ(TextOf(kTextTarget), std::to_string(LevelTarget()) + " ");
    EXPECT_TRUE(ScreenShows(g.pictures[kPicQuit], 325, 250, 48, 25));
    // The level's end shares the panel but not the quit question's words.
    EXPECT_FALSE(QuestionShows(g));
    // The game stands still while the dialog is up.
    RunFrames(3);
    EXPECT_EQ(SliderX(), -50);
    EXPECT_EQ(g.roundNumber, 10);

    Tap(kYesX, kYesY);
    EXPECT_EQ(g.endState, kPlaying);
    EXPECT_EQ(g.levelNumber, c.nextLevel);
    EXPECT_EQ(g.roundNumber, 1);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.multiplier, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TintfallLevelEnd,
    ::testing::Values(LevelEnd{"ExactlyTheTarget", 1, 100, kPassed, "Continue?", "100/100", 2},
                      LevelEnd{"OneStepShort", 1, 90, kFailed, "Try Again?", "90/100", 1},
                      LevelEnd{"Negative", 2, -20, kFailed, "Try Again?", "-20/150", 2},
                      LevelEnd{"LevelFive", 5, 300, kPassed, "Continue?", "300/300", 6},
                      LevelEnd{"LevelSixHasNoTarget", 6, 0, kPassed, "Continue?", "0/0", 7},
                      LevelEnd{"LevelTenToEleven", 10, 0, kPassed, "Continue?", "0/0", 11},
                      LevelEnd{"PastTheTargetTable", 11, 0, kPassed, "Continue?", "0/0", 12},
                      LevelEnd{"PastTheTableBelowZero", 12, -10, kFailed, "Try Again?", "-10/0", 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TintfallTest, LevelEndQuitReturnsToTheMenu) {
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    g.roundNumber = 10;
    PutSliderAt(480);
    NextFrame();
    ASSERT_EQ(g.endState, kFailed);
    Tap(kNoX, kNoY);
    EXPECT_EQ(g.screen, kMenuScreen);
    NextFrame();
    EXPECT_TRUE(ScreenShows(g.pictures[kPicMenuScreen], 0, 0, 240, 150));
    Tap(kStartX, kStartY);
    EXPECT_EQ(g.screen, kGameScreen);
    EXPECT_EQ(g.endState, kPlaying);
}

// The last round of a level ends without the reset that starts other rounds.
// Its missed block and broken streak must not spoil the next level's first
// round.
TEST_F(TintfallTest, TheNextLevelStartsWithoutTheLastRoundsMisses) {
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    g.roundNumber = 10;
    g.score = 100;
    for (int slot = 0; slot < kSlots; ++slot)
        g.blockColour[slot] = kEmpty;
    g.blockColour[0] = kRed; // passed by the slider unhit
    PutSliderAt(478);
    NextFrame();
    ASSERT_EQ(g.endState, kPassed);
    ASSERT_EQ(g.blockState[0], kMissed);
    ASSERT_EQ(g.streak, 0);

    Tap(kYesX, kYesY);
    ASSERT_EQ(g.levelNumber, 2);
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(g.blockState[slot], kLive);
    EXPECT_EQ(g.streak, 1);
    while (g.roundNumber == 1)
        PerfectPlayerFrame();
    EXPECT_EQ(g.multiplier, 2);
}

} // namespace
