// Timers: a timer calls its function once per frame, before AppFrame, with
// its value, until it is deleted.
#include "corvella.h"

static int badge = 0;
static int mover = 0;
static int x = 0;

static void Move(int step) {
    x += step;
    ViewSetxy(badge, x, 192);
    // Deleted for good once the badge reaches the right half.
    if (x >= 200) {
        TimerDelete(mover);
        DebugPrint("stopped at x %d\n", x);
    }
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    badge = ViewAddFile("Picture.png", 0, 192);
    mover = TimerAdd(Move, 8);

    // Misuse: a timer without a function.
    TimerAdd(nullptr, 0);
}

void AppFrame() {}
void AppShutdown() {}
