// The play screen with its pause overlay, and the failed and complete
// screens. Taps are judged in the touch callback; these frames show the
// marks, move the glow and the cross, run the 15-frame animations and the
// buttons, and test for a win and then for a loss.
#include "puzzle_game.h"

#include "corvella.h"

#include <cstdio>

namespace twinsight {

namespace {

constexpr int kLastEffectFrame = kEffectFrames - 1;
constexpr int kLastAnimationFrame = kAnimationFrames - 1;

// A 9-frame effect: frames 0..8, then it stops.
void AdvanceEffect(int& frame, unsigned char& on) {
    if (frame < kLastEffectFrame) {
        frame += 1;
    } else {
        frame = 0;
        on = 0;
    }
}

// Shows the current picture of a 15-frame animation and advances it; when
// the last picture has been shown the animation ends and both buttons
// appear. Afterwards the view keeps the last picture.
void RunAnimation(const int (&pictures)[kAnimationFrames]) {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    if (!g.animOn) return;
    ViewSetImage(a.animView, pictures[g.animFrame]);
    if (g.animFrame < kLastAnimationFrame) {
        g.animFrame += 1;
        return;
    }
    g.animFrame = 0;
    g.animOn = 0;
    ViewSetVisible(a.buttonAView, 1);
    ViewSetVisible(a.buttonBView, 1);
}

void StartAnimation() {
    PuzzleGame& g = puzzleGame;
    g.animFrame = 0;
    g.animOn = 1;
}

// A screen with two buttons starts with both let go: a finger that slid
// between the buttons of the screen before may have left a flag set, and the
// new screen's buttons would act on it before the player touched them.
void ReleaseButtons() {
    PuzzleGame& g = puzzleGame;
    g.buttonA = g.buttonB = 0;
    g.buttonAState = g.buttonBState = 0;
}

void StopGlow() {
    puzzleGame.glowFrame = 0;
    puzzleGame.glowOn = 0;
}

// Leaving a result screen: a fresh attempt's misses.
void LeaveResult(int screen) {
    PuzzleGame& g = puzzleGame;
    ClearFinds();
    g.missesLeft = kMissesPerLevel;
    g.ready = 0;
    g.screen = screen;
}

void PauseFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    if (!g.ready) {
        HideAllViews();
        g.ready = 1;
        ReleaseButtons();
        StartAnimation();
    }
    // No banner is ever added, so this shows nothing.
    AdBannerSetPosition(0);
    AdBannerSetVisible(1);
    ViewSetVisible(a.backgroundView, 1);
    ViewSetVisible(a.animView, 1);
    ViewSetxy(a.buttonAView, 0, 20);
    ViewSetxy(a.buttonBView, 0, 20);
    ViewSetxy(a.animView, 0, 120);
    ViewSetImage(a.backgroundView, a.paused);
    RunAnimation(a.pauseAnim);
    StopGlow();
    bool resume = RunButton(g.buttonA, g.buttonAState, a.buttonAView, a.resume1, a.resume2);
    bool quit = RunButton(g.buttonB, g.buttonBState, a.buttonBView, a.pauseQuit1, a.pauseQuit2);
    if (resume || quit) {
        // Pausing and resuming both clear the found marks; the misses stay.
        ClearFinds();
        g.ready = 0;
        g.paused = 0;
        if (quit) g.screen = ScreenLevelSelect;
    }
}

void ShowCounter() {
    PuzzleGame& g = puzzleGame;
    int text = puzzleArt.counterText;
    TextSetVisible(text, 1);
    std::snprintf(g.counterText, sizeof g.counterText, "%d ", g.missesLeft);
    TextSetText(text, g.counterText);
    TextSetxy(text, g.missesLeft < 10 ? 233 : 228, 5);
}

} // namespace

void PlayFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    HideAllTexts();
    if (g.paused) {
        PauseFrame();
        return;
    }
    if (!g.ready) {
        HideAllViews();
        g.ready = 1;
    }
    const PackArt& pack = a.packs[g.pack >= 1 && g.pack <= kPacks ? g.pack : 1];
    int level = g.level >= 1 && g.level <= kLevels ? g.level : 1;
    int differences = DifferenceCount(level);

    ViewSetVisible(a.topBarView, 1);
    ViewSetVisible(a.tickBoxView, 1);
    ViewSetVisible(a.leftPictureView, 1);
    ViewSetVisible(a.rightPictureView, 1);
    ViewSetVisible(a.pauseButtonView, 1);
    ViewSetImage(a.leftPictureView, pack.left[level]);
    ViewSetImage(a.rightPictureView, pack.right[level]);
    // Two finds within one frame on a level with a spare difference can carry
    // the count past the level's; the box then stays full.
    int shownFound = g.foundCount < differences ? g.foundCount : differences;
    ViewSetImage(a.tickBoxView, a.tickBox[differences][shownFound < 0 ? 0 : shownFound]);

    for (int k = 0; k < kSpots; ++k) {
        ViewSetVisible(a.rightTickViews[k], g.found[k]);
        ViewSetVisible(a.leftTickViews[k], g.found[k]);
        ViewSetxy(a.rightTickViews[k], g.spotX[k] - 15, g.spotY[k] - 17);
        ViewSetxy(a.leftTickViews[k], g.spotX[k] - 256, g.spotY[k] - 17);
    }
    ShowCounter();
    LoadSpots(g.pack, g.level);

    // The level is won the moment the count of finds reaches the level's
    // count of differences; running out of misses is tested after it and
    // wins over it, though the level stays marked won. A level with a spare
    // difference can pass its count when two finds land between two frames;
    // it is won then too rather than left unwinnable.
    if (g.foundCount >= differences) {
        MarkLevelWon(g.pack, g.level);
        g.ready = 0;
        g.screen = ScreenWon;
    }
    if (g.missesLeft <= 0) {
        g.ready = 0;
        g.screen = ScreenLost;
    }

    ViewSetxy(a.glowView, g.touchX - 48, g.touchY - 41);
    if (g.crossOn) {
        ViewSetVisible(a.crossView, 1);
        AdvanceEffect(g.crossFrame, g.crossOn);
    } else {
        ViewSetVisible(a.crossView, 0);
    }
    if (g.glowOn) {
        ViewSetVisible(a.glowView, 1);
        ViewSetImage(a.glowView, a.tapGlow[g.glowFrame]);
        AdvanceEffect(g.glowFrame, g.glowOn);
    } else {
        ViewSetVisible(a.glowView, 0);
        ViewSetImage(a.glowView, a.tapGlow[0]);
    }

    if (RunButton(g.buttonA, g.buttonAState, a.pauseButtonView, a.pause1, a.pause2)) {
        ClearFinds();
        g.ready = 0;
        g.paused = 1;
    }
}

void LostFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    HideAllTexts();
    ViewSetVisible(a.resultBackView, 1);
    ViewSetVisible(a.animView, 1);
    // The play screen stays, frozen, beneath the result.
    if (!g.ready) {
        g.ready = 1;
        ReleaseButtons();
        StartAnimation();
    }
    ViewSetxy(a.buttonAView, 0, 20);
    ViewSetxy(a.buttonBView, 0, 20);
    ViewSetxy(a.animView, -32, -10);
    ViewSetImage(a.resultBackView, a.failedBack);
    RunAnimation(a.failedAnim);
    StopGlow();
    bool retry = RunButton(g.buttonA, g.buttonAState, a.buttonAView, a.retry1, a.retry2);
    bool quit = RunButton(g.buttonB, g.buttonBState, a.buttonBView, a.resultQuit1, a.resultQuit2);
    if (retry) LeaveResult(ScreenPlay);
    if (quit) LeaveResult(ScreenLevelSelect);
}

void WonFrame() {
    PuzzleGame& g = puzzleGame;
    const PuzzleArt& a = puzzleArt;
    if (!g.ready) {
        HideAllTexts();
        StartAnimation();
        ViewSetxy(a.animView, -32, 0);
        // The buttons sit where the failed screen and the pause overlay put
        // theirs, whichever screen came before.
        ViewSetxy(a.buttonAView, 0, 20);
        ViewSetxy(a.buttonBView, 0, 20);
        ViewSetImage(a.resultBackView, a.winBack);
        ViewSetImage(a.buttonAView, a.continue1);
        ViewSetImage(a.buttonBView, a.resultQuit1);
        ViewSetVisible(a.resultBackView, 1);
        ViewSetVisible(a.animView, 1);
        ReleaseButtons();
        StopGlow();
        g.ready = 1;
    }
    if (g.animOn)
        RunAnimation(a.completeAnim);
    else
        ViewSetImage(a.animView, a.completeAnim[kLastAnimationFrame]);

    if (RunButton(g.buttonA, g.buttonAState, a.buttonAView, a.continue1, a.continue2)) {
        LeaveResult(g.level == kLevels ? ScreenLevelSelect : ScreenPlay);
        SaveGameData("SaveFile");
        if (g.level < kLevels) g.level += 1;
        return;
    }
    if (RunButton(g.buttonB, g.buttonBState, a.buttonBView, a.resultQuit1, a.resultQuit2)) {
        LeaveResult(ScreenLevelSelect);
        SaveGameData("SaveFile");
    }
}

} // namespace twinsight
