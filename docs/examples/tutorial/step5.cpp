// Star catch, step 5: the best score is kept in Documents/best.bin.
#include "corvella.h"

static int score = 0;
static int best = 0;
static int scoreText = 0;
static int badge = 0;
static int click = 0;

static void ShowScore() {
    char text[512];
    StrFormat(text, "Score: %d   Best: %d", score, best);
    TextWinSetText(scoreText, text);
}

// FileCreate empties the file or makes it; the four bytes are the score.
static void SaveBest() {
    int f = FileCreate("best.bin");
    FileWrite(f, &best, sizeof best);
    FileClose(f);
}

static void LoadBest() {
    int f = FileOpen("best.bin"); // 0 the first time: there is no file yet
    if (f && FileRead(f, &best, sizeof best) != sizeof best) best = 0;
    FileClose(f);
}

static void NewRound(int) {
    score = 0;
    ShowScore();
}

static int OnBadge(int, int event, int, int) {
    if (event != 1) return 0;
    ++score;
    SoundPlay(click);
    if (score > best) {
        best = score;
        SaveBest();
    }
    ShowScore();
    ViewSetxy(badge, RandomGet(320 - 96), 48 + RandomGet(480 - 96 - 48 - 64));
    return 0;
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    badge = ViewAddTouch("Picture.png", 112, 192, OnBadge, 1);
    scoreText = TextWinAdd(16, 16, "", 0);
    ButtonAdd("Buttons/Ok", 100, 420, NewRound, 0);
    click = SoundAdd("Sounds/click.snd");
    LoadBest();
    ShowScore();
}

void AppFrame() {}
void AppShutdown() {}
