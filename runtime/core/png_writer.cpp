/*
 * Turns rows of pixels into a complete PNG held in memory, using libpng. EncodePng checks the
 * input and owns the output and the row buffer; EncodeInto drives libpng, which hands its bytes
 * piece by piece to AppendBytes.
 */
#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace corvella {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// A null flush function would select libpng's default, which treats the io pointer as a FILE*;
// here it is a vector.
void NoFlush(png_structp) {}

// libpng reports errors by jumping back into this function; the row buffer
// and the output live in the caller, so the jump leaks nothing.
bool EncodeInto(std::vector<uint8_t>* out, std::vector<uint8_t>* row, const uint8_t* pixels, int width,
                int height, int stride, PngPixels layout, int compression) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // setjmp gives 0 on the first pass; an error in any libpng call below returns here with
    // another value, which skips the block and leaves ok false.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, out, AppendBytes, NoFlush);
        png_set_compression_level(png, compression);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     layout == PngPixels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = pixels + static_cast<size_t>(y) * stride;
            if (layout == PngPixels::Bgr || layout == PngPixels::Bgrx) {
                // Pictures and the screen buffers keep blue first; PNG wants
                // red first, and no spare byte.
                const int step = layout == PngPixels::Bgrx ? 4 : 3;
                // With Bgrx, pixel 2 is read from src[8..10] and lands reversed in row[6..8];
                // src[11] is passed over.
                for (int x = 0; x < width; ++x) {
                    (*row)[x * 3 + 0] = src[x * step + 2];
                    (*row)[x * 3 + 1] = src[x * step + 1];
                    (*row)[x * 3 + 2] = src[x * step + 0];
                }
                png_write_row(png, row->data());
            } else {
                png_write_row(png, const_cast<uint8_t*>(src));
            }
        }
        png_write_end(png, info);
        ok = true;
    }
    // Reached after success and error alike; libpng accepts a null png or info here.
    png_destroy_write_struct(&png, &info);
    return ok;
}

} // namespace

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int stride, PngPixels layout,
                               int compression) {
    std::vector<uint8_t> out;
    if (!pixels || width <= 0 || height <= 0) return out;
    const bool reordered = layout == PngPixels::Bgr || layout == PngPixels::Bgrx;
    std::vector<uint8_t> row(reordered ? static_cast<size_t>(width) * 3 : 0);
    // A failure midway leaves the first part of a PNG in out, so it is emptied: callers take empty
    // as failure.
    if (!EncodeInto(&out, &row, pixels, width, height, stride, layout, compression)) out.clear();
    return out;
}

} // namespace corvella
