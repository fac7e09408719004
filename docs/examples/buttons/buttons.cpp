// Buttons: a button shows Assets/<prefix>1.png, and <prefix>2.png while it
// is pressed; its function gets the button's value.
#include "corvella.h"

static int score = 0;
static int label = 0;

static void OnOk(int value) {
    score += value;
    char text[512];
    StrFormat(text, "Score: %d", score);
    TextWinSetText(label, text);
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    label = TextWinAdd(20, 20, "Score: 0", 0);
    ButtonAdd("Buttons/Ok", 100, 200, OnOk, 10);     // at the release over it
    ButtonAddPress("Buttons/Ok", 100, 300, OnOk, 1); // at the press

    // Misuse: pictures that are not there, and a button that is not there.
    ButtonAdd("Buttons/Missing", 0, 400, OnOk, 0);
    ButtonSetxy(30, 0, 0);
}

void AppFrame() {}
void AppShutdown() {}
