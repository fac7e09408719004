// The game's one-time set-up. Pictures are loaded and views created in a
// fixed order, which is also the views' drawing order: the background at the
// back, the menus' bars, thumbnails and ticks, the two pictures with their
// marks, then the result screens and the buttons at the front.
#include "puzzle_game.h"

#include "corvella.h"

#include <cstdio>

namespace twinsight {

PuzzleGame puzzleGame;
PuzzleArt puzzleArt;

namespace {

// The font of the misses counter: Verdana, regular, 18 pixels, yellow.
constexpr int kCounterSize = 18;
constexpr int kCounterColour = 0xFFFF00;

// Every view, in creation order, for HideAllViews.
constexpr int kMaxViews = 80;
int viewList[kMaxViews];
int viewCount = 0;

// A view past kMaxViews is still created and returned but not listed, so HideAllViews would leave
// it on screen. Raise kMaxViews before adding views beyond that count.
int AddView(int image, int x, int y) {
    int view = ViewAdd(image, x, y);
    if (viewCount < kMaxViews) viewList[viewCount++] = view;
    return view;
}

int Load(const char* name) { return ImageAdd(name); }

// The format must take exactly one int: n = 3 turns bar%d.png into bar3.png. A result over 99
// characters is cut and would name another file.
int LoadNumbered(const char* format, int n) {
    char name[100];
    std::snprintf(name, sizeof name, format, n);
    return ImageAdd(name);
}

// Level numbers index these arrays directly, so element 0 of each is left unfilled.
void LoadPackPictures(PackArt& art, int pack) {
    char name[100];
    for (int level = 1; level <= kLevels; ++level) {
        ThumbnailName(name, pack, level);
        art.thumbnail[level] = ImageAdd(name);
    }
    for (int level = 1; level <= kLevels; ++level) {
        PreviewName(name, pack, level);
        art.preview[level] = ImageAdd(name);
    }
    for (int level = 1; level <= kLevels; ++level) {
        LeftPictureName(name, pack, level);
        art.left[level] = ImageAdd(name);
    }
    for (int level = 1; level <= kLevels; ++level) {
        RightPictureName(name, pack, level);
        art.right[level] = ImageAdd(name);
    }
}

void LoadPictures() {
    PuzzleArt& a = puzzleArt;
    a.menuBackground = Load("Images/main menu/background.png");
    a.menuPlay1 = Load("Images/main menu/play1.png");
    a.menuPlay2 = Load("Images/main menu/play2.png");
    a.menuOptions1 = Load("Images/main menu/options1.png");
    a.menuOptions2 = Load("Images/main menu/options2.png");
    a.levelTick = Load("Images/level select/tick.png");
    a.packBackground = Load("Images/level pack select/background.png");
    a.mainMenu1 = Load("Images/level pack select/mainMenu1.png");
    a.mainMenu2 = Load("Images/level pack select/mainMenu2.png");
    a.levelBackground = Load("Images/level select/background.png");
    // Files are numbered from 1 but this array from 0, so pack 1's bar lies in bars[0]. The packs
    // array further down is indexed by the pack number itself.
    for (int p = 1; p <= kPacks; ++p)
        a.bars[p - 1] = LoadNumbered("Images/level pack select/bar%d.png", p);
    for (int p = 1; p <= kPacks; ++p)
        a.barLocks[p - 1] = LoadNumbered("Images/level pack select/bar%d lock.png", p);
    a.barGlow = Load("Images/level pack select/bar glow.png");
    a.levelPlay1 = Load("Images/level select/play1.png");
    a.levelPlay2 = Load("Images/level select/play2.png");
    a.topBar = Load("Images/in game/topbar.png");
    a.paused = Load("Images/in game/paused.png");
    a.resume1 = Load("Images/in game/resume1.png");
    a.resume2 = Load("Images/in game/resume2.png");
    a.pauseQuit1 = Load("Images/in game/quit1.png");
    a.pauseQuit2 = Load("Images/in game/quit2.png");
    a.pause1 = Load("Images/in game/pause1.png");
    a.pause2 = Load("Images/in game/pause2.png");
    a.failedBack = Load("Images/game over/failed back.png");
    a.retry1 = Load("Images/game over/retry1.png");
    a.retry2 = Load("Images/game over/retry2.png");
    a.resultQuit1 = Load("Images/game over/quit1.png");
    a.resultQuit2 = Load("Images/game over/quit2.png");
    a.winBack = Load("Images/game over/win back.png");
    a.continue1 = Load("Images/game over/continue1.png");
    a.continue2 = Load("Images/game over/continue2.png");
    for (int i = 0; i < 10; ++i)
        a.tapGlow[i] = LoadNumbered("Images/in game/tap glow/%d.png", i + 1);
    char name[100];
    // Each n needs n + 1 pictures, k running from 0 to n, so n = 3 loads four. Rows 0 to 2 stay
    // unfilled; no level in the spot tables has fewer than three live spots.
    for (int n = 3; n <= kMaxDifferences; ++n) {
        for (int k = 0; k <= n; ++k) {
            TickBoxName(name, n, k);
            a.tickBox[n][k] = ImageAdd(name);
        }
    }
    // The number is padded to four digits and starts at 1: slot 0 holds pausedanim0001.png.
    for (int i = 0; i < kAnimationFrames; ++i)
        a.pauseAnim[i] = LoadNumbered("Images/in game/pausedAnim/pausedanim%04d.png", i + 1);
    for (int i = 0; i < kAnimationFrames; ++i)
        a.completeAnim[i] = LoadNumbered("Images/game over/win anim/level complete%04d.png", i + 1);
    for (int i = 0; i < kAnimationFrames; ++i)
        a.failedAnim[i] = LoadNumbered("Images/game over/lose anim/level failed%04d.png", i + 1);
    a.cross = Load("Images/in game/cross.png");
    a.tick = Load("Images/in game/tick.png");
    for (int p = 1; p <= kPacks; ++p) {
        PackTitleName(name, p);
        a.packs[p].title = ImageAdd(name);
    }
    for (int p = 1; p <= kPacks; ++p)
        LoadPackPictures(a.packs[p], p);
    a.exitA = Load("Images/exitA.png");
    a.exitB = Load("Images/exitB.png");
}

// The bars are 47 pixels apart, and kBars in touch_input.cpp repeats these rows: the bar at 48
// answers touches from 49 to 94. Change both together.
constexpr int kBarY[kPacks] = {48, 95, 142, 189, 236};

// Runs after LoadPictures, whose image handles it passes on. The list restarts at zero so that a
// second set-up does not keep the handles of the first.
void CreateViews() {
    PuzzleArt& a = puzzleArt;
    viewCount = 0;
    a.backgroundView = AddView(a.menuBackground, 0, 0);
    for (int p = 0; p < kPacks; ++p)
        a.packBarViews[p] = AddView(a.bars[p], 0, kBarY[p]);
    a.packGlowView = AddView(a.barGlow, 0, kBarY[0]);
    // Five to a row: n = 7 is column 2, row 1, placed at x = 110, y = 117. LevelCells tests
    // touches on the same grid, so a new spacing must be made there too.
    for (int n = 0; n < kLevels; ++n)
        a.thumbViews[n] = AddView(a.packs[1].thumbnail[n + 1], 55 * (n % 5), 53 + 64 * (n / 5));
    // Each tick sits 30 pixels right of its thumbnail's corner and 10 above it.
    for (int n = 0; n < kLevels; ++n)
        a.levelTickViews[n] = AddView(a.levelTick, 30 + 55 * (n % 5), 43 + 64 * (n / 5));
    a.previewView = AddView(a.packs[1].preview[1], 315, 53);
    a.leftPictureView = AddView(a.packs[1].preview[1], 0, 0);
    // The spot table holds screen pixels on the right picture, so its x values depend on this
    // position.
    a.rightPictureView = AddView(a.packs[1].preview[1], kRightPictureX, 0);
    a.topBarView = AddView(a.topBar, 0, 0);
    a.pauseButtonView = AddView(a.pause1, 0, 0);
    a.glowView = AddView(a.tapGlow[6], 0, 0);
    for (int k = 0; k < kSpots; ++k)
        a.rightTickViews[k] = AddView(a.tick, 0, 0);
    for (int k = 0; k < kSpots; ++k)
        a.leftTickViews[k] = AddView(a.tick, 0, 0);
    a.crossView = AddView(a.cross, 0, 0);
    a.tickBoxView = AddView(a.tickBox[3][0], 0, 0);
    a.titleView = AddView(a.packs[1].title, 0, 0);
    a.resultBackView = AddView(a.failedBack, 0, 0);
    a.buttonAView = AddView(a.menuPlay1, 50, 200);
    a.buttonBView = AddView(a.menuOptions1, 300, 200);
    // Created last, so it is drawn above even the two buttons.
    a.animView = AddView(a.pauseAnim[0], 0, 0);
}

} // namespace

void HideAllViews() {
    for (int i = 0; i < viewCount; ++i)
        ViewSetVisible(viewList[i], 0);
}

void HideAllTexts() { TextSetVisible(puzzleArt.counterText, 0); }

// The found flags and foundCount must be cleared together: PlayTouch counts a spot only while its
// flag is 0, so a flag left set would keep that spot from counting in the next round. The misses
// and the flags of buttons A and B are not touched here.
void ClearFinds() {
    PuzzleGame& g = puzzleGame;
    g.backButton = 0;
    g.backButtonState = 0;
    for (int p = 0; p < kPacks; ++p) {
        g.barPressed[p] = 0;
        g.barState[p] = 0;
    }
    for (unsigned char& f : g.found)
        f = 0;
    g.foundCount = 0;
}

void InitGame() {
    // A program started again in the same process (as the tests do) begins
    // from the same state as a fresh one.
    puzzleGame = PuzzleGame{};
    puzzleArt = PuzzleArt{};
    gameData = GameData{};

    // Must follow the reset of gameData, which would otherwise wipe what was loaded.
    LoadGameData("SaveFile");

    PuzzleGame& g = puzzleGame;
    PuzzleArt& a = puzzleArt;
    g.ready = 0;
    LandscapeInit();
    LoadPictures();
    CreateViews();
    a.font = FontAdd("Verdana", "Regular", kCounterSize, kCounterColour);
    a.counterText = TextAdd(228, 5, "Timer", a.font);
    HideAllViews();
    HideAllTexts();
    g.missesLeft = kMissesAtSetUp;
    g.animFrame = 0;

    // No banner is ever added, so these show nothing.
    AdBannerSetPosition(0);
    ClearFinds();
    AdBannerSetVisible(0);

    // Comes after the views exist, because a missed tap makes OnTouch move the cross view.
    TouchAdd(0, 0, kScreenWidth, kScreenHeight, OnTouch, 0);
}

// Turns a held flag into a single click, reported at the release. The state goes from 0 to 1 while
// held, then to 2 and straight back to 0 when the flag drops: over four calls with the flag 0, 1,
// 1, 0 only the last returns true. Call it once a frame with the same state variable. Button also
// drops the flag when a touch lands outside its box, so sliding off counts as a release.
bool RunButton(unsigned char flag, int& state, int view, int normal, int pressed) {
    if (flag) {
        ViewSetImage(view, pressed);
        state = 1;
    } else {
        ViewSetImage(view, normal);
        if (state == 1) state = 2;
    }
    if (state != 2) return false;
    state = 0;
    return true;
}

} // namespace twinsight
