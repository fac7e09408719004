// Edit fields: a press gives a field the keyboard focus; typed characters go
// to it, and Enter calls the one enter function.
#include "corvella.h"

static int nameField = 0;
static int greeting = 0;

static void OnEnter() {
    char name[100], text[512];
    EditGetText(nameField, name);
    StrFormat(text, "Hello, %s!", name);
    TextWinSetText(greeting, text);
    EditSetFocus(nameField, 0);
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    TextWinAdd(20, 20, "Your name:", 0);
    nameField = EditAdd(20, 50, 280);
    EditSetLabel(nameField, "type here");
    EditSetEnterCallback(OnEnter);
    greeting = TextWinAdd(20, 120, "", 0);

    // Misuse: a field that is not there.
    EditSetText(42, "lost");
}

void AppFrame() {}
void AppShutdown() {}
