// The game's one-time set-up. Pictures are loaded and views created in a fixed
// order, which is also the order in which the views are drawn: the field at
// the back, the menu overlay and the level-end buttons at the front, and the
// texts, created last, over everything.
#include "block_game.h"

#include "corvella.h"

#include <ctime>

namespace tintfall {

namespace {

// Paths under Assets/, in the order of the Picture enumeration.
constexpr const char* kPicturePaths[kPictureCount] = {
    "Images/Background.jpg",
    "Images/EmptyBlock.png",
    "Images/GameButtonRed1.png",
    "Images/GameButtonRed2.png",
    "Images/GameButtonYellow1.png",
    "Images/GameButtonYellow2.png",
    "Images/GameButtonGreen1.png",
    "Images/GameButtonGreen2.png",
    "Images/GameButtonPurple1.png",
    "Images/GameButtonPurple2.png",
    "Images/GameBar.png",
    "Images/BlockRed.png",
    "Images/BlockYellow.png",
    "Images/BlockGreen.png",
    "Images/BlockPurple.png",
    "Images/Slider.png",
    "Images/topGUI.png",
    "Images/yes.png",
    "Images/no.png",
    "Images/menuButtonOptions2.png",
    "Images/MenuScreen.png",
    "Images/menuButtonStart.png",
    "Images/menuButtonStart2.png",
    "Images/menuButtonOptions.png",
    "Images/exit.png",
    "Images/end Lvl Screen.png",
    "Images/quit.png",
    // Loaded after the others, so the handles above keep their order.
    "Images/quit question.png",
};

// The landscape screen, which the one touch region covers whole.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 320;

// The text font: Verdana, regular, 18 pixels, yellow.
constexpr int kTextSize = 18;
constexpr int kTextColour = 0xFFFF00;

struct TextPlacement {
    int x, y;
    const char* initial;
};

// Texts 1 to 20, in creation order. A text's initial string only matters
// until the first game frame rewrites it.
constexpr int FlyX(int slot) { return kScoreTextHomeX + kSlotPitch * slot; }
constexpr TextPlacement kTextPlacements[kTextCount + 1] = {
    {0, 0, ""},                      // texts are numbered from 1
    {62, 1, "one"},                  // 1 score/target
    {200, 1, "two"},                 // 2 multiplier
    {0, 1, "Score:"},                // 3
    {240, 1, "Level:"},              // 4
    {310, 1, "99"},                  // 5 level
    {340, 1, "Round:"},              // 6
    {410, 1, "99"},                  // 7 round
    {FlyX(0), kScoreTextHomeY, " "}, // 8..15 the flying score texts of slots 0..7
    {FlyX(1), kScoreTextHomeY, " "},
    {FlyX(2), kScoreTextHomeY, " "},
    {FlyX(3), kScoreTextHomeY, " "},
    {FlyX(4), kScoreTextHomeY, " "},
    {FlyX(5), kScoreTextHomeY, " "},
    {FlyX(6), kScoreTextHomeY, " "},
    {FlyX(7), kScoreTextHomeY, " "},
    {145, 125, "Your Score   :"}, // 16
    {280, 125, "999999"},         // 17 score
    {145, 155, "Target Score:"},  // 18
    {280, 155, "999999"},         // 19 target
    {205, 220, "Continue?"},      // 20 the question
};

void LoadPictures() {
    for (int i = 0; i < kPictureCount; ++i)
        blockGame.pictures[i] = ImageAdd(kPicturePaths[i]);
}

void CreateViews() {
    BlockGame& g = blockGame;
    BlockGameViews& v = g.views;
    const int* pic = g.pictures;
    v.field = ViewAdd(pic[kPicBackground], 0, -100);
    const int buttonPictures[kColours] = {kPicButtonRed1, kPicButtonYellow1, kPicButtonGreen1,
                                          kPicButtonPurple1};
    for (int i = 0; i < kColours; ++i)
        v.colourButtons[i] = ViewAdd(pic[buttonPictures[i]], 120 * i, 265);
    v.bar = ViewAdd(pic[kPicGameBar], 27, 120);
    for (int slot = 0; slot < kSlots; ++slot)
        v.blocks[slot] = ViewAdd(pic[kPicEmptyBlock], kSlotLeft + kSlotPitch * slot, kBlockY);
    v.slider = ViewAdd(pic[kPicSlider], kSliderGameStartX, 117);
    v.hud = ViewAdd(pic[kPicTopGui], 0, 0);
    v.panel = ViewAdd(pic[kPicEndLevel], 0, 0);
    v.exit = ViewAdd(pic[kPicExit], 457, 3);
    v.quitYes = ViewAdd(pic[kPicYes], 75, 250);
    v.quitNo = ViewAdd(pic[kPicNo], 325, 250);
    v.menu = ViewAdd(pic[kPicMenuScreen], 0, 0);
    v.start = ViewAdd(pic[kPicMenuStart], 50, 200);
    v.options = ViewAdd(pic[kPicMenuOptions], 300, 200);
    v.endYes = ViewAdd(pic[kPicYes], 75, 250);
    v.endQuit = ViewAdd(pic[kPicQuit], 325, 250);
    // The question's words over the panel, made last so the views above keep
    // their handles and drawing order.
    v.quitQuestion = ViewAdd(pic[kPicQuitQuestion], 110, 134);
    ViewSetVisible(v.quitQuestion, 0);
}

void CreateTexts() {
    BlockGame& g = blockGame;
    g.font = FontAdd("Verdana", "Regular", kTextSize, kTextColour);
    for (int n = 1; n <= kTextCount; ++n) {
        const TextPlacement& t = kTextPlacements[n];
        g.texts[n] = TextAdd(t.x, t.y, t.initial, g.font);
    }
}

} // namespace

void InitGame() {
    // A program started again in the same process (as the tests do) begins
    // from the same state as a fresh one.
    blockGame = BlockGame{};
    RandomSetSeed(static_cast<unsigned int>(std::time(nullptr)));
    LoadPictures();
    CreateViews();
    LandscapeInit();
    TouchAdd(0, 0, kScreenWidth, kScreenHeight, GameTouch, 0);
    CreateTexts();
    // The slots' colours, one line each as "1:0" .. "8:0"; all empty until
    // the first game deals a pattern.
    for (int slot = 0; slot < kSlots; ++slot)
        DebugPrint("%d:%d", slot + 1, blockGame.blockColour[slot]);
}

} // namespace tintfall
