// The random generator: its exact wrapping arithmetic, the seed's life and
// the deck shuffle.
#include "corvella.h"
#include "runtime_fixture.h"

#include <algorithm>
#include <array>

namespace {

using RandomTest = RuntimeTest;
using Deck = std::array<int, 52>;

TEST_F(RandomTest, FirstDrawsFromProgramStart) {
    // The seed is 1 at program start, even after an earlier program in this
    // process moved it.
    RandomSetSeed(999);
    Start();
    const int expected[] = {13, 28, 17, 49, 39};
    for (int e : expected)
        EXPECT_EQ(RandomGet(52), e);
}

TEST_F(RandomTest, ArithmeticWrapsAtThirtyTwoBits) {
    struct Case {
        unsigned int seed, n;
        int result;
    };
    // Results worked out by hand from the definition, including cases where
    // the seed's product and the scaling product wrap.
    const Case cases[] = {
        {1, 52, 13},           {1000000, 52, 17},     {1000000, 100000, 14709}, // 100000 x 77265 wraps
        {4294967295u, 7, 1},                                                    // the seed's product wraps
        {123456, 18411, 8633}, {123456, 18412, 8634}, {77, 0, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomSetSeed(c.seed);
        EXPECT_EQ(RandomGet(c.n), c.result);
    }
}

TEST_F(RandomTest, ZeroRangeStillAdvancesTheSeed) {
    Start();
    RandomSetSeed(1);
    EXPECT_EQ(RandomGet(0), 0);
    EXPECT_EQ(RandomGet(52), 28); // the second draw from seed 1
}

TEST_F(RandomTest, SeedFromFrameUsesTheFrameCounter) {
    static int drawn[4];
    testgame::hooks().frame = [] {
        RandomSeedFromFrame();
        RandomSeedFromFrame(); // the same frame gives the same seed
        drawn[corvella::FrameCount()] = RandomGet(52);
    };
    Start();
    RunUntilFrame(3);
    EXPECT_EQ(drawn[1], 13); // seed 1 in the first frame
    RandomSetSeed(3);
    EXPECT_EQ(drawn[3], RandomGet(52));
    EXPECT_EQ(drawn[3], 17);
}

TEST_F(RandomTest, DeckShuffleIsARepeatablePermutation) {
    Start();
    Deck first{}, again{}, other{};
    first.fill(-1);
    RandomSetSeed(1);
    DeckShuffle(first.data());
    // The first cards from seed 1, worked out from the definition: draw a,
    // then b, swap, 2000 times.
    const int head[] = {6, 36, 22, 41, 23, 34, 37, 10};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(first[i], head[i]) << i;
    EXPECT_EQ(first[51], 27);

    Deck sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i)
        ASSERT_EQ(sorted[i], i);

    RandomSetSeed(1);
    DeckShuffle(again.data());
    EXPECT_EQ(again, first);
    RandomSetSeed(2);
    DeckShuffle(other.data());
    EXPECT_NE(other, first);
    // 4000 draws were made: the seed has moved on.
    RandomSetSeed(1);
    for (int i = 0; i < 4000; ++i)
        RandomGet(52);
    int next = RandomGet(1000);
    RandomSetSeed(1);
    DeckShuffle(again.data());
    EXPECT_EQ(RandomGet(1000), next);
}

} // namespace
