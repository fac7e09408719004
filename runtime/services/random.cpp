// A small linear congruential generator. Its arithmetic is part of the
// games' behaviour (a seed always deals the same levels and decks), so every
// step is done in wrapping unsigned 32-bit arithmetic on purpose.
#include "random.h"

#include "core/screen.h"
#include "corvella.h"

#include <cstdint>

namespace corvella {
namespace {
uint32_t g_seed = 1;
constexpr uint32_t kModulus = 233280;
} // namespace

void RandomReset() { g_seed = 1; }

} // namespace corvella

void RandomSetSeed(unsigned int seed) { corvella::g_seed = seed; }

void RandomSeedFromFrame() { corvella::g_seed = static_cast<uint32_t>(corvella::FrameCount()); }

int RandomGet(unsigned int n) {
    using corvella::g_seed;
    using corvella::kModulus;
    g_seed = (g_seed * 9301u + 49297u) % kModulus;
    // The product wraps for n above 18411; the quotient then stays below
    // 2^32 / 233280, so the result always fits an int.
    return static_cast<int>(static_cast<uint32_t>(n * g_seed) / kModulus);
}

void DeckShuffle(int values[52]) {
    if (!values) {
        DebugPrint("DeckShuffle - values is null\n");
        return;
    }
    for (int i = 0; i < 52; ++i)
        values[i] = i;
    // The two draws are made in this order so that a seed always gives the
    // same deck; a card may be swapped with itself.
    for (int k = 0; k < 2000; ++k) {
        int a = RandomGet(52);
        int b = RandomGet(52);
        int t = values[a];
        values[a] = values[b];
        values[b] = t;
    }
}
