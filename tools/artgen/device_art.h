// The device pictures ("skins") that the simulator window shows, with the
// window outlines derived from them.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// A rectangle of window pixels; right and bottom are excluded.
struct PixelRect {
    int left, top, right, bottom;
};

struct SkinArt {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;       // the final picture, RGB rows
    std::vector<uint8_t> png;       // the same, encoded
    std::vector<PixelRect> outline; // the device's opaque rows, top down
    PixelRect bounds{};             // the outline's bounding rectangle
};

SkinArt DrawSkin(bool tablet, bool landscape);

} // namespace artgen
