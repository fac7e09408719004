// Whole levels played headless by a bot that watches the game object and
// presses through the mouse path: perfect play passes every level, no play
// fails the first.
#include "corvella.h"
#include "tintfall_fixture.h"

#include <string>

using namespace tintfall;

namespace {

TEST_F(TintfallTest, APerfectPlayerPassesLevelsOneToFive) {
    StartPlaying(2024);
    BlockGame& g = game();
    for (int level = 1; level <= 5; ++level) {
        ASSERT_EQ(g.levelNumber, level);
        PlayLevelPerfectly();
        ASSERT_EQ(g.endState, kPassed) << "level " << level << " score " << g.score;
        // Ten perfect rounds: the multiplier rose after each of the first nine.
        EXPECT_EQ(g.multiplier, 10) << "level " << level;
        EXPECT_EQ(g.streak, 1);
        EXPECT_GE(g.score, g.targets[level - 1]);
        for (int slot = 0; slot < kSlots; ++slot)
            EXPECT_NE(g.blockState[slot], kMissed);
        NextFrame();
        EXPECT_EQ(TextOf(kTextQuestion), "Continue?");
        EXPECT_EQ(TextOf(kTextYourScore), std::to_string(g.score) + " ");
        Screenshot("level" + std::to_string(level) + "-passed.png");
        Tap(kYesX, kYesY);
    }
    EXPECT_EQ(g.levelNumber, 6);
    EXPECT_EQ(g.roundNumber, 1);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.endState, kPlaying);
}

TEST_F(TintfallTest, APlayerWhoNeverPressesFailsLevelOne) {
    StartPlaying(2024);
    BlockGame& g = game();
    IdleUntilLevelEnd();
    EXPECT_EQ(g.endState, kFailed);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.multiplier, 1);
    NextFrame();
    EXPECT_EQ(TextOf(kTextQuestion), "Try Again?");
    EXPECT_EQ(TextOf(kTextScore), "0/100");
    Screenshot("level1-failed.png");
    Tap(kYesX, kYesY);
    EXPECT_EQ(g.levelNumber, 1);
    EXPECT_EQ(g.endState, kPlaying);
}

} // namespace
