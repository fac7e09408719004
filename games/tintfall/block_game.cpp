// The rules of play: which slot the slider is over, what a colour press is
// worth, and how a game and a level begin.
#include "block_game.h"

#include "corvella.h"

namespace tintfall {

BlockGame blockGame;

namespace {

// Targets of levels 1 to 5, set at every game start; levels 6 to 10 keep 0.
constexpr int kStartTargets[] = {100, 150, 200, 250, 300};

void MakeEverySlotLive() {
    for (int& state : blockGame.blockState)
        state = kLive;
}

} // namespace

int SlotUnderSlider() {
    int centre = ViewGetx(blockGame.views.slider) + kSliderCentre;
    for (int slot = 0; slot < kSlots; ++slot) {
        int left = kSlotLeft + kSlotPitch * slot;
        if (centre >= left && centre <= left + kSlotRightOffset) return slot;
    }
    return -1;
}

int LevelTarget() {
    // The table holds levels 1 to 10 only. Later levels have no target, which
    // the game treats as 0, like the levels 6 to 10 that the table leaves 0.
    int level = blockGame.levelNumber;
    if (level < 1 || level > kTargetLevels) return 0;
    return blockGame.targets[level - 1];
}

void PressColour(int colour) {
    BlockGame& g = blockGame;
    int slot = SlotUnderSlider();
    if (slot >= 0 && g.blockColour[slot] == colour) {
        g.score += kPointsPerHit * g.multiplier;
        g.flying[slot] = 1;
        g.blockState[slot] = kHit;
    } else {
        // A wrong colour, an empty slot and a press with no slot under the
        // slider all cost the same and break the streak.
        g.score -= kPointsPerMistake;
        g.streak = 0;
    }
    // The slot is spent either way: its block keeps its picture, but a second
    // press on it counts as wrong and it can no longer be missed.
    if (slot >= 0) g.blockColour[slot] = kEmpty;
}

void StartGame() {
    BlockGame& g = blockGame;
    ViewSetxy(g.views.slider, kSliderGameStartX, ViewGety(g.views.slider));
    g.sliderStep = kSliderStepAtStart;
    g.score = 0;
    g.roundNumber = 1;
    g.levelNumber = 1;
    g.multiplier = 1;
    MakeEverySlotLive();
    g.endState = kPlaying;
    SetupPattern(1);
    g.screen = kGameScreen;
    g.startPressed = 0;
    for (int i = 0; i < 5; ++i)
        g.targets[i] = kStartTargets[i];
    g.streak = 1;
}

void PlayOnAfterLevelEnd() {
    BlockGame& g = blockGame;
    if (g.score >= LevelTarget()) g.levelNumber += 1;
    g.multiplier = 1;
    SetupPattern(g.levelNumber);
    g.endState = kPlaying;
    g.roundNumber = 1;
    g.score = 0;
    // The last round of the level ended without the reset that starts every
    // other round, so its missed and hit slots and a broken streak would
    // otherwise carry into the first round here: a perfect first round would
    // not raise the multiplier. Start the round as a new game does.
    MakeEverySlotLive();
    g.streak = 1;
}

} // namespace tintfall
