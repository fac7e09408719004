// PNG decoding with libpng. True-colour types become 24-bit pictures (with an
// alpha plane for RGBA); grey and palette types stay palette pictures at 1, 4
// or 8 bits per pixel; grey with alpha becomes 8 bits with an alpha plane.
#include "picture_decoders.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace corvella {
namespace {

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->pos) png_error(png, "data ends early");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// libpng reports a fatal error here; it never returns but jumps back to the
// setjmp in DecodePng. Warnings are not shown: a picture either loads or not.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Packs one byte per pixel into 1 or 4 bits per pixel, most significant first.
void PackIndices(const uint8_t* in, int width, int bpp, uint8_t* out) {
    if (bpp == 8) {
        std::memcpy(out, in, static_cast<size_t>(width));
    } else if (bpp == 4) {
        for (int x = 0; x < width; ++x) {
            if (x & 1)
                out[x >> 1] |= in[x] & 0x0F;
            else
                out[x >> 1] = static_cast<uint8_t>(in[x] << 4);
        }
    } else {
        for (int x = 0; x < width; ++x) {
            if ((x & 7) == 0) out[x >> 3] = 0;
            if (in[x] & 1) out[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    }
}

// The body of the decode. Everything that lives beyond a libpng error is
// owned by the caller, so a jump out of here leaks nothing; this function
// itself holds nothing that needs destroying.
bool ReadPng(png_structp png, png_infop info, Picture* pic, std::vector<png_bytep>* rows,
             std::vector<uint8_t>* scratch) {
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    if (!PictureSizeAllowed(w, h)) return false;
    const int width = static_cast<int>(w), height = static_cast<int>(h);

    // The transparency chunk is read before any transform can turn it into
    // an alpha channel; only strip_16, packing and bgr are used below.
    png_bytep transAlpha = nullptr;
    int numTrans = 0;
    png_color_16p transColor = nullptr;
    bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) &&
                   png_get_tRNS(png, info, &transAlpha, &numTrans, &transColor) != 0;

    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<size_t>(width) * channels) return false;

    int bpp = 8;
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA: bpp = 24; break;
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE: bpp = depth == 1 ? 1 : depth <= 4 ? 4 : 8; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: bpp = 8; break;
    default: return false;
    }
    // Every pixel of every row is written below (an interlaced picture's
    // passes together cover each pixel once), or the picture is refused.
    pic->allocateRows(width, height, bpp);
    const bool withAlpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA || colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (withAlpha) pic->allocateAlphaUnfilled();

    // RGB and 8-bit indices are read straight into the stored rows, bottom
    // row first. Other layouts are read into a scratch row and split into
    // colour and alpha or packed; an interlaced one needs the whole image
    // in scratch first, as each pass touches every row.
    const bool direct = (colorType == PNG_COLOR_TYPE_RGB) || (bpp == 8 && channels == 1);
    auto storeRow = [&](const uint8_t* in, int y) {
        const int stored = height - 1 - y;
        uint8_t* out = pic->row(stored);
        if (!withAlpha) {
            PackIndices(in, width, bpp, out);
            return;
        }
        uint8_t* a = pic->alpha.data() + static_cast<size_t>(stored) * width;
        if (channels == 4) {
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                a[x] = in[3];
            }
        } else {
            for (int x = 0; x < width; ++x, in += 2) {
                out[x] = in[0];
                a[x] = in[1];
            }
        }
    };
    if (direct) {
        rows->resize(height);
        for (int y = 0; y < height; ++y)
            (*rows)[y] = pic->row(height - 1 - y);
        png_read_image(png, rows->data());
    } else if (interlace == PNG_INTERLACE_NONE) {
        scratch->resize(rowBytes);
        for (int y = 0; y < height; ++y) {
            png_read_row(png, scratch->data(), nullptr);
            storeRow(scratch->data(), y);
        }
    } else {
        scratch->resize(rowBytes * height);
        rows->resize(height);
        for (int y = 0; y < height; ++y)
            (*rows)[y] = scratch->data() + rowBytes * y;
        png_read_image(png, rows->data());
        for (int y = 0; y < height; ++y)
            storeRow((*rows)[y], y);
    }

    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp plte = nullptr;
        int numPalette = 0;
        if (!png_get_PLTE(png, info, &plte, &numPalette) || numPalette < 1) return false;
        if (numPalette > 256) numPalette = 256;
        // Indices past the palette show black, fully opaque.
        for (int i = 0; i < 256; ++i)
            pic->palette[i][3] = 255;
        for (int i = 0; i < numPalette; ++i) {
            pic->palette[i][0] = plte[i].blue;
            pic->palette[i][1] = plte[i].green;
            pic->palette[i][2] = plte[i].red;
        }
        pic->paletteSize = numPalette;
        if (hasTrns && transAlpha && numTrans > 0) {
            if (numTrans == 1 && transAlpha[0] == 0) {
                // The usual way to write one transparent colour: entry 0 invisible.
                pic->hasTransparent = true;
                pic->transparent = 0;
            } else if (numTrans > 1 || transAlpha[0] != 255) {
                int n = numTrans < 256 ? numTrans : 256;
                for (int i = 0; i < n; ++i)
                    pic->palette[i][3] = transAlpha[i];
                pic->paletteAlpha = true;
            }
        }
    } else if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        SetGreyRamp(pic, colorType == PNG_COLOR_TYPE_GRAY && depth < 8 ? 1 << depth : 256);
        if (colorType == PNG_COLOR_TYPE_GRAY && hasTrns && transColor) {
            pic->hasTransparent = true;
            pic->transparent = depth == 16 ? transColor->gray >> 8 : transColor->gray & 0xFF;
        }
    } else if (colorType == PNG_COLOR_TYPE_RGB && hasTrns && transColor) {
        int shift = depth == 16 ? 8 : 0;
        pic->hasTransparent = true;
        pic->transparent = (static_cast<uint32_t>((transColor->red >> shift) & 0xFF) << 16) |
                           (static_cast<uint32_t>((transColor->green >> shift) & 0xFF) << 8) |
                           ((transColor->blue >> shift) & 0xFF);
    }
    return true;
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, Picture* out) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    PngSource source{data, size, 0};
    Picture pic;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> scratch;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadBytes);
        png_set_user_limits(png, kMaxSide, kMaxSide);
        png_set_chunk_malloc_max(png, 8u * 1024 * 1024);
        ok = ReadPng(png, info, &pic, &rows, &scratch);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return false;
    *out = std::move(pic);
    return true;
}

} // namespace corvella
