// The callback of the one full-screen touch region. Buttons only set flags
// that the frames act on; a tap on the pictures is judged here and now.
#include "puzzle_game.h"

#include "corvella.h"

namespace twinsight {

namespace {

constexpr int kBegan = 1;
constexpr int kMoved = 2;

// Inclusive rectangles, screen pixels.
struct Box {
    int left, right, top, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The button rule: inside, the flag follows the finger (held while pressed or
// moved, dropped at the release) and the touch is used up; outside, the flag
// drops and the next rectangle is tried.
bool Button(const Box& box, int event, int x, int y, unsigned char& flag) {
    if (box.Contains(x, y)) {
        flag = (event == kBegan || event == kMoved) ? 1 : 0;
        return true;
    }
    flag = 0;
    return false;
}

// Pause overlay, failed and complete screens share two rectangles for their
// second button; only their first buttons differ.
constexpr Box kResume = {41, 206, 241, 304};
constexpr Box kRetry = {51, 176, 241, 304};
constexpr Box kContinue = {41, 206, 241, 304};
constexpr Box kResultQuit = {301, 419, 241, 304};

constexpr Box kMenuPlay = {51, 186, 241, 284};
constexpr Box kMenuOptions = {301, 436, 241, 284};
constexpr Box kBars[kPacks] = {
    {1, 479, 49, 94}, {1, 479, 96, 141}, {1, 479, 143, 188}, {1, 479, 190, 235}, {1, 479, 237, 282},
};
constexpr Box kBack = {1, 89, 1, 44};
constexpr Box kLevelPlay = {321, 439, 236, 294};

// Level cells: five columns with a one-pixel gap between them, four rows.
constexpr int kColumnLeft[5] = {1, 56, 111, 166, 221};
constexpr int kColumnRight[5] = {54, 109, 164, 219, 274};
constexpr int kCellTop = 54;
constexpr int kRowBottom[4] = {116, 180, 244, 308};

void PlayTouch(int event, int x, int y) {
    PuzzleGame& g = puzzleGame;
    g.touchX = x;
    g.touchY = y;
    int spot = SpotAt(x, y);
    if (spot != 0) {
        if (event == kBegan) {
            if (g.found[spot - 1] == 0) {
                g.found[spot - 1] = 1;
                g.foundCount += 1;
            }
            if (g.glowOn)
                g.glowFrame = 0;
            else
                g.glowOn = 1;
        }
        return;
    }
    if (x <= 0 || x >= kScreenWidth || y <= 30 || y >= kScreenHeight) {
        // The top bar: only the pause button answers there (strict bounds).
        if (x > 437 && x < 478 && y > 1 && y < 24)
            g.buttonA = event == kBegan || event == kMoved ? 1 : 0;
        else
            g.buttonA = 0;
        return;
    }
    if (event != kBegan) return;
    if (g.crossOn)
        g.crossFrame = 0;
    else
        g.crossOn = 1;
    g.missesLeft -= 1;
    ViewSetxy(puzzleArt.crossView, x - 21, y - 19);
}

void TwoButtons(const Box& a, const Box& b, int event, int x, int y) {
    PuzzleGame& g = puzzleGame;
    if (Button(a, event, x, y, g.buttonA)) return;
    Button(b, event, x, y, g.buttonB);
}

void LevelCells(int event, int x, int y) {
    if (event != kBegan) return;
    for (int n = 0; n < kLevels; ++n) {
        int column = n % 5, row = n / 5;
        if (x >= kColumnLeft[column] && x <= kColumnRight[column] && y >= kCellTop && y <= kRowBottom[row]) {
            puzzleGame.level = n + 1;
            return;
        }
    }
}

} // namespace

int OnTouch(int /*id*/, int event, int x, int y) {
    PuzzleGame& g = puzzleGame;
    if (g.screen == ScreenPlay && !g.paused) PlayTouch(event, x, y);
    if (g.screen == ScreenPlay && g.paused && !g.animOn) TwoButtons(kResume, kResultQuit, event, x, y);
    if (g.screen == ScreenLost && !g.animOn) TwoButtons(kRetry, kResultQuit, event, x, y);
    if (g.screen == ScreenWon && !g.animOn) TwoButtons(kContinue, kResultQuit, event, x, y);
    if (g.screen == ScreenMainMenu) TwoButtons(kMenuPlay, kMenuOptions, event, x, y);
    if (g.screen == ScreenPackSelect) {
        for (int p = 0; p < kPacks; ++p)
            if (Button(kBars[p], event, x, y, g.barPressed[p])) return 0;
        Button(kBack, event, x, y, g.backButton);
    }
    if (g.screen == ScreenLevelSelect) {
        if (Button(kLevelPlay, event, x, y, g.buttonA)) return 0;
        if (Button(kBack, event, x, y, g.backButton)) return 0;
        LevelCells(event, x, y);
    }
    return 0;
}

} // namespace twinsight
