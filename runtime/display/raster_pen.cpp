#include "raster_pen.h"

#include <algorithm>
#include <limits>

namespace corvella::raster {
namespace {

// The round dot of a pen width: for each of its rows the leftmost and
// rightmost offset, made once per width at its first use.
struct DotShape {
    bool made = false;
    int top = 0, rows = 0;
    int16_t span[2 * (kMaxPenWidth + 1)][2];
};
DotShape g_dots[kMaxPenWidth + 1];

const DotShape& DotOfWidth(int width) {
    DotShape& d = g_dots[width];
    if (d.made) return d;
    // Odd widths centre the dot on the pixel; even ones on its top-left
    // corner, so the offsets are measured from a point half a pixel off.
    const int shift = (width % 2 == 0) ? 1 : 0;
    const int64_t limit = int64_t{width} * width;
    const int reachOut = width / 2 + 1;
    d.rows = 0;
    d.top = 0;
    for (int dy = -reachOut; dy <= reachOut; ++dy) {
        int lo = 1, hi = 0;
        for (int dx = -reachOut; dx <= reachOut; ++dx) {
            const int64_t ex = 2 * dx + shift, ey = 2 * dy + shift;
            if (ex * ex + ey * ey < limit) {
                if (lo > hi) lo = dx;
                hi = dx;
            }
        }
        if (lo > hi) continue;
        if (d.rows == 0) d.top = dy;
        d.span[d.rows][0] = static_cast<int16_t>(lo);
        d.span[d.rows][1] = static_cast<int16_t>(hi);
        ++d.rows;
    }
    d.made = true;
    return d;
}

} // namespace

PenPainter::PenPainter(const RasterTarget& t, const RasterPen& pen)
    : t_(t), width_(std::clamp(pen.width, 1, kMaxPenWidth)), dot_(nullptr), dotTop_(0), dotRows_(0),
      reach_(t.clip) {
    bgr_[0] = static_cast<uint8_t>(pen.colour);
    bgr_[1] = static_cast<uint8_t>(pen.colour >> 8);
    bgr_[2] = static_cast<uint8_t>(pen.colour >> 16);
    if (width_ > 1) {
        const DotShape& d = DotOfWidth(width_);
        dot_ = &d.span[0][0];
        dotTop_ = d.top;
        dotRows_ = d.rows;
        // Path pixels this far outside the clip still reach into it.
        const int out = width_ / 2 + 1;
        reach_ = {t.clip.left - out, t.clip.top - out, t.clip.right + out, t.clip.bottom + out};
    }
}

void PenPainter::Run(int64_t x0, int64_t x1, int64_t y) {
    const ClipRect& c = t_.clip;
    if (!wide()) {
        if (y < c.top || y >= c.bottom) return;
        x0 = std::max<int64_t>(x0, c.left);
        x1 = std::min<int64_t>(x1, c.right - 1);
        if (x0 > x1) return;
        uint8_t* p = t_.bits + static_cast<size_t>(y) * t_.stride + static_cast<size_t>(x0) * 3;
        for (int64_t x = x0; x <= x1; ++x, p += 3) {
            p[0] = bgr_[0];
            p[1] = bgr_[1];
            p[2] = bgr_[2];
        }
        return;
    }
    // A run of dots is, row by row, one span from the first dot's left edge
    // to the last dot's right edge.
    x0 = std::max<int64_t>(x0, reach_.left);
    x1 = std::min<int64_t>(x1, reach_.right - 1);
    if (x0 > x1) return;
    for (int r = 0; r < dotRows_; ++r) {
        const int64_t row = y + dotTop_ + r;
        if (row < c.top || row >= c.bottom) continue;
        int64_t a = std::max<int64_t>(x0 + dot_[2 * r], c.left);
        int64_t b = std::min<int64_t>(x1 + dot_[2 * r + 1], c.right - 1);
        if (a > b) continue;
        uint8_t* p = t_.bits + static_cast<size_t>(row) * t_.stride + static_cast<size_t>(a) * 3;
        for (int64_t x = a; x <= b; ++x, p += 3) {
            p[0] = bgr_[0];
            p[1] = bgr_[1];
            p[2] = bgr_[2];
        }
    }
}

void FillSpan(const RasterTarget& t, int64_t x0, int64_t x1, int64_t y, uint32_t colour) {
    const ClipRect& c = t.clip;
    if (y < c.top || y >= c.bottom) return;
    x0 = std::max<int64_t>(x0, c.left);
    x1 = std::min<int64_t>(x1, c.right - 1);
    if (x0 > x1) return;
    const uint8_t b = static_cast<uint8_t>(colour), g = static_cast<uint8_t>(colour >> 8),
                  r = static_cast<uint8_t>(colour >> 16);
    uint8_t* p = t.bits + static_cast<size_t>(y) * t.stride + static_cast<size_t>(x0) * 3;
    for (int64_t x = x0; x <= x1; ++x, p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
}

bool OrderBox(RasterBox* box) {
    if (box->left > box->right) std::swap(box->left, box->right);
    if (box->top > box->bottom) std::swap(box->top, box->bottom);
    return box->left < box->right && box->top < box->bottom;
}

} // namespace corvella::raster
