// The two screens' frames. The menu is an overlay over the game views, which
// are never hidden; each frame shows and hides what its screen needs, moves
// the slider and the flying score texts, and ends rounds and levels.
#include "block_game.h"

#include "corvella.h"

#include <cstdio>

namespace tintfall {

namespace {

// Where a flying score text heads: the score display in the top bar. It
// stops once it is closer than this on both axes.
constexpr int kFlyTargetX = 62;
constexpr int kFlyTargetY = -5;
constexpr int kFlyArrival = 15;
// Each frame a flying text covers a ninth of the remaining distance.
constexpr int kFlyDivisor = 9;

int Text(int number) { return blockGame.texts[number]; }

void ShowTexts(int first, int last, int visible) {
    for (int n = first; n <= last; ++n)
        TextSetVisible(Text(n), visible);
}

void SetTextNumber(int number, const char* format, int value) {
    char line[100];
    std::snprintf(line, sizeof line, format, value);
    TextSetText(Text(number), line);
}

bool AnySlotMissed() {
    for (int state : blockGame.blockState)
        if (state == kMissed) return true;
    return false;
}

int SliderX() { return ViewGetx(blockGame.views.slider); }

void MoveSliderTo(int x) { ViewSetxy(blockGame.views.slider, x, ViewGety(blockGame.views.slider)); }

void ShowColourButtons() {
    static constexpr int kNormal[kColours] = {kPicButtonRed1, kPicButtonYellow1, kPicButtonGreen1,
                                              kPicButtonPurple1};
    static constexpr int kPressed[kColours] = {kPicButtonRed2, kPicButtonYellow2, kPicButtonGreen2,
                                               kPicButtonPurple2};
    BlockGame& g = blockGame;
    for (int i = 0; i < kColours; ++i)
        ViewSetImage(g.views.colourButtons[i], g.pictures[g.buttonPressed[i] ? kPressed[i] : kNormal[i]]);
}

// A live block that the slider has passed is missed.
void MarkMissedBlocks() {
    BlockGame& g = blockGame;
    int sliderX = SliderX();
    for (int slot = 0; slot < kSlots; ++slot) {
        int slotRight = kSlotLeft + kSlotRightOffset + kSlotPitch * slot;
        if (sliderX > slotRight && g.blockState[slot] == kLive && g.blockColour[slot] != kEmpty)
            g.blockState[slot] = kMissed;
    }
}

void UpdateTexts() {
    BlockGame& g = blockGame;
    char line[100];
    std::snprintf(line, sizeof line, "%d/%d", g.score, LevelTarget());
    TextSetText(Text(kTextScore), line);
    SetTextNumber(kTextLevel, "%d ", g.levelNumber);
    SetTextNumber(kTextRound, "%d ", g.roundNumber);
    SetTextNumber(kTextMultiplier, "%d ", g.multiplier);
    SetTextNumber(kTextYourScore, "%d ", g.score);
    SetTextNumber(kTextTarget, "%d ", LevelTarget());
    if (g.endState == kPassed) TextSetText(Text(kTextQuestion), "Continue?");
    if (g.endState == kFailed) TextSetText(Text(kTextQuestion), "Try Again?");
}

// The score texts glide from above their block towards the score display.
// They all show the current multiplier's worth, so one in flight changes its
// number when the multiplier changes.
void FlyScoreTexts() {
    BlockGame& g = blockGame;
    for (int slot = 0; slot < kSlots; ++slot) {
        int text = Text(kTextFlyingFirst + slot);
        if (g.flying[slot] == 0) {
            TextSetxy(text, kScoreTextHomeX + kSlotPitch * slot, kScoreTextHomeY);
            TextSetVisible(text, 0);
            continue;
        }
        int tx = TextGetx(text);
        int ty = TextGety(text);
        int dx = tx - kFlyTargetX;
        int dy = ty - kFlyTargetY;
        TextSetxy(text, tx - dx / kFlyDivisor, ty - dy / kFlyDivisor);
        TextSetVisible(text, 1);
        int nx = TextGetx(text) - kFlyTargetX;
        int ny = TextGety(text) - kFlyTargetY;
        if (nx > -kFlyArrival && nx < kFlyArrival && ny > -kFlyArrival && ny < kFlyArrival)
            g.flying[slot] = 0;
    }
}

// Moves the slider; at the end of a pass starts the next round, and once the
// tenth pass is over ends the level.
void PlayRound() {
    BlockGame& g = blockGame;
    if (g.roundNumber <= kRoundsPerLevel) {
        if (g.streak == 0) g.multiplier = 1;
        if (AnySlotMissed()) {
            g.multiplier = 1;
            g.streak = 0;
        }
        if (SliderX() < kSliderEndX) {
            MoveSliderTo(SliderX() + kSliderBaseSpeed + g.sliderStep);
        } else {
            if (g.roundNumber < kRoundsPerLevel) {
                g.roundNumber += 1;
                SetupPattern(g.levelNumber);
                // A round without a miss or a wrong press raises the multiplier.
                if (g.streak == 1) g.multiplier += 1;
                g.streak = 1;
            }
            MoveSliderTo(kSliderRoundStartX);
            for (int& state : g.blockState)
                state = kLive;
        }
    }
    // The level ends in the frame in which the last pass's slider first
    // passes the end, not a frame later as the earlier rounds do.
    if (g.roundNumber == kRoundsPerLevel && SliderX() > kSliderEndX - 1) {
        g.endState = g.score < LevelTarget() ? kFailed : kPassed;
        MoveSliderTo(kSliderRoundStartX);
    }
}

} // namespace

void MenuFrame() {
    BlockGame& g = blockGame;
    const BlockGameViews& v = g.views;
    ViewSetVisible(v.menu, 1);
    ViewSetVisible(v.start, 1);
    ViewSetVisible(v.options, 1);
    ShowTexts(1, kTextCount, 0);
    ViewSetVisible(v.panel, 0);
    ViewSetVisible(v.endYes, 0);
    ViewSetVisible(v.endQuit, 0);
    ViewSetVisible(v.quitQuestion, 0);

    // The game starts on the frame after the press on Start, not on release.
    if (g.startPressed == 0) {
        ViewSetImage(v.start, g.pictures[kPicMenuStart]);
    } else {
        ViewSetImage(v.start, g.pictures[kPicMenuStart2]);
        StartGame();
    }
    // Options has a pressed look but nothing behind it.
    ViewSetImage(v.options, g.pictures[g.optionsPressed == 1 ? kPicMenuOptions2 : kPicMenuOptions]);
}

void GameFrame() {
    BlockGame& g = blockGame;
    const BlockGameViews& v = g.views;
    ViewSetVisible(v.menu, 0);
    ViewSetVisible(v.start, 0);
    ViewSetVisible(v.options, 0);
    ShowTexts(kTextScore, kTextRound, 1);
    ShowTexts(kTextYourScoreLabel, kTextQuestion, g.endState != kPlaying ? 1 : 0);

    ShowColourButtons();
    MarkMissedBlocks();
    UpdateTexts();

    if (AnySlotMissed()) g.multiplier = 1;
    for (int slot = 0; slot < kSlots; ++slot)
        SetTextNumber(kTextFlyingFirst + slot, "%d", kPointsPerHit * g.multiplier);
    FlyScoreTexts();

    if (g.endState == kPlaying) {
        // The game runs on under the quit question; only the dialog is shown.
        ViewSetVisible(v.panel, g.quitAsked == 1 ? 1 : 0);
        ViewSetVisible(v.endYes, 0);
        ViewSetVisible(v.endQuit, 0);
        PlayRound();
    }
    if (g.endState != kPlaying) {
        ViewSetVisible(v.panel, 1);
        ViewSetVisible(v.endYes, 1);
        ViewSetVisible(v.endQuit, 1);
    }
    if (g.quitAsked == 1) {
        ViewSetVisible(v.panel, 1);
        ViewSetVisible(v.quitYes, 1);
        ViewSetVisible(v.quitNo, 1);
    } else {
        ViewSetVisible(v.quitYes, 0);
        ViewSetVisible(v.quitNo, 0);
    }
    // The panel asks its question only while the question is up, never over
    // the level's end.
    ViewSetVisible(v.quitQuestion, g.quitAsked == 1 && g.endState == kPlaying ? 1 : 0);
}

} // namespace tintfall
