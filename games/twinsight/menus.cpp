// The three menu screens: main menu, pack select and level select. Each
// hides every view on its first frame, then every frame places and shows
// what it needs and runs its buttons.
#include "puzzle_game.h"

#include "corvella.h"

namespace twinsight {

namespace {

constexpr int kBarY[kPacks] = {48, 95, 142, 189, 236};

void FirstFrameHidesAll() {
    PuzzleGame& g = puzzleGame;
    if (g.ready) return;
    HideAllViews();
    g.ready = 1;
}

void Show(int view, int image, int x, int y) {
    ViewSetImage(view, image);
    ViewSetxy(view, x, y);
    ViewSetVisible(view, 1);
}

// A button that changes the screen clears the finds and marks the new
// screen for its set-up.
void GoTo(int screen) {
    PuzzleGame& g = puzzleGame;
    ClearFinds();
    g.ready = 0;
    g.screen = screen;
}

} // namespace

void MainMenuFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    FirstFrameHidesAll();
    Show(a.backgroundView, a.menuBackground, 0, 0);
    Show(a.buttonAView, a.menuPlay1, 0, 0);
    Show(a.buttonBView, a.menuOptions1, 0, 0);
    // Options has neither a pressed picture nor an action.
    if (RunButton(g.buttonA, g.buttonAState, a.buttonAView, a.menuPlay1, a.menuPlay2)) GoTo(ScreenPackSelect);
}

void PackSelectFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    HideAllTexts();
    FirstFrameHidesAll();
    Show(a.backgroundView, a.packBackground, 0, 0);
    Show(a.buttonAView, a.mainMenu1, 0, 5);
    for (int p = 0; p < kPacks; ++p)
        Show(a.packBarViews[p], a.bars[p], 0, kBarY[p]);
    for (int p = 0; p < kPacks; ++p) {
        if (g.barPressed[p]) {
            // The glow stays until the next screen hides every view.
            ViewSetxy(a.packGlowView, 0, kBarY[p]);
            ViewSetVisible(a.packGlowView, 1);
            g.barState[p] = 1;
        } else if (g.barState[p] == 1) {
            g.pack = p + 1;
            g.level = 1;
            GoTo(ScreenLevelSelect);
            return;
        }
    }
    if (RunButton(g.backButton, g.backButtonState, a.buttonAView, a.mainMenu1, a.mainMenu2))
        GoTo(ScreenMainMenu);
}

void LevelSelectFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    const PackArt& pack = a.packs[g.pack >= 1 && g.pack <= kPacks ? g.pack : 1];
    int level = g.level >= 1 && g.level <= kLevels ? g.level : 1;
    HideAllTexts();
    FirstFrameHidesAll();
    Show(a.backgroundView, a.levelBackground, 0, 0);
    Show(a.buttonAView, a.mainMenu1, 0, 5);
    Show(a.buttonBView, a.levelPlay1, 0, 0);
    ViewSetVisible(a.previewView, 1);
    for (int n = 0; n < kLevels; ++n) {
        ViewSetVisible(a.thumbViews[n], 1);
        ViewSetVisible(a.levelTickViews[n], LevelWon(g.pack, n + 1) ? 1 : 0);
    }
    ViewSetVisible(a.titleView, 1);
    for (int n = 0; n < kLevels; ++n)
        ViewSetImage(a.thumbViews[n], pack.thumbnail[n + 1]);
    ViewSetImage(a.previewView, pack.preview[level]);
    ViewSetImage(a.titleView, pack.title);

    if (RunButton(g.buttonA, g.buttonAState, a.buttonBView, a.levelPlay1, a.levelPlay2)) {
        g.missesLeft = kMissesPerLevel;
        GoTo(ScreenPlay);
        return;
    }
    if (RunButton(g.backButton, g.backButtonState, a.buttonAView, a.mainMenu1, a.mainMenu2))
        GoTo(ScreenPackSelect);
}

} // namespace twinsight
