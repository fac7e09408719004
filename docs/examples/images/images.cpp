// Images: pictures from Assets/ are loaded once per name and shown by views.
#include "corvella.h"

void AppInit() {
    int sky = ImageAdd("Backdrop.png");
    int badge = ImageAdd("Picture.png");
    ViewAdd(sky, 0, 0);
    // The badge centred on the screen, from its own size.
    ViewAdd(badge, (320 - ImageGetWidth(badge)) / 2, (480 - ImageGetHeight(badge)) / 2);
    DebugPrint("badge is image %d, %d x %d\n", badge, ImageGetWidth(badge), ImageGetHeight(badge));
    // The same name again is the same handle; nothing is read twice.
    DebugPrint("loaded again: image %d\n", ImageAdd("Picture.png"));

    // Misuse: a missing file gives image 0, the built-in red square.
    int missing = ImageAdd("Nowhere.png");
    ViewAdd(missing, 10, 10);
    ImageGetWidth(42);
}

void AppFrame() {}
void AppShutdown() {}
