// The patterns of blocks dealt for each round. Early levels use few colours
// and many empty slots; later ones use all four colours and fewer gaps.
#include "block_game.h"

#include "corvella.h"

namespace tintfall {

namespace {

// Every slot in turn gets one of the first `colours` colours.
void DealColours(unsigned colours) {
    for (int slot = 0; slot < kSlots; ++slot)
        SetBlockColour(slot, static_cast<int>(RandomGet(colours)) + 1);
}

// Empties one drawn slot. A slot drawn twice simply stays empty, so a pattern
// may have fewer gaps than draws.
void EmptySlot(unsigned slot) { SetBlockColour(static_cast<int>(slot), kEmpty); }

// Levels 1 and 2 leave one gap in each quarter of the bar and one more anywhere.
void EmptyOnePerQuarterAndOneMore() {
    EmptySlot(RandomGet(2));
    EmptySlot(RandomGet(2) + 2);
    EmptySlot(RandomGet(2) + 4);
    EmptySlot(RandomGet(2) + 6);
    EmptySlot(RandomGet(8));
}

void RememberPattern() {
    for (int slot = 0; slot < kSlots; ++slot)
        blockGame.lastPattern[slot] = blockGame.blockColour[slot];
}

} // namespace

void SetBlockColour(int slot, int colour) {
    static constexpr int kBlockPicture[] = {kPicEmptyBlock, kPicBlockRed, kPicBlockYellow, kPicBlockGreen,
                                            kPicBlockPurple};
    BlockGame& g = blockGame;
    g.blockColour[slot] = colour;
    ViewSetImage(g.views.blocks[slot], g.pictures[kBlockPicture[colour]]);
}

void SetupPattern(int level) {
    switch (level) {
    case 1: // red only
    case 2: // red and yellow
        DealColours(static_cast<unsigned>(level));
        EmptyOnePerQuarterAndOneMore();
        break;
    case 3: // red, yellow and green; a gap in each half and two anywhere
        DealColours(3);
        EmptySlot(RandomGet(4));
        EmptySlot(RandomGet(4) + 4);
        EmptySlot(RandomGet(8));
        EmptySlot(RandomGet(8));
        break;
    case 4:
    case 5: // all four colours and up to three gaps anywhere
        DealColours(4);
        EmptySlot(RandomGet(8));
        EmptySlot(RandomGet(8));
        EmptySlot(RandomGet(8));
        break;
    case 99: // a test pattern: any colour or a gap in every slot
        for (int slot = 0; slot < kSlots; ++slot)
            SetBlockColour(slot, static_cast<int>(RandomGet(5)));
        break;
    default:
        // Levels without a pattern of their own replay the last one. The
        // pictures still show it, but hits have emptied the colours of the
        // slots they spent, so the colours are put back to match the
        // pictures; otherwise a block on show could never be scored.
        for (int slot = 0; slot < kSlots; ++slot)
            blockGame.blockColour[slot] = blockGame.lastPattern[slot];
        return;
    }
    RememberPattern();
}

} // namespace tintfall
