// Helpers of the display tests: tiny pictures and targets made in the test,
// encoders that write picture files with libpng and libjpeg, and a picture
// comparison that writes both pictures as PNG files when it fails.
#pragma once

#include "display/codecs/picture_load.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace displaytest {

// A 32-bit top-down target (the window's pixels) with a known background.
struct Canvas {
    int width, height, stride;
    std::vector<uint8_t> pixels;
    Canvas(int w, int h, uint32_t background = 0);
    corvella::DrawTarget target() { return {pixels.data(), width, height, stride}; }
    uint32_t at(int x, int y) const; // 0xRRGGBB
    void set(int x, int y, uint32_t rgb);
};

// A true-colour picture whose pixel (u, v), top row first, is colour(u, v).
template <typename F> corvella::Picture MakePicture(int w, int h, F colour) {
    corvella::Picture p;
    p.allocate(w, h, 24);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            uint32_t c = colour(u, v);
            uint8_t* px = p.row(h - 1 - v) + u * 3;
            px[0] = static_cast<uint8_t>(c);
            px[1] = static_cast<uint8_t>(c >> 8);
            px[2] = static_cast<uint8_t>(c >> 16);
        }
    return p;
}
corvella::Picture SolidPicture(int w, int h, uint32_t rgb);
// Pixel (u, v) of a picture, top row first, as 0xRRGGBB (palette resolved).
uint32_t PixelOf(const corvella::Picture& p, int u, int v);
uint8_t AlphaOf(const corvella::Picture& p, int u, int v);
void SetAlpha(corvella::Picture* p, int u, int v, uint8_t a);

// Compares two canvases; on a difference writes both as PNG files under the
// build folder (named after the test) and fails with the first differing pixel.
::testing::AssertionResult SameCanvas(const Canvas& actual, const Canvas& expected, const std::string& name);

// The picture-file encoders (tests/support/picture_files.h).
using picturefiles::BreakPngCrc;
using picturefiles::EncodeJpeg;
using picturefiles::EncodePng;
using picturefiles::EncodeRgbPng;
using picturefiles::PngRecipe;

} // namespace displaytest
