// Files: a game reads its Assets/ and writes its Documents/ through handles;
// names are relative to those folders and may not leave them.
#include "corvella.h"

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    // A counter of runs kept in Documents/runs.bin (missing the first time).
    int runs = 0;
    int f = FileOpen("runs.bin");
    if (f) {
        FileRead(f, &runs, sizeof runs);
        FileClose(f);
    }
    ++runs;
    f = FileCreate("runs.bin"); // new or emptied
    FileWrite(f, &runs, sizeof runs);
    FileClose(f);

    // Assets are read only: the first bytes of the picture say what it is.
    char magic[5] = {};
    int a = FileOpenAsset("Picture.png");
    FileSeek(a, 1);
    FileRead(a, magic, 3);
    FileClose(a);

    char line[512];
    StrFormat(line, "run %d; Picture.png is a %s file", runs, magic);
    TextWinAdd(20, 20, line, 0);

    // Misuse: a name that leaves its folder is refused with 0, and a null
    // buffer is one line.
    DebugPrint("FileOpen(\"../secret\") = %d\n", FileOpen("../secret"));
    FileSave("saved.bin", nullptr, 4);
}

void AppFrame() {}
void AppShutdown() {}
