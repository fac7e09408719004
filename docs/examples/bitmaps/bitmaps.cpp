// Bitmaps: a rectangle of pixels the game writes itself. Pixels are
// blue << 24 | green << 16 | red << 8 | alpha, colours premultiplied.
#include "corvella.h"

static int bitmap = 0;

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    bitmap = BitmapAdd(40, 80, 240, 240);
}

// A colour wheel that turns: every pixel is written, then shown at once.
void AppFrame() {
    static int frame = 0;
    ++frame;
    unsigned int* pixels = BitmapGetBits(bitmap);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 240; ++x) {
            unsigned int red = (x + frame * 4) & 255, green = y & 255, blue = (x + y) / 2 & 255;
            pixels[y * 240 + x] = blue << 24 | green << 16 | red << 8 | 255;
        }
    }
    // A half-transparent white frame, premultiplied by BitmapSetPixelRGBA.
    for (int i = 0; i < 240; ++i) {
        BitmapSetPixelRGBA(bitmap, i, 0, 255, 255, 255, 128);
        BitmapSetPixelRGBA(bitmap, i, 239, 255, 255, 255, 128);
    }
    BitmapUpdate(bitmap);
    if (frame == 1) {
        // Misuse: a pixel outside the bitmap and a bitmap that is not there.
        BitmapSetPixel(bitmap, 240, 0, 0);
        BitmapUpdate(7);
    }
}

void AppShutdown() {}
