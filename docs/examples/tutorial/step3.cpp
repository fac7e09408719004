// Star catch, step 3: tapping the badge scores and makes it hop.
#include "corvella.h"

static int score = 0;
static int scoreText = 0;
static int badge = 0;

static void ShowScore() {
    char text[512];
    StrFormat(text, "Score: %d", score);
    TextWinSetText(scoreText, text);
}

static void NewRound(int) {
    score = 0;
    ShowScore();
}

// The badge's region follows its view, so the hop moves both.
static int OnBadge(int, int event, int, int) {
    if (event != 1) return 0; // presses only
    ++score;
    ShowScore();
    ViewSetxy(badge, RandomGet(320 - 96), 48 + RandomGet(480 - 96 - 48 - 64));
    return 0;
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    badge = ViewAddTouch("Picture.png", 112, 192, OnBadge, 1);
    scoreText = TextWinAdd(16, 16, "", 0);
    ButtonAdd("Buttons/Ok", 100, 420, NewRound, 0);
    ShowScore();
}

void AppFrame() {}
void AppShutdown() {}
