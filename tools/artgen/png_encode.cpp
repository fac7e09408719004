/*
 * Turns raw RGB or RGBA pixels into PNG bytes in memory, with both public functions going through
 * one helper that ends the program on failure, so callers need no error check.
 */
#include "png_encode.h"

#include "core/png_writer.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {
namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels, int width, int height,
                            corvella::PngPixels layout, int channels, int compression) {
    // Rows have no padding, so a 120-pixel RGBA row is 480 bytes; pixels must hold height such
    // rows, since its size isn't passed on.
    std::vector<uint8_t> out =
        corvella::EncodePng(pixels.data(), width, height, width * channels, layout, compression);
    if (out.empty()) {
        // An encoder failure means the tool itself is broken: the build must stop.
        std::fprintf(stderr, "artgen: PNG encoding failed\n");
        std::exit(1);
    }
    return out;
}

} // namespace

std::vector<uint8_t> EncodePngRgb(const std::vector<uint8_t>& rgb, int width, int height, int compression) {
    return Encode(rgb, width, height, corvella::PngPixels::Rgb, 3, compression);
}

std::vector<uint8_t> EncodePngRgba(const std::vector<uint8_t>& rgba, int width, int height, int compression) {
    return Encode(rgba, width, height, corvella::PngPixels::Rgba, 4, compression);
}

} // namespace artgen
