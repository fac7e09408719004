// Rounds and levels of the block game: the slider's timing, the multiplier
// and streak, the patterns dealt for each level, and the flying score texts.
#include "corvella.h"
#include "tintfall_fixture.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace tintfall;

namespace {

// The runtime's random generator, written out again so that the patterns
// can be checked against the levels' rules draw by draw.
struct Generator {
    uint32_t seed;
    unsigned Get(uint32_t n) {
        seed = (seed * 9301u + 49297u) % 233280u;
        return (n * seed) / 233280u;
    }
};

using Pattern = std::array<int, kSlots>;

Pattern ExpectedPattern(int level, uint32_t seed) {
    Generator r{seed};
    Pattern p{};
    if (level == 99) {
        for (int& c : p)
            c = static_cast<int>(r.Get(5));
        return p;
    }
    const unsigned colours[] = {0, 1, 2, 3, 4, 4};
    for (int& c : p)
        c = static_cast<int>(r.Get(colours[level])) + 1;
    std::vector<unsigned> empties;
    if (level <= 2) {
        empties.push_back(r.Get(2));
        empties.push_back(r.Get(2) + 2);
        empties.push_back(r.Get(2) + 4);
        empties.push_back(r.Get(2) + 6);
        empties.push_back(r.Get(8));
    } else if (level == 3) {
        empties.push_back(r.Get(4));
        empties.push_back(r.Get(4) + 4);
        empties.push_back(r.Get(8));
        empties.push_back(r.Get(8));
    } else {
        for (int i = 0; i < 3; ++i)
            empties.push_back(r.Get(8));
    }
    for (unsigned slot : empties)
        p[slot] = 0;
    return p;
}

Pattern Colours() {
    Pattern p{};
    for (int i = 0; i < kSlots; ++i)
        p[i] = tintfall::blockGame.blockColour[i];
    return p;
}

TEST_F(TintfallTest, PatternsFollowTheirLevelsDrawByDraw) {
    StartPlaying();
    const int levels[] = {1, 2, 3, 4, 5, 99};
    const uint32_t seeds[] = {1, 12345, 99999, 233279};
    for (int level : levels) {
        for (uint32_t seed : seeds) {
            RandomSetSeed(seed);
            SetupPattern(level);
            EXPECT_EQ(Colours(), ExpectedPattern(level, seed)) << "level " << level << " seed " << seed;
        }
    }
}

TEST_F(TintfallTest, EachSlotShowsThePictureOfItsColour) {
    StartPlaying();
    NextFrame();
    BlockGame& g = game();
    const int pictures[] = {kPicEmptyBlock, kPicBlockRed, kPicBlockYellow, kPicBlockGreen, kPicBlockPurple};
    const uint32_t seeds[] = {3, 4, 5};
    for (uint32_t seed : seeds) {
        RandomSetSeed(seed);
        SetupPattern(99);
        PutSliderAt(-50); // keeps the slider off the blocks
        NextFrame();
        for (int slot = 0; slot < kSlots; ++slot) {
            uint32_t shown = ScreenPixel(28 + 53 * slot + 26, 121 + 26);
            int colour = g.blockColour[slot];
            if (colour != kEmpty) {
                // A block is opaque in its middle: the screen shows its own pixel.
                int picture = g.pictures[pictures[colour]];
                ASSERT_EQ(PictureAlpha(picture, 26, 26), 255);
                EXPECT_EQ(shown, PicturePixel(picture, 26, 26)) << "slot " << slot << " colour " << colour;
            } else {
                // An empty slot lets the bar show through: no block's colour.
                for (int c = kRed; c <= kPurple; ++c)
                    EXPECT_NE(shown, PicturePixel(g.pictures[pictures[c]], 26, 26)) << "slot " << slot;
            }
        }
    }
}

TEST_F(TintfallTest, LevelsWithoutAPatternReplayTheLastOneWithoutDrawing) {
    StartPlaying();
    BlockGame& g = game();
    RandomSetSeed(42);
    SetupPattern(5);
    Pattern dealt = Colours();
    // Hits and wrong presses spend slots; the next round brings them back.
    g.blockColour[0] = kEmpty;
    g.blockColour[6] = kEmpty;
    for (int level : {6, 11, 0}) {
        RandomSetSeed(77);
        SetupPattern(level);
        EXPECT_EQ(Colours(), dealt) << "level " << level;
        // No random number was drawn.
        Generator r{77};
        EXPECT_EQ(RandomGet(1000), static_cast<int>(r.Get(1000)));
    }
}

TEST_F(TintfallTest, RoundsLastSixtyEightFramesAndTheLevelEndsInTheTenthPass) {
    StartPlaying();
    BlockGame& g = game();
    int start = corvella::FrameCount(); // the menu frame that started the game
    std::vector<int> roundStarts;
    int round = 1;
    while (g.endState == kPlaying && corvella::FrameCount() < start + 1000) {
        NextFrame();
        if (g.roundNumber != round) {
            round = g.roundNumber;
            roundStarts.push_back(corvella::FrameCount() - start);
            EXPECT_EQ(SliderX(), -50);
        }
    }
    // The first pass starts at -5 and needs 62 moves to reach 486; every
    // later pass starts at -50 and needs 67.
    std::vector<int> expected;
    for (int r = 2; r <= 10; ++r)
        expected.push_back(63 + 68 * (r - 2));
    EXPECT_EQ(roundStarts, expected);
    EXPECT_EQ(corvella::FrameCount() - start, 63 + 68 * 8 + 67);
    EXPECT_EQ(g.endState, kFailed);
}

TEST_F(TintfallTest, APerfectFirstRoundEndsWithMultiplierTwo) {
    StartPlaying();
    BlockGame& g = game();
    int hits = 0;
    while (g.roundNumber == 1)
        hits += PerfectPlayerFrame() != 0;
    EXPECT_GE(hits, 3);
    EXPECT_EQ(g.score, 10 * hits);
    EXPECT_EQ(g.multiplier, 2);
    EXPECT_EQ(g.streak, 1);
    // The next round's hits are worth 20.
    int before = g.score;
    while (PerfectPlayerFrame() == 0) {
    }
    EXPECT_EQ(g.score, before + 20);
}

TEST_F(TintfallTest, AMissedBlockResetsTheMultiplierForTheRestOfTheRound) {
    StartPlaying();
    BlockGame& g = game();
    while (g.roundNumber == 1)
        PerfectPlayerFrame();
    ASSERT_EQ(g.multiplier, 2);
    // Round 2: let the first block go by.
    int first = -1;
    for (int slot = 0; slot < kSlots && first < 0; ++slot)
        if (g.blockColour[slot] != kEmpty) first = slot;
    ASSERT_GE(first, 0);
    while (g.blockState[first] != kMissed)
        NextFrame();
    EXPECT_EQ(g.multiplier, 1);
    EXPECT_EQ(g.streak, 0);
    // A hit later in the round is worth 10 and does not mend the streak.
    g.blockColour[7] = kYellow;
    for (;;) {
        ASSERT_EQ(g.roundNumber, 2);
        int before = g.score;
        if (PerfectPlayerFrame() == kYellow) {
            EXPECT_EQ(g.score, before + 10);
            break;
        }
    }
    EXPECT_EQ(g.streak, 0);
    while (g.roundNumber == 2)
        PerfectPlayerFrame();
    EXPECT_EQ(g.multiplier, 1);
    EXPECT_EQ(g.streak, 1);
}

TEST_F(TintfallTest, ScoreTextsFlyToTheScoreAndShowTheCurrentMultiplier) {
    StartPlaying();
    RunFrames(2);
    BlockGame& g = game();
    const int slot = 6;
    for (int i = 0; i < kSlots; ++i)
        g.blockColour[i] = kEmpty;
    g.blockColour[slot] = kPurple;
    g.multiplier = 2;
    PutSliderOver(slot);
    PressColourButton(kPurple);
    ASSERT_EQ(g.flying[slot], 1);
    // The slider stands still (3 + -3 pixels a frame), so no round ends
    // while the text is in flight.
    g.sliderStep = -3;
    int text = g.texts[kTextFlyingFirst + slot];
    EXPECT_EQ(TextOf(kTextFlyingFirst + slot), "20");

    // A ninth of the way each frame, rounded toward zero, until it is within
    // 15 pixels of (62, -5) on both axes.
    int x = 46 + 53 * slot, y = 100;
    int frames = 0;
    bool arrived = false;
    while (!arrived) {
        x -= (x - 62) / 9;
        y -= (y + 5) / 9;
        arrived = std::abs(x - 62) < 15 && std::abs(y + 5) < 15;
        ASSERT_EQ(TextGetx(text), x) << "frame " << frames;
        ASSERT_EQ(TextGety(text), y) << "frame " << frames;
        EXPECT_EQ(g.flying[slot], arrived ? 0 : 1);
        if (frames == 3) g.multiplier = 5; // the text in flight follows
        if (!arrived) NextFrame();
        ++frames;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(TextOf(kTextFlyingFirst + slot), "50");
    NextFrame();
    EXPECT_EQ(TextGetx(text), 46 + 53 * slot);
    EXPECT_EQ(TextGety(text), 100);
}

} // namespace
