#include "png_encode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace artgen {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels, int width, int height, int channels, int compression) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png)) != 0) {
        // An encoder failure means the tool itself is broken: the build must stop.
        std::fprintf(stderr, "artgen: PNG encoding failed\n");
        std::exit(1);
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    // No time stamp or other varying chunk is written, and the compression
    // settings are fixed, so the bytes depend on the pixels alone.
    png_set_compression_level(png, compression);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) png_write_row(png, pixels.data() + stride * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

std::vector<uint8_t> EncodePngRgb(const std::vector<uint8_t>& rgb, int width, int height, int compression) {
    return Encode(rgb, width, height, 3, compression);
}

std::vector<uint8_t> EncodePngRgba(const std::vector<uint8_t>& rgba, int width, int height, int compression) {
    return Encode(rgba, width, height, 4, compression);
}

} // namespace artgen
