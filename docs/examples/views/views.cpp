// Views: each shows an image at a position; later views are drawn over
// earlier ones. They can be turned, scaled, faded and hidden.
#include "corvella.h"

static int spinner = 0;

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    int big = ViewAddFile("Picture.png", 16, 40);
    ViewSetSize(big, 144, 144); // scaled up to one and a half times
    int faded = ViewAddFile("Picture.png", 190, 60);
    ViewSetAlpha(faded, 40); // 40 percent opaque
    spinner = ViewAddFile("Picture.png", 112, 260);
    int hidden = ViewAddFile("Picture.png", 0, 0);
    ViewSetVisible(hidden, 0);

    // Misuse: a turned view keeps its size, and a view that is not there.
    ViewSetRotate(big, 90);
    ViewSetSize(big, 10, 10);
    ViewSetxy(99, 0, 0);
}

// A quarter turn every 15 frames.
void AppFrame() {
    static int frame = 0;
    ++frame;
    if (frame % 15 == 0) ViewSetRotate(spinner, (frame / 15 % 4) * 90);
}

void AppShutdown() {}
