// Strings: runtime strings live in 100-byte buffers (99 characters and a
// zero); the string calls cut longer text and say so.
#include "corvella.h"

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    char line[100];
    StrCopy(line, "Level ");
    StrAppend(line, "one");
    TextWinAdd(20, 20, line, 0);
    char lower[100];
    StrCopyLower(lower, "QUIET PLEASE");
    TextWinAdd(20, 50, lower, 0);
    char both[100];
    StrAppend(both, "left + ", "right");
    TextWinAdd(20, 80, both, 0);
    char formatted[512];
    StrFormat(formatted, "%d lives, %05d points", 3, 420);
    TextWinAdd(20, 110, formatted, 0);
    DebugPrint("\"%s\" has %d characters\n", line, StrLength(line));

    // Misuse: text longer than a runtime string is cut at 99 characters.
    char cut[100];
    StrCopy(cut, "This sentence goes on and on, much longer than any runtime string may be, "
                 "so the copy is cut short at the end.");
    TextWinAdd(20, 140, cut, 0);
}

void AppFrame() {}
void AppShutdown() {}
