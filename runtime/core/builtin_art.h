// The pictures built into the runtime: the device skins with their window
// outlines, and the placeholder banner pictures. The art generator draws them
// at build time into a generated source of the library.
#pragma once

namespace corvella {

// A PNG file held in the program.
struct EmbeddedPng {
    const unsigned char* bytes;
    unsigned size;
    int width, height;
};

// A rectangle of window pixels; right and bottom are excluded.
struct OutlineRect {
    int left, top, right, bottom;
};

// A window outline: the union of its rectangles, which run from the top down;
// bounds encloses them all.
struct EmbeddedOutline {
    const OutlineRect* rects;
    int count;
    OutlineRect bounds;
};

extern const EmbeddedPng kSkinPictures[2][2];     // [tablet][landscape]: 8-bit RGB, skin-sized
extern const EmbeddedOutline kSkinOutlines[2][2]; // [tablet][landscape]
extern const EmbeddedPng kBannerPictures[4];      // 320x50, 480x32, 768x66, 1024x66

} // namespace corvella
