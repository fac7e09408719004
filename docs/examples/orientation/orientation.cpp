// Orientation: a game allows portrait, landscape or both; the rotate button
// beside the screen turns the device, and the callback hears of each switch.
#include "corvella.h"

static int label = 0;
static int sky = 0;

// The screen is 480 x 320 in landscape: the sky is stretched to fill it.
static int OnTurn(int orientation) {
    if (orientation == 2)
        ViewSetSize(sky, 480, 320);
    else
        ViewSetSize(sky, 320, 480);
    TextWinSetText(label, orientation == 2 ? "landscape" : "portrait");
    DebugPrint("now %s\n", orientation == 2 ? "landscape" : "portrait");
    return 0;
}

void AppInit() {
    sky = ViewAddFile("Backdrop.png", 0, 0);
    label = TextWinAdd(20, 20, "portrait", 0);
    AutoRotateInit(3, OnTurn); // both; 1 or 2 would switch at once
    OrientationSetLandscape();
}

void AppFrame() {}
void AppShutdown() {}
