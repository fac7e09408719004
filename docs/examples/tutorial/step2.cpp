// Star catch, step 2: a button that starts a new round.
#include "corvella.h"

static int score = 0;
static int scoreText = 0;

static void ShowScore() {
    char text[512]; // StrFormat writes up to 511 characters and a zero
    StrFormat(text, "Score: %d", score);
    TextWinSetText(scoreText, text);
}

static void NewRound(int) {
    score = 0;
    ShowScore();
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    ViewAddFile("Picture.png", 112, 192);
    scoreText = TextWinAdd(16, 16, "", 0);
    ButtonAdd("Buttons/Ok", 100, 420, NewRound, 0);
    ShowScore();
}

void AppFrame() {}
void AppShutdown() {}
