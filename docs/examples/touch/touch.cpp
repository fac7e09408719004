// Touch: a region calls its function on a press (1), each move (2) and the
// release (3), with the point in screen pixels. ViewAddTouch makes a view
// with a region that follows it.
#include "corvella.h"

static int badge = 0;

// Dragging the badge: the region pressed last gets the moves and the release.
static int OnBadge(int id, int event, int x, int y) {
    DebugPrint("badge %d: event %d at %d, %d\n", id, event, x, y);
    if (event == 1 || event == 2) ViewSetxy(badge, x - 48, y - 48);
    return 0;
}

static int OnSky(int, int event, int x, int y) {
    if (event == 1) DebugPrint("sky pressed at %d, %d\n", x, y);
    return 0;
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    // The sky's region first, the badge's over it: the newest region wins.
    TouchAdd(0, 0, 320, 480, OnSky, 1);
    badge = ViewAddTouch("Picture.png", 32, 40, OnBadge, 7);

    // Misuse: a region that is not there.
    TouchSetxy(60, 0, 0);
}

void AppFrame() {}
void AppShutdown() {}
