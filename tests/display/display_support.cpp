/*
 * Gives the display tests one way to read pixels, as 0xRRGGBB with the top row first, whatever the
 * storage underneath. A canvas stores its rows top first at four bytes per pixel, while a picture
 * stores them bottom first at 1, 4, 8 or 24 bits, so the picture helpers turn the row number
 * round. SameCanvas builds on the canvas reader and leaves both images on disk when they differ.
 */
#include "display_support.h"

#include "core/png_writer.h"

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>

namespace displaytest {

// set writes three of the four bytes, so the fourth stays at the 0 assigned here.
Canvas::Canvas(int w, int h, uint32_t background) : width(w), height(h), stride(w * 4) {
    pixels.assign(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set(x, y, background);
}

uint32_t Canvas::at(int x, int y) const {
    const uint8_t* p = pixels.data() + static_cast<size_t>(y) * stride + x * 4;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

void Canvas::set(int x, int y, uint32_t rgb) {
    uint8_t* p = pixels.data() + static_cast<size_t>(y) * stride + x * 4;
    p[0] = static_cast<uint8_t>(rgb);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb >> 16);
}

corvella::Picture SolidPicture(int w, int h, uint32_t rgb) {
    return MakePicture(w, h, [rgb](int, int) { return rgb; });
}

uint32_t PixelOf(const corvella::Picture& p, int u, int v) {
    const uint8_t* row = p.row(p.height - 1 - v);
    if (p.bpp == 24) return (uint32_t(row[u * 3 + 2]) << 16) | (uint32_t(row[u * 3 + 1]) << 8) | row[u * 3];
    // In 4-bit rows an even column is the high half of its byte. In 1-bit rows the leftmost pixel
    // is the top bit: u = 9 reads byte 1, bit 6.
    int index = p.bpp == 8   ? row[u]
                : p.bpp == 4 ? ((u & 1) ? row[u >> 1] & 15 : row[u >> 1] >> 4)
                             : (row[u >> 3] >> (7 - (u & 7))) & 1;
    const uint8_t* e = p.palette[index];
    return (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
}

// The plane must exist. It has one byte per pixel and no row padding, so the step is the width and
// not the stride.
uint8_t AlphaOf(const corvella::Picture& p, int u, int v) {
    return p.alpha[static_cast<size_t>(p.height - 1 - v) * p.width + u];
}

void SetAlpha(corvella::Picture* p, int u, int v, uint8_t a) {
    p->alpha[static_cast<size_t>(p->height - 1 - v) * p->width + u] = a;
}

::testing::AssertionResult SameCanvas(const Canvas& actual, const Canvas& expected, const std::string& name) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y)) {
                // The first difference in reading order ends the comparison, so the files are
                // written once per call.
                std::string base = std::string(CORVELLA_BINARY_DIR) + "/" + name;
                corvella::WritePngBgrx((base + "-actual.png").c_str(), actual.pixels.data(), actual.width,
                                       actual.height, actual.stride);
                corvella::WritePngBgrx((base + "-expected.png").c_str(), expected.pixels.data(),
                                       expected.width, expected.height, expected.stride);
                char text[160];
                std::snprintf(text, sizeof text,
                              "first difference at (%d, %d): %06X instead of %06X; see %s-*.png", x, y,
                              actual.at(x, y), expected.at(x, y), base.c_str());
                return ::testing::AssertionFailure() << text;
            }
    return ::testing::AssertionSuccess();
}

} // namespace displaytest
