// Pictures: decoded images and the pixel rules for drawing and turning them.
// The image store, the views, the skin and the bitmaps all work on this type.
#pragma once

#include "pixel_store.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace corvella {

// A decoded image. Rows are stored bottom row first, each padded to a
// multiple of 4 bytes. True-colour pictures hold blue, green, red bytes at
// 24 bits per pixel; grey and palette pictures hold palette indices at 1, 4
// or 8 bits per pixel (most significant bits first within a byte).
struct Picture {
    int width = 0, height = 0;
    int bpp = 0;                  // 1, 4, 8 (palette) or 24
    int stride = 0;               // bytes per stored row, a multiple of 4
    PixelBytes bits;              // stored rows, bottom row first
    PixelBytes alpha;             // width*height opacities bottom row first, or empty
    uint8_t palette[256][4] = {}; // blue, green, red, opacity
    int paletteSize = 0;
    bool hasTransparent = false;
    uint32_t transparent = 0; // palette index, or 0xRRGGBB for 24-bit
    bool paletteAlpha = false;
    bool empty() const { return width <= 0 || height <= 0 || bits.empty(); }

    // Sets the size and depth and allocates zeroed rows; no alpha plane.
    void allocate(int w, int h, int depth);
    // The same for a decoder that writes every pixel of every row itself:
    // only the padding after each row's pixels is zeroed, so the picture's
    // bytes are the same as with allocate() once the rows are written.
    void allocateRows(int w, int h, int depth);
    // Forgets the pixels, the alpha plane, the palette and the transparency.
    void clear();
    // Gives this picture an alpha plane of width*height bytes of `level`.
    void allocateAlpha(uint8_t level);
    // An alpha plane whose every byte the caller writes.
    void allocateAlphaUnfilled();
    uint8_t* row(int storedRow) { return bits.data() + static_cast<size_t>(storedRow) * stride; }
    const uint8_t* row(int storedRow) const { return bits.data() + static_cast<size_t>(storedRow) * stride; }
};

// Bytes per stored row for a width and depth: padded to a multiple of 4.
int PictureStride(int width, int bpp);

// The largest picture any decoder accepts: each side at most kMaxSide and at
// most kMaxPixels pixels in all, so that a damaged header claiming a huge
// picture fails before anything large is allocated.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;
bool PictureSizeAllowed(int64_t width, int64_t height);
// The room PictureSizeAllowed holds the decode under way on the calling
// thread to; PictureDecode sets it for each decode and takes the limit away
// again.
void PictureSetDecodeRoom(int64_t room);

// The most a decoded picture of this size keeps: 3 bytes a pixel for the
// pixels and 1 for an alpha plane. A decode given a room refuses a picture
// whose kept bytes would not fit in it, before anything large is allocated.
constexpr int64_t kNoRoomLimit = INT64_MAX;
inline int64_t PictureKeptBytes(int64_t width, int64_t height) { return width * height * 4; }
// The bytes a picture holds now.
inline int64_t PictureBytes(const Picture& p) { return static_cast<int64_t>(p.bits.size() + p.alpha.size()); }
// The bytes the copy of p turned by degrees will hold (an upper bound).
int64_t PictureTurnedBytes(const Picture& p, int degrees);

// A 32-bit top-down target in the window's own pixels: blue, green, red and
// a spare byte kept 0, rows of `stride` bytes. Every drawing primitive draws
// into such targets; pictures keep their 24-bit rows.
struct DrawTarget {
    uint8_t* bits;
    int width, height, stride;
};
struct ClipRect {
    int left, top, right, bottom;
}; // right and bottom excluded
// Draws p with its top-left corner at (x, y), scaled to width x height (a
// negative value stands for the picture's own), inside clip cut to the target
// (null clip: the whole target).
void PictureDraw(const Picture& p, const DrawTarget& t, int x, int y, int width, int height,
                 const ClipRect* clip);
// Whether PictureDraw with the same arguments writes every pixel of a
// non-empty rectangle whatever the target held (p has no opacities and no
// transparent colour); the rectangle, the draw's paint box, goes to box.
bool PictureCovers(const Picture& p, const DrawTarget& t, int x, int y, int width, int height,
                   const ClipRect* clip, ClipRect* box);
// Turns src clockwise by `degrees` into out. False for an empty source (out untouched).
bool PictureRotate(const Picture& src, int degrees, Picture* out);
// Sets every byte of the alpha plane to level; no alpha plane, no change.
void PictureFillAlpha(Picture* p, uint8_t level);

} // namespace corvella
