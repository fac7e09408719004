#include "raster_pen.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace corvella::raster {
// The round dot of a pen width: for each of its rows the leftmost and
// rightmost offset; and for each step from one path pixel to a neighbour,
// the rows of the dot whose span is not already inside the span of the
// neighbour's dot on the same screen row (its leading edge). Made once per
// width at its first use.
struct DotShape {
    bool made = false;
    int top = 0, rows = 0;
    int16_t span[2 * (kMaxPenWidth + 1)][2] = {};
    int16_t lead[9][2 * (kMaxPenWidth + 1)] = {}; // by StepIndex
    int leadCount[9] = {};
};

namespace {

// Zero bytes that the program's start leaves untouched: a dot's pages are
// written when its width is first drawn.
constinit DotShape g_dots[kMaxPenWidth + 1];

// A step (dx, dy) with both in -1..1 as an index 0..8.
inline int StepIndex(int64_t dx, int64_t dy) { return static_cast<int>((dy + 1) * 3 + (dx + 1)); }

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
    for (int sy = -1; sy <= 1; ++sy)
        for (int sx = -1; sx <= 1; ++sx) {
            const int k = StepIndex(sx, sy);
            d.leadCount[k] = 0;
            for (int r = 0; r < d.rows; ++r) {
                // Row r of the new dot is row r + sy of the one before it.
                const int q = r + sy;
                const bool inside = q >= 0 && q < d.rows && sx + d.span[r][0] >= d.span[q][0] &&
                                    sx + d.span[r][1] <= d.span[q][1];
                if (!inside) d.lead[k][d.leadCount[k]++] = static_cast<int16_t>(r);
            }
        }
    d.made = true;
    return d;
}

// The spans a wide pen has yet to paint on one target row: two, so that the
// two sides of an ellipse or a rectangle ring each grow their own span.
// Columns are inside the clip; an empty slot has x0 > x1.
struct PendingRow {
    int32_t x0[2] = {1, 1}, x1[2] = {0, 0};
};
// Indexed by target row from the clip's top; every slot is empty between
// painters. It grows to the tallest clip once and is then reused.
std::vector<PendingRow> g_pending;

} // namespace

PenPainter::PenPainter(const RasterTarget& t, const RasterPen& pen)
    : t_(t), pixel_(TargetPixel(pen.colour)), width_(std::clamp(pen.width, 1, kMaxPenWidth)), shape_(nullptr),
      dot_(nullptr), dotTop_(0), dotRows_(0), reach_(t.clip), pendingTop_(t.clip.bottom),
      pendingBottom_(t.clip.top) {
    if (width_ > 1) {
        const DotShape& d = DotOfWidth(width_);
        shape_ = &d;
        dot_ = &d.span[0][0];
        dotTop_ = d.top;
        dotRows_ = d.rows;
        // Path pixels this far outside the clip still reach into it.
        const int out = width_ / 2 + 1;
        reach_ = {t.clip.left - out, t.clip.top - out, t.clip.right + out, t.clip.bottom + out};
        const size_t rows = static_cast<size_t>(std::max(0, t.clip.bottom - t.clip.top));
        if (g_pending.size() < rows) g_pending.resize(rows);
    }
}

PenPainter::~PenPainter() {
    if (held_) Dots(heldX0_, heldX1_, heldY_);
    for (int64_t row = pendingTop_; row < pendingBottom_; ++row) {
        PendingRow& p = g_pending[static_cast<size_t>(row - t_.clip.top)];
        for (int s = 0; s < 2; ++s) {
            if (p.x0[s] <= p.x1[s]) Paint(p.x0[s], p.x1[s], row);
            p.x0[s] = 1;
            p.x1[s] = 0;
        }
    }
}

void PenPainter::Paint(int64_t x0, int64_t x1, int64_t row) const {
    uint32_t* p = reinterpret_cast<uint32_t*>(t_.bits + static_cast<size_t>(row) * t_.stride) + x0;
    std::fill(p, p + (x1 - x0 + 1), pixel_);
}

// Adds x0..x1 (inside the clip) of a row to its pending spans: merged into a
// span it overlaps or touches, else kept in a free slot; with both slots
// taken, the older span is painted to make room.
void PenPainter::Pend(int64_t x0, int64_t x1, int64_t row) {
    PendingRow& p = g_pending[static_cast<size_t>(row - t_.clip.top)];
    const int32_t a = static_cast<int32_t>(x0), b = static_cast<int32_t>(x1);
    for (int s = 0; s < 2; ++s) {
        if (p.x0[s] > p.x1[s] || a > p.x1[s] + 1 || b < p.x0[s] - 1) continue;
        p.x0[s] = std::min(p.x0[s], a);
        p.x1[s] = std::max(p.x1[s], b);
        // A span grown to touch the other one takes it in.
        const int o = 1 - s;
        if (p.x0[o] <= p.x1[o] && p.x0[o] <= p.x1[s] + 1 && p.x1[o] >= p.x0[s] - 1) {
            p.x0[s] = std::min(p.x0[s], p.x0[o]);
            p.x1[s] = std::max(p.x1[s], p.x1[o]);
            p.x0[o] = 1;
            p.x1[o] = 0;
        }
        return;
    }
    if (p.x0[0] > p.x1[0]) {
        p.x0[0] = a;
        p.x1[0] = b;
    } else if (p.x0[1] > p.x1[1]) {
        p.x0[1] = a;
        p.x1[1] = b;
    } else {
        Paint(p.x0[0], p.x1[0], row);
        p.x0[0] = p.x0[1];
        p.x1[0] = p.x1[1];
        p.x0[1] = a;
        p.x1[1] = b;
    }
    pendingTop_ = std::min(pendingTop_, row);
    pendingBottom_ = std::max(pendingBottom_, row + 1);
}

void PenPainter::Run(int64_t x0, int64_t x1, int64_t y) {
    const ClipRect& c = t_.clip;
    if (!wide()) {
        if (y < c.top || y >= c.bottom) return;
        x0 = std::max<int64_t>(x0, c.left);
        x1 = std::min<int64_t>(x1, c.right - 1);
        if (x0 > x1) return;
        Paint(x0, x1, y);
        return;
    }
    x0 = std::max<int64_t>(x0, reach_.left);
    x1 = std::min<int64_t>(x1, reach_.right - 1);
    if (x0 > x1) return;
    // Path pixels arrive one by one: those that continue the held run on
    // its row join it, and the run's dots are added when it is complete.
    if (held_ && y == heldY_ && x0 <= heldX1_ + 1 && x1 >= heldX0_ - 1) {
        heldX0_ = std::min(heldX0_, x0);
        heldX1_ = std::max(heldX1_, x1);
        return;
    }
    if (held_) Dots(heldX0_, heldX1_, heldY_);
    held_ = true;
    heldX0_ = x0;
    heldX1_ = x1;
    heldY_ = y;
}

// A run of dots is, row by row, one span from the first dot's left edge to
// the last dot's right edge. A row whose span lies within the span of the
// run before on the same row adds nothing: along a path the next dot only
// grows the shape at its leading edge.
void PenPainter::Dots(int64_t x0, int64_t x1, int64_t y) {
    const ClipRect& c = t_.clip;
    const int64_t top = y + dotTop_;
    const int first = static_cast<int>(std::clamp<int64_t>(c.top - top, 0, dotRows_));
    const int end = static_cast<int>(std::clamp<int64_t>(c.bottom - top, 0, dotRows_));
    // Row r of this run's dots is row r + shift of the last run's.
    const int64_t shift = y - lastY_;
    const bool after = hasLast_ && shift > -dotRows_ && shift < dotRows_;
    auto add = [&](int r) {
        const int64_t left = x0 + dot_[2 * r], right = x1 + dot_[2 * r + 1];
        const int64_t a = std::max<int64_t>(left, c.left), b = std::min<int64_t>(right, c.right - 1);
        if (a > b) return;
        // Most rows grow the one span pending there.
        PendingRow& p = g_pending[static_cast<size_t>(top + r - c.top)];
        if (p.x1[1] < p.x0[1] && p.x0[0] <= p.x1[0] && a <= p.x1[0] + 1 && b >= p.x0[0] - 1) {
            p.x0[0] = std::min(p.x0[0], static_cast<int32_t>(a));
            p.x1[0] = std::max(p.x1[0], static_cast<int32_t>(b));
            return;
        }
        Pend(a, b, top + r);
    };
    if (after && x0 == x1 && lastX0_ == lastX1_ && shift >= -1 && shift <= 1 && x0 - lastX0_ >= -1 &&
        x0 - lastX0_ <= 1) {
        // One dot after a neighbouring one: only its leading edge's rows.
        const int k = StepIndex(x0 - lastX0_, shift);
        const int16_t* rows = shape_->lead[k];
        for (int i = 0; i < shape_->leadCount[k]; ++i)
            if (rows[i] >= first && rows[i] < end) add(rows[i]);
    } else {
        for (int r = first; r < end; ++r) {
            if (after) {
                // A row inside the last run's span on the same screen row adds nothing.
                const int64_t q = r + shift;
                if (q >= 0 && q < dotRows_ && x0 + dot_[2 * r] >= lastX0_ + dot_[2 * q] &&
                    x1 + dot_[2 * r + 1] <= lastX1_ + dot_[2 * q + 1])
                    continue;
            }
            add(r);
        }
    }
    hasLast_ = true;
    lastX0_ = x0;
    lastX1_ = x1;
    lastY_ = y;
}

void FillSpan(const RasterTarget& t, int64_t x0, int64_t x1, int64_t y, uint32_t colour) {
    const ClipRect& c = t.clip;
    if (y < c.top || y >= c.bottom) return;
    x0 = std::max<int64_t>(x0, c.left);
    x1 = std::min<int64_t>(x1, c.right - 1);
    if (x0 > x1) return;
    uint32_t* p = reinterpret_cast<uint32_t*>(t.bits + static_cast<size_t>(y) * t.stride) + x0;
    std::fill(p, p + (x1 - x0 + 1), TargetPixel(colour));
}

bool OrderBox(RasterBox* box) {
    if (box->left > box->right) std::swap(box->left, box->right);
    if (box->top > box->bottom) std::swap(box->top, box->bottom);
    return box->left < box->right && box->top < box->bottom;
}

} // namespace corvella::raster
