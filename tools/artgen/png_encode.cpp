#include "png_encode.h"

#include "core/png_writer.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {
namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels, int width, int height, corvella::PngPixels layout,
                            int channels) {
    // The smallest files: the art is encoded once, at build time.
    std::vector<uint8_t> out =
        corvella::EncodePng(pixels.data(), width, height, width * channels, layout, /*compression=*/9);
    if (out.empty()) {
        // An encoder failure means the tool itself is broken: the build must stop.
        std::fprintf(stderr, "artgen: PNG encoding failed\n");
        std::exit(1);
    }
    return out;
}

} // namespace

std::vector<uint8_t> EncodePngRgb(const std::vector<uint8_t>& rgb, int width, int height) {
    return Encode(rgb, width, height, corvella::PngPixels::Rgb, 3);
}

std::vector<uint8_t> EncodePngRgba(const std::vector<uint8_t>& rgba, int width, int height) {
    return Encode(rgba, width, height, corvella::PngPixels::Rgba, 4);
}

} // namespace artgen
