// TGA decoding: uncompressed and run-length files, colour-mapped (8-bit
// indices), true colour (16, 24, 32 bits) and grey (8 bits), stored bottom
// row first or top row first. True colour becomes a 24-bit picture (32-bit
// files with alpha bits also get an alpha plane); colour-mapped and grey
// files become 8-bit palette pictures.
#include "picture_decoders.h"

#include <cstring>

namespace corvella {
namespace {

constexpr size_t kHeaderSize = 18;

int Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// Expands a 16-bit 5-5-5 pixel (the top bit is an attribute) to blue, green, red.
void Expand555(int v, uint8_t* bgr) {
    int b = v & 31, g = (v >> 5) & 31, r = (v >> 10) & 31;
    bgr[0] = static_cast<uint8_t>((b << 3) | (b >> 2));
    bgr[1] = static_cast<uint8_t>((g << 3) | (g >> 2));
    bgr[2] = static_cast<uint8_t>((r << 3) | (r >> 2));
}

// Reads width*height pixels of `size` bytes each into out, undoing the
// run-length packets when rle is set. False when the data ends early.
bool ReadPixels(const uint8_t* data, size_t length, size_t pos, bool rle, int pixelBytes, size_t count,
                uint8_t* out) {
    size_t total = count * pixelBytes;
    if (!rle) {
        if (length - pos < total) return false;
        std::memcpy(out, data + pos, total);
        return true;
    }
    size_t done = 0;
    while (done < count) {
        if (pos >= length) return false;
        int header = data[pos++];
        size_t n = static_cast<size_t>(header & 0x7F) + 1;
        // A packet may run past the end of a row, but not past the picture.
        if (n > count - done) n = count - done;
        uint8_t* dst = out + done * pixelBytes;
        if (header & 0x80) {
            if (length - pos < static_cast<size_t>(pixelBytes)) return false;
            for (size_t i = 0; i < n; ++i)
                std::memcpy(dst + i * pixelBytes, data + pos, pixelBytes);
            pos += pixelBytes;
        } else {
            size_t bytes = n * pixelBytes;
            if (length - pos < bytes) return false;
            std::memcpy(dst, data + pos, bytes);
            pos += bytes;
        }
        done += n;
    }
    return true;
}

} // namespace

bool DecodeTga(const uint8_t* data, size_t size, Picture* out) {
    if (size < kHeaderSize) return false;
    const int idLength = data[0];
    const int mapType = data[1];
    const int imageType = data[2];
    const int mapStart = Le16(data + 3);
    const int mapLength = Le16(data + 5);
    const int mapDepth = data[7];
    const int width = Le16(data + 12);
    const int height = Le16(data + 14);
    const int depth = data[16];
    const int descriptor = data[17];

    // TGA has no signature, so the header is checked strictly: content
    // recognition tries this decoder on files of any kind.
    const bool rle = imageType >= 9;
    const int kind = imageType & 7;
    if (imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && imageType != 10 &&
        imageType != 11)
        return false;
    if (mapType > 1 || (descriptor & 0xC0) != 0) return false;
    if (kind == 1 && (mapType != 1 || depth != 8 || mapLength < 1)) return false;
    if (kind == 2 && depth != 16 && depth != 15 && depth != 24 && depth != 32) return false;
    if (kind == 3 && depth != 8) return false;
    if (mapType == 1 && mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32) return false;
    if (!PictureSizeAllowed(width, height)) return false;

    size_t pos = kHeaderSize + idLength;
    const int mapEntryBytes = mapType == 1 ? (mapDepth + 7) / 8 : 0;
    const size_t mapBytes = static_cast<size_t>(mapLength) * mapEntryBytes;
    if (pos > size || size - pos < mapBytes) return false;
    const uint8_t* map = data + pos;
    pos += mapBytes;

    const int pixelBytes = (depth + 7) / 8;
    const size_t count = static_cast<size_t>(width) * height;
    // Nothing large is allocated for a file too short to hold the picture: a
    // run-length packet of at least two bytes covers at most 128 pixels.
    const size_t remaining = size - pos;
    if (!rle && remaining < count * pixelBytes) return false;
    if (rle && remaining < (count + 127) / 128 * 2) return false;
    std::vector<uint8_t> pixels(count * pixelBytes);
    if (!ReadPixels(data, size, pos, rle, pixelBytes, count, pixels.data())) return false;

    Picture pic;
    const bool trueColour = kind == 2;
    pic.allocateRows(width, height, trueColour ? 24 : 8);
    const bool alpha = depth == 32 && (descriptor & 0x0F) != 0;
    if (alpha) pic.allocateAlphaUnfilled();
    if (kind == 3) SetGreyRamp(&pic, 256);
    if (kind == 1) {
        // Indices are counted from the map's first entry; entries outside the map show black.
        for (int i = 0; i < 256; ++i)
            pic.palette[i][3] = 255;
        for (int i = 0; i < mapLength && mapStart + i < 256; ++i) {
            const uint8_t* e = map + static_cast<size_t>(i) * mapEntryBytes;
            uint8_t* p = pic.palette[mapStart + i];
            if (mapEntryBytes == 2) {
                Expand555(Le16(e), p);
            } else {
                p[0] = e[0];
                p[1] = e[1];
                p[2] = e[2];
            }
        }
        pic.paletteSize = mapStart + mapLength < 256 ? mapStart + mapLength : 256;
    }

    // Bit 5 of the descriptor puts the first row at the top; bit 4 puts the
    // first column at the right.
    const bool topFirst = (descriptor & 0x20) != 0;
    const bool rightFirst = (descriptor & 0x10) != 0;
    for (int y = 0; y < height; ++y) {
        int stored = topFirst ? height - 1 - y : y;
        uint8_t* row = pic.row(stored);
        uint8_t* a = alpha ? pic.alpha.data() + static_cast<size_t>(stored) * width : nullptr;
        const uint8_t* in = pixels.data() + static_cast<size_t>(y) * width * pixelBytes;
        for (int i = 0; i < width; ++i, in += pixelBytes) {
            int x = rightFirst ? width - 1 - i : i;
            if (!trueColour) {
                row[x] = in[0];
            } else if (pixelBytes == 2) {
                Expand555(Le16(in), row + x * 3);
            } else {
                row[x * 3 + 0] = in[0];
                row[x * 3 + 1] = in[1];
                row[x * 3 + 2] = in[2];
                if (a) a[x] = in[3];
            }
        }
    }
    *out = std::move(pic);
    return true;
}

} // namespace corvella
