// Star catch, step 1: a picture on the screen.
#include "corvella.h"

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0); // the whole 320 x 480 screen
    ViewAddFile("Picture.png", 112, 192);
}

void AppFrame() {}
void AppShutdown() {}
