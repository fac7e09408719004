// A first Corvella game: a badge on an evening sky that hops to the other
// side of the screen each time it is tapped, and counts the taps.
#include "corvella.h"

static int badge = 0;   // the view showing Assets/Picture.png, with its touch region
static int counter = 0; // the text window that shows the count
static int taps = 0;

// Called for every press (1), move (2) and release (3) on the badge.
static int OnBadge(int id, int event, int x, int y) {
    (void)id;
    (void)x;
    (void)y;
    if (event != 1) return 0;
    ++taps;
    // The badge hops between the left and the right half; its touch region
    // moves with it.
    ViewSetxy(badge, taps % 2 ? 192 : 32, 192);
    char text[512]; // StrFormat writes up to 511 characters and a zero
    StrFormat(text, "Taps: %d", taps);
    TextWinSetText(counter, text);
    DebugPrint("tapped %d\n", taps);
    return 0;
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    badge = ViewAddTouch("Picture.png", 32, 192, OnBadge, 1);
    counter = TextWinAdd(16, 16, "Taps: 0", 0);
}

void AppFrame() {}

void AppShutdown() { DebugPrint("goodbye after %d taps\n", taps); }
