// The picture type's own small operations: layout, allocation and the alpha fill.
#include "picture.h"

#include <cstring>

namespace corvella {

int PictureStride(int width, int bpp) {
    int64_t bitsPerRow = static_cast<int64_t>(width) * bpp;
    return static_cast<int>(((bitsPerRow + 31) / 32) * 4);
}

namespace {
// The room of the decode under way on this thread: pictures may be decoded
// ahead on a second thread while the game's own thread decodes others.
thread_local int64_t g_decodeRoom = kNoRoomLimit;
} // namespace

void PictureSetDecodeRoom(int64_t room) { g_decodeRoom = room; }

bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels && PictureKeptBytes(width, height) <= g_decodeRoom;
}

void Picture::allocate(int w, int h, int depth) {
    allocateRows(w, h, depth);
    if (!bits.empty()) std::memset(bits.data(), 0, bits.size());
}

void Picture::allocateRows(int w, int h, int depth) {
    clear();
    width = w;
    height = h;
    bpp = depth;
    stride = PictureStride(w, depth);
    bits.resize(static_cast<size_t>(stride) * h);
    const size_t used = (static_cast<size_t>(w) * depth + 7) / 8;
    if (used < static_cast<size_t>(stride))
        for (int r = 0; r < h; ++r)
            std::memset(row(r) + used, 0, static_cast<size_t>(stride) - used);
}

void Picture::clear() {
    width = height = bpp = stride = 0;
    // The vectors give their memory back: a cleared table entry keeps nothing.
    PixelBytes().swap(bits);
    PixelBytes().swap(alpha);
    std::memset(palette, 0, sizeof palette);
    paletteSize = 0;
    hasTransparent = false;
    transparent = 0;
    paletteAlpha = false;
}

void Picture::allocateAlpha(uint8_t level) { alpha.assign(static_cast<size_t>(width) * height, level); }

void Picture::allocateAlphaUnfilled() {
    PixelBytes().swap(alpha);
    alpha.resize(static_cast<size_t>(width) * height);
}

void PictureFillAlpha(Picture* p, uint8_t level) {
    if (!p || p->alpha.empty()) return;
    std::memset(p->alpha.data(), level, p->alpha.size());
}

} // namespace corvella
