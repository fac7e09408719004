// Tintfall, the colour-block game: a slider runs over a bar of eight slots and
// the player presses the colour button that matches the block under it.
//
// The whole game lives in one global object, `blockGame`. AppInit creates the
// pictures, views and texts; AppFrame runs the frame of the current screen;
// the touch callback records button presses as flags for the frames to act
// on, but judges colour presses at once, so a press counts against the slider
// position the player saw. Everything is counted in frames of the 30-per-second
// clock and runs on the runtime's one thread.
#pragma once

namespace tintfall {

constexpr int kSlots = 8;   // slots on the bar
constexpr int kColours = 4; // red, yellow, green, purple
constexpr int kRoundsPerLevel = 10;
constexpr int kTargetLevels = 10; // the target table covers levels 1..10

// Points a correct press earns per step of the multiplier, and what a wrong
// press costs.
constexpr int kPointsPerHit = 10;
constexpr int kPointsPerMistake = 10;

// The bar: slot i covers x 28 + 53 i to 80 + 53 i, and its block picture is
// drawn one pixel inside the bar.
constexpr int kSlotLeft = 28;
constexpr int kSlotPitch = 53;
constexpr int kSlotRightOffset = 52; // the slot's last pixel column, from its left edge
constexpr int kBlockY = 121;

// The slider: its centre line lies 5 pixels right of its left edge. A game
// starts with the slider at -5, every later round at -50, and a round ends
// once the slider's left edge reaches 486.
constexpr int kSliderCentre = 5;
constexpr int kSliderGameStartX = -5;
constexpr int kSliderRoundStartX = -50;
constexpr int kSliderEndX = 486;
constexpr int kSliderBaseSpeed = 3;
constexpr int kSliderStepAtStart = 5;

// A slot's flying score text waits hidden above its block.
constexpr int kScoreTextHomeX = 46;
constexpr int kScoreTextHomeY = 100;

enum Screen { kMenuScreen = 0, kGameScreen = 1 };
enum Colour { kEmpty = 0, kRed = 1, kYellow = 2, kGreen = 3, kPurple = 4 };
enum SlotState { kLive = 1, kHit = 2, kMissed = 3 };
enum EndState { kPlaying = 0, kPassed = 1, kFailed = 2 };

// The pictures, in the order AppInit loads them.
enum Picture {
    kPicBackground,
    kPicEmptyBlock,
    kPicButtonRed1,
    kPicButtonRed2,
    kPicButtonYellow1,
    kPicButtonYellow2,
    kPicButtonGreen1,
    kPicButtonGreen2,
    kPicButtonPurple1,
    kPicButtonPurple2,
    kPicGameBar,
    kPicBlockRed,
    kPicBlockYellow,
    kPicBlockGreen,
    kPicBlockPurple,
    kPicSlider,
    kPicTopGui,
    kPicYes,
    kPicNo,
    kPicMenuOptions2,
    kPicMenuScreen,
    kPicMenuStart,
    kPicMenuStart2,
    kPicMenuOptions,
    kPicExit,
    kPicEndLevel,
    kPicQuit,
    kPicQuitQuestion, // the words of the quit question, over the panel
    kPictureCount
};

// The texts by number. TextAdd hands them out in this order, so on a fresh
// runtime the numbers are also their handles.
enum TextNumber {
    kTextScore = 1, // "score/target"
    kTextMultiplier = 2,
    kTextScoreLabel = 3,
    kTextLevelLabel = 4,
    kTextLevel = 5,
    kTextRoundLabel = 6,
    kTextRound = 7,
    kTextFlyingFirst = 8, // 8..15: the flying score text of slots 0..7
    kTextFlyingLast = 15,
    kTextYourScoreLabel = 16,
    kTextYourScore = 17,
    kTextTargetLabel = 18,
    kTextTarget = 19,
    kTextQuestion = 20, // "Continue?" or "Try Again?"
    kTextCount = 20
};

// The views, in creation order, which is also their drawing order.
struct BlockGameViews {
    int field;
    int colourButtons[kColours]; // red, yellow, green, purple
    int bar;
    int blocks[kSlots];
    int slider;
    int hud;
    int panel;
    int exit;
    int quitYes;
    int quitNo;
    int menu;
    int start;
    int options;
    int endYes;
    int endQuit;
    int quitQuestion;
};

struct BlockGame {
    int screen = kMenuScreen;
    int blockColour[kSlots] = {};     // 0 empty, 1 red, 2 yellow, 3 green, 4 purple
    int blockState[kSlots] = {};      // 1 live, 2 hit, 3 missed
    int flying[kSlots] = {};          // 1 while the slot's score text flies to the score
    int levelNumber = 0;              // from 1
    int roundNumber = 0;              // 1..10
    int multiplier = 1;               // a correct press earns 10 x multiplier
    int score = 0;                    // points in the current level; may go below 0
    int targets[kTargetLevels] = {};  // target score of levels 1..10
    int endState = kPlaying;          // 0 playing, 1 level passed, 2 level failed
    int quitAsked = 0;                // the quit question is up
    unsigned char streak = 0;         // no miss and no wrong press since the round began
    int sliderStep = 0;               // the slider moves 3 + sliderStep pixels per frame
    int buttonPressed[kColours] = {}; // red, yellow, green, purple button held
    int startPressed = 0;
    int optionsPressed = 0;

    // Handles made by AppInit.
    int pictures[kPictureCount] = {};
    BlockGameViews views = {};
    int font = 0;
    int texts[kTextCount + 1] = {}; // indexed by text number 1..20

    // The colours of the last pattern drawn. A hit empties its slot's colour
    // while the picture stays, so levels without a pattern of their own put
    // these colours back to keep the blocks playable as they are shown.
    int lastPattern[kSlots] = {};
};

// The one game object.
extern BlockGame blockGame;

// --- Rules (block_game.cpp)

// The slot whose block lies under the slider's centre line, or -1 for none.
int SlotUnderSlider();
// The target of the current level; 0 for levels past the target table.
int LevelTarget();
// Judges a press of a colour button (1..4) against the block under the slider.
void PressColour(int colour);
// A new game from the menu: level 1, round 1, score 0, a fresh pattern.
void StartGame();
// The level-end dialog's yes: the next level after a pass, the same one after
// a failure, from round 1 with score 0.
void PlayOnAfterLevelEnd();

// --- Patterns (patterns.cpp)

// Deals a new pattern of blocks for the level and shows it.
void SetupPattern(int level);
// Gives a slot a colour and the matching picture.
void SetBlockColour(int slot, int colour);

// --- Touch (touch_input.cpp)

// The callback of the full-screen touch region.
int GameTouch(int id, int event, int x, int y);

// --- Screens (screens.cpp)

void MenuFrame();
void GameFrame();

// --- Set-up (setup.cpp)

// Everything AppInit does: a fresh game object, the random seed, then the
// pictures, views, orientation, touch region, font and texts in their order.
void InitGame();

} // namespace tintfall
