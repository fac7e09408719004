// Twinsight, the find-the-differences game: five packs of twenty levels, two
// pictures side by side, 20 wrong taps allowed per level, a pause overlay,
// failed and complete screens, and progress kept in two save files.
//
// The whole game lives in two global objects: `puzzleGame`, the state with
// its screen number, and `puzzleArt`, the handles of every picture and view.
// AppInit loads the pictures and creates the views in a fixed order, which is
// also their drawing order; AppFrame runs the current screen's frame, and a
// screen does its one-time set-up on the first frame after a change. The
// touch callback records button presses as flags for the frames to act on,
// but judges taps on the pictures at once. Everything is counted in frames of
// the 30-per-second clock and runs on the runtime's one thread.
#pragma once

#include "spot_tables.h"

#include "save_data.h"

namespace twinsight {

constexpr int kPacks = 5;
constexpr int kLevels = kSpotLevels;
constexpr int kSpots = kSpotsPerLevel;
constexpr int kMaxDifferences = 6;
constexpr int kMissesPerLevel = 20;
constexpr int kMissesAtSetUp = 60;
constexpr int kEffectFrames = 9;     // tap glow and wrong-tap cross
constexpr int kAnimationFrames = 15; // pause, failed and complete animations
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 320;

// Spots are centres of differences on the right picture, drawn at x 241; the
// left picture sits at x 0. An empty spot lies far off the screen.
constexpr int kRightPictureX = 241;
constexpr int kHitHalf = 25; // hit boxes reach 24 pixels either way

enum Screen {
    ScreenMainMenu = 0,
    ScreenPackSelect = 1,
    ScreenLevelSelect = 2,
    ScreenPlay = 3,
    ScreenLost = 4,
    ScreenWon = 5,
};

struct PuzzleGame {
    int screen = ScreenMainMenu;
    int pack = 0;  // 1..5 once chosen
    int level = 0; // 1..20 once chosen
    unsigned char paused = 0;
    unsigned char glowOn = 0;
    unsigned char animOn = 0;
    int animFrame = 0; // 0..14
    int glowFrame = 0; // 0..8
    unsigned char crossOn = 0;
    int crossFrame = 0; // 0..8
    unsigned char found[kSpots] = {};
    int foundCount = 0;
    int missesLeft = 0;
    char counterText[100] = {};
    int spotX[kSpots] = {};
    int spotY[kSpots] = {};
    int touchX = 0;
    int touchY = 0;
    unsigned char ready = 0;
    unsigned char buttonA = 0;
    int buttonAState = 0;
    unsigned char buttonB = 0;
    int buttonBState = 0;
    unsigned char backButton = 0;
    int backButtonState = 0;
    unsigned char barPressed[kPacks] = {};
    int barState[kPacks] = {};
};

// The pictures of one pack, indexed by level 1..20 (entry 0 unused).
struct PackArt {
    int title;
    int thumbnail[kLevels + 1];
    int preview[kLevels + 1];
    int left[kLevels + 1];
    int right[kLevels + 1];
};

struct PuzzleArt {
    // Pictures, in load order.
    int menuBackground, menuPlay1, menuPlay2, menuOptions1, menuOptions2;
    int levelTick;
    int packBackground, mainMenu1, mainMenu2, levelBackground;
    int bars[kPacks], barLocks[kPacks], barGlow;
    int levelPlay1, levelPlay2;
    int topBar, paused, resume1, resume2, pauseQuit1, pauseQuit2, pause1, pause2;
    int failedBack, retry1, retry2, resultQuit1, resultQuit2, winBack, continue1, continue2;
    int tapGlow[10];                                       // glow images 1..10 at 0..9
    int tickBox[kMaxDifferences + 1][kMaxDifferences + 1]; // [n][k], n 3..6, k 0..n
    int pauseAnim[kAnimationFrames], completeAnim[kAnimationFrames], failedAnim[kAnimationFrames];
    int cross, tick;
    PackArt packs[kPacks + 1]; // packs 1..5
    int exitA, exitB;

    // Views, in creation order.
    int backgroundView;
    int packBarViews[kPacks];
    int packGlowView;
    int thumbViews[kLevels];
    int levelTickViews[kLevels];
    int previewView, leftPictureView, rightPictureView, topBarView, pauseButtonView, glowView;
    int rightTickViews[kSpots];
    int leftTickViews[kSpots];
    int crossView, tickBoxView, titleView, resultBackView, buttonAView, buttonBView, animView;

    int font;
    int counterText;
};

extern PuzzleGame puzzleGame;
extern PuzzleArt puzzleArt;

// --- Catalogue (catalogue.cpp)

int DifferenceCount(int level);
// The spot table of a pack: 20 rows of 6 spots.
const Spot (*SpotTableOf(int pack))[kSpots];
// Copies the level's spots into the game's current spots; a level outside
// 1..20 leaves them as they are.
void LoadSpots(int pack, int level);
// 1..6, the first current spot whose hit box holds the point; 0 for none.
int SpotAt(int x, int y);
// Picture file names under Assets/ (buffers of 100 bytes).
void PackTitleName(char* out, int pack);
void ThumbnailName(char* out, int pack, int level);
void PreviewName(char* out, int pack, int level);
void LeftPictureName(char* out, int pack, int level);
void RightPictureName(char* out, int pack, int level);
void TickBoxName(char* out, int differences, int found);

// --- Set-up (setup.cpp)

void InitGame();
void HideAllViews();
void HideAllTexts();
void ClearFinds();

// --- Touch (touch_input.cpp)

int OnTouch(int id, int event, int x, int y);

// --- Frames (menus.cpp, play.cpp)

void MainMenuFrame();
void PackSelectFrame();
void LevelSelectFrame();
void PlayFrame();
void LostFrame();
void WonFrame();

// The button mechanics shared by all screens: a held flag shows the pressed
// picture; the action fires on the first frame after the flag drops. True
// when the action is due this frame.
bool RunButton(unsigned char flag, int& state, int view, int normal, int pressed);

} // namespace twinsight
