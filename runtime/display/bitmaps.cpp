// The bitmap table and its calls. A bitmap pixel is four bytes in memory:
// alpha, then red, green and blue premultiplied by alpha (as a little-endian
// 32-bit value: blue << 24 | green << 16 | red << 8 | alpha).
#include "bitmaps.h"

#include "core/diag.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/kernels/bitmap_blend.h"
#include "image_store.h"
#include "views.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace corvella {
namespace {

struct BitmapSlot {
    int visible = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    // Either both buffers hold width * height pixels, or (when they could
    // not be had) both are missing and the bitmap draws and keeps nothing.
    std::unique_ptr<uint8_t[]> work;
    std::unique_ptr<uint8_t[]> display;
};

BitmapSlot g_bitmaps[kMaxBitmaps];
int g_count = 1;

bool Valid(int b) { return b >= 1 && b < g_count; }

// Every call that takes a handle checks it first (core/diag.h).
bool Exists(const char* call, int b) { return DiagHandleValid(Valid(b), call, "not a valid bitmap handle"); }

size_t Bytes(const BitmapSlot& s) { return static_cast<size_t>(s.width) * s.height * 4; }

// A buffer of width x height pixels with every byte 153 (white at 60 percent
// opacity), or null when it cannot be had.
std::unique_ptr<uint8_t[]> NewBuffer(int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bytes ? bytes : 1]);
    if (buffer) std::memset(buffer.get(), 153, bytes);
    return buffer;
}

// The pixel calls do not trust their arguments: a bad handle, a bitmap
// without buffers or an index outside the buffer is refused with the call's
// line, and nothing is written. The pixel is the one at index x + y * width,
// as a game writing linear indices (y = 0) expects, so x may pass the width.
uint8_t* PixelAddress(const char* call, int b, int x, int y) {
    if (!Exists(call, b)) return nullptr;
    BitmapSlot& s = g_bitmaps[b];
    const int64_t pixels = int64_t{s.width} * s.height;
    if (!s.work || pixels <= 0) {
        DebugPrint("%s - bitmap has no pixels\n", call);
        return nullptr;
    }
    const int64_t index = int64_t{x} + int64_t{y} * s.width;
    if (index < 0 || index >= pixels) {
        DebugPrint("%s - pixel outside the bitmap\n", call);
        return nullptr;
    }
    return s.work.get() + static_cast<size_t>(index) * 4;
}

uint8_t Premultiply(int colour, int alpha) {
    // Arguments beyond a byte keep the low byte of the product's quotient.
    return static_cast<uint8_t>((int64_t{colour} * alpha + 128) / 255);
}

ViewBounds BitmapBounds(int b) {
    const BitmapSlot& s = g_bitmaps[b];
    return ViewBounds{s.x, s.y, s.width, s.height, s.visible != 0};
}

} // namespace

void BitmapsReset() {
    for (BitmapSlot& s : g_bitmaps)
        s = BitmapSlot{};
    g_count = 1;
    ViewKindRegister(ViewKind::Bitmap, BitmapRender, kMaxBitmaps);
    ViewKindRegisterBounds(ViewKind::Bitmap, BitmapBounds);
    PictureMemoryRegisterHolder(BitmapsBytes);
}

int64_t BitmapsBytes() {
    int64_t bytes = 0;
    for (int b = 1; b < g_count; ++b)
        if (g_bitmaps[b].work) bytes += 2 * int64_t{g_bitmaps[b].width} * g_bitmaps[b].height * 4;
    return bytes;
}

void BitmapRender(int b) {
    if (!Exists("BitmapRender", b)) return;
    const BitmapSlot& s = g_bitmaps[b];
    if (!s.visible || !s.display) return;
    // The bitmap is cut at the square screen buffer, not at the screen:
    // what lies beyond the screen's width or height is never copied out.
    OffscreenBuffer& screen = ScreenBuffer();
    if (!screen.bits) return;
    const int64_t d = screen.side;
    const int64_t j0 = s.x < 0 ? -int64_t{s.x} : 0;
    const int64_t j1 = std::min<int64_t>(s.width, d - s.x);
    const int64_t i0 = s.y < 0 ? -int64_t{s.y} : 0;
    const int64_t i1 = std::min<int64_t>(s.height, d - s.y);
    if (j0 >= j1 || i0 >= i1) return;
    const int n = static_cast<int>(j1 - j0);
    for (int64_t i = i0; i < i1; ++i) {
        uint8_t* dst =
            screen.bits + static_cast<size_t>(s.y + i) * screen.stride + static_cast<size_t>(s.x + j0) * 4;
        const uint8_t* src = s.display.get() + (static_cast<size_t>(i) * s.width + j0) * 4;
        BitmapBlendRow(dst, src, n);
    }
}

} // namespace corvella

using namespace corvella;

int BitmapAdd(int x, int y, int width, int height) {
    if (g_count >= kMaxBitmaps) {
        DebugPrint("BitmapAdd - Maximum number of bitmaps exceeded\n");
        return 0;
    }
    const int b = g_count++;
    BitmapSlot& s = g_bitmaps[b];
    s.visible = 1;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    // A bitmap of a negative size, like one whose buffers could not be had,
    // keeps its handle and view but has no pixels. Both buffers come out of
    // the budget the pictures share, so a few large bitmaps are refused here
    // with a line rather than taking memory until the system ends the process.
    const int64_t pixels = int64_t{width} * height;
    if (width < 0 || height < 0) {
        DebugPrint("Bitmap.Init - size must not be negative\n");
    } else {
        if (pixels <= kMaxPixels && 2 * pixels * 4 <= PictureMemoryRoom()) {
            s.work = NewBuffer(width, height);
            if (s.work) s.display = NewBuffer(width, height);
        }
        if (!s.work || !s.display) {
            DebugPrint("Bitmap.Init - malloc failed\n");
            s.work.reset();
            s.display.reset();
        }
    }
    ViewAddBitmapWin(b);
    return b;
}

unsigned int* BitmapGetBits(int b) {
    if (!Exists("BitmapGetBits", b)) return nullptr;
    return reinterpret_cast<unsigned int*>(g_bitmaps[b].work.get());
}

int BitmapUpdate(int b) {
    if (!Exists("BitmapUpdate", b)) return 0;
    BitmapSlot& s = g_bitmaps[b];
    if (s.work) std::memcpy(s.display.get(), s.work.get(), Bytes(s));
    return 1;
}

int BitmapSetxy(int b, int x, int y) {
    if (!Exists("BitmapSetxy", b)) return 0;
    g_bitmaps[b].x = x;
    g_bitmaps[b].y = y;
    return 0;
}

int BitmapSetVisible(int b, int visible) {
    if (!Exists("BitmapSetVisible", b)) return 0;
    g_bitmaps[b].visible = visible;
    return 0;
}

int BitmapSetImage(int b, int image) {
    if (!Exists("BitmapSetImage", b)) return 0;
    BitmapSlot& s = g_bitmaps[b];
    if (s.work) std::memset(s.work.get(), 0, Bytes(s));
    // The queries print their own lines for an invalid image.
    const int w = ImageGetWidth(image);
    const int h = ImageGetHeight(image);
    if (w > s.width || h > s.height) {
        DebugPrint("BitmapSetImage - image won't fit in bitmap\n");
        return 0;
    }
    const Picture* p = ImagePicture(image);
    if (!s.work || !p || p->empty() || w <= 0 || h <= 0) return 0;
    // Stored rows run bottom row first; the image lands upright in the
    // top-left corner. Palette pictures take their colours from the palette.
    for (int v = 0; v < h; ++v) {
        const uint8_t* row = p->row(h - 1 - v);
        const uint8_t* alpha =
            p->alpha.empty() ? nullptr : p->alpha.data() + static_cast<size_t>(h - 1 - v) * w;
        uint8_t* out = s.work.get() + static_cast<size_t>(v) * s.width * 4;
        for (int u = 0; u < w; ++u, out += 4) {
            const uint8_t* bgr;
            if (p->bpp == 24) {
                bgr = row + u * 3;
            } else {
                const int index = p->bpp == 8   ? row[u]
                                  : p->bpp == 4 ? ((u & 1) ? row[u >> 1] & 15 : row[u >> 1] >> 4)
                                                : (row[u >> 3] >> (7 - (u & 7))) & 1;
                bgr = p->palette[index];
            }
            const int a = alpha ? alpha[u] : 255;
            out[0] = static_cast<uint8_t>(a);
            out[1] = Premultiply(bgr[2], a);
            out[2] = Premultiply(bgr[1], a);
            out[3] = Premultiply(bgr[0], a);
        }
    }
    return 0;
}

int BitmapSetPixel(int b, int x, int y, int pixel) {
    const uint32_t value = static_cast<uint32_t>(pixel);
    if (uint8_t* px = PixelAddress("BitmapSetPixel", b, x, y)) {
        // Byte order in memory: alpha, red, green, blue.
        px[0] = static_cast<uint8_t>(value);
        px[1] = static_cast<uint8_t>(value >> 8);
        px[2] = static_cast<uint8_t>(value >> 16);
        px[3] = static_cast<uint8_t>(value >> 24);
    }
    return 0;
}

int BitmapSetPixelRGBA(int b, int x, int y, int red, int green, int blue, int alpha) {
    if (uint8_t* px = PixelAddress("BitmapSetPixelRGBA", b, x, y)) {
        px[0] = static_cast<uint8_t>(alpha);
        px[1] = Premultiply(red, alpha);
        px[2] = Premultiply(green, alpha);
        px[3] = Premultiply(blue, alpha);
    }
    return 0;
}
