// Diagnostics: DebugPrint lines and the runtime's own messages share one
// channel (standard error, and the file of --log).
#include "corvella.h"

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    DebugPrint("started with %d views\n", 1);
    char text[512];
    int n = StrFormat(text, "%s, %d", "formatted", 42);
    DebugPrint("StrFormat wrote %d characters: %s\n", n, text);
    // Misuse is never fatal: one line "Name - problem", a neutral result.
    ViewSetxy(77, 0, 0);
    ImageGetHeight(-1);
    // A few of the runtime's lines end without a line end: the next line
    // runs on after them, in the log as on the terminal.
    DrawMoveTo(42, 0, 0);
    DrawMoveTo(42, 0, 0);
    DebugPrint("\n");
}

void AppFrame() {}
void AppShutdown() {}
