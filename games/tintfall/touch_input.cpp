// The touch callback of the one full-screen region. Buttons only set flags
// that the frames act on; a colour press is judged here and now, against the
// slider position the player saw when pressing.
#include "block_game.h"

#include "corvella.h"

namespace tintfall {

namespace {

constexpr int kPress = 1;

// Inclusive rectangles of the buttons, in screen pixels.
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The colour buttons along the bottom edge, red, yellow, green, purple; the
// pixel columns between them belong to none.
constexpr Box kColourButtons[kColours] = {
    {1, 266, 119, 319},
    {121, 266, 239, 319},
    {241, 266, 359, 319},
    {361, 266, 479, 319},
};
constexpr const char* kColourNames[kColours] = {"Red", "Yellow", "Green", "Purple"};
constexpr Box kExitButton = {458, 4, 477, 23};
// The quit question and the level-end dialog share these two places.
constexpr Box kYesButton = {76, 251, 170, 299};
constexpr Box kNoButton = {326, 251, 420, 299};
constexpr Box kStartButton = {51, 201, 186, 244};
constexpr Box kOptionsButton = {301, 201, 436, 244};

void PlayTouch(int event, int x, int y) {
    BlockGame& g = blockGame;
    for (int i = 0; i < kColours; ++i) {
        if (!kColourButtons[i].Contains(x, y)) continue;
        if (event == kPress) {
            g.buttonPressed[i] = 1;
            PressColour(i + 1);
        } else {
            g.buttonPressed[i] = 0;
            DebugPrint("Touched: %s \n", kColourNames[i]);
        }
        return;
    }
    if (kExitButton.Contains(x, y) && event == kPress) g.quitAsked = 1;
}

void QuitQuestionTouch(int event, int x, int y) {
    BlockGame& g = blockGame;
    if (event != kPress) return;
    if (kYesButton.Contains(x, y)) {
        g.quitAsked = 0;
        g.screen = kMenuScreen;
    } else if (kNoButton.Contains(x, y)) {
        g.quitAsked = 0;
    }
}

void LevelEndTouch(int event, int x, int y) {
    BlockGame& g = blockGame;
    // The dialog replaces a quit question that was up when the level ended.
    g.quitAsked = 0;
    if (event != kPress) return;
    if (kYesButton.Contains(x, y))
        PlayOnAfterLevelEnd();
    else if (kNoButton.Contains(x, y))
        g.screen = kMenuScreen;
}

void MenuTouch(int event, int x, int y) {
    BlockGame& g = blockGame;
    // A button is held from its press until a move or the release over it;
    // the menu frame starts the game on the frame after the press.
    if (kStartButton.Contains(x, y)) g.startPressed = event == kPress ? 1 : 0;
    if (kOptionsButton.Contains(x, y)) g.optionsPressed = event == kPress ? 1 : 0;
}

} // namespace

int GameTouch(int /*id*/, int event, int x, int y) {
    BlockGame& g = blockGame;
    // The sections run in this order, each on the state the previous one left.
    if (g.screen == kGameScreen && g.quitAsked == 0 && g.endState == kPlaying) PlayTouch(event, x, y);
    if (g.quitAsked == 1 && g.endState == kPlaying) QuitQuestionTouch(event, x, y);
    if (g.endState != kPlaying) LevelEndTouch(event, x, y);
    if (g.screen == kMenuScreen) MenuTouch(event, x, y);
    return 0;
}

} // namespace tintfall
