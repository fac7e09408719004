// Lines: the one-pixel path steps along the longer axis; on the other axis
// each step takes the nearest pixel, the smaller coordinate on a tie, so a
// line and its reverse cover the same pixels. A one-pixel line leaves out
// its last pixel.
#include "raster_pen.h"

#include <algorithm>
#include <cstdlib>

namespace corvella::raster {
namespace {

// The offset along the shorter axis at step i of n (i * d / n rounded to the
// nearest whole, a tie towards the smaller coordinate): rounded half down
// when the shorter axis grows, half up when it shrinks.
inline int64_t MinorOffset(int64_t i, int64_t d, int64_t n, bool grows) {
    // Steps and lengths below 2^30 keep the products within 64 bits (the
    // numerators are never negative there, so division rounds down).
    if (n < (int64_t{1} << 30) && d < (int64_t{1} << 30)) {
        const int64_t twice = 2 * i * d;
        return grows ? (twice - n + 2 * n - 1) / (2 * n) : (twice + n) / (2 * n);
    }
    const Wide twice = Wide{2} * i * d;
    return grows ? static_cast<int64_t>(CeilDiv(twice - n, Wide{2} * n))
                 : static_cast<int64_t>(FloorDiv(twice + n, Wide{2} * n));
}

// Steps i (0 <= i < count) whose major coordinate start + step * i lies in [lo, hi).
inline void StepRange(int64_t start, int step, int64_t lo, int64_t hi, int64_t count, int64_t* first,
                      int64_t* end) {
    int64_t a, b; // inclusive
    if (step > 0) {
        a = lo - start;
        b = hi - 1 - start;
    } else {
        a = start - (hi - 1);
        b = start - lo;
    }
    *first = std::max<int64_t>(a, 0);
    *end = std::min<int64_t>(b + 1, count);
}

} // namespace

void LinePath(RasterPoint a, RasterPoint b, bool last, const ClipRect& reach, RunSink& sink) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx == 0 && ady == 0) {
        if (last && a.x >= reach.left && a.x < reach.right && a.y >= reach.top && a.y < reach.bottom)
            sink.Dot(a.x, a.y);
        return;
    }
    if (adx >= ady) {
        const int64_t count = adx + (last ? 1 : 0);
        int64_t i, end;
        StepRange(a.x, sx, reach.left, reach.right, count, &i, &end);
        for (; i < end; ++i) {
            const int64_t y = a.y + sy * MinorOffset(i, ady, adx, sy > 0);
            if (y >= reach.top && y < reach.bottom) sink.Dot(a.x + sx * i, y);
        }
    } else {
        const int64_t count = ady + (last ? 1 : 0);
        int64_t i, end;
        StepRange(a.y, sy, reach.top, reach.bottom, count, &i, &end);
        for (; i < end; ++i) {
            const int64_t x = a.x + sx * MinorOffset(i, adx, ady, sx > 0);
            if (x >= reach.left && x < reach.right) sink.Dot(x, a.y + sy * i);
        }
    }
}

} // namespace corvella::raster

namespace corvella {

void RasterLine(const RasterTarget& t, RasterPoint from, RasterPoint to, const RasterPen& pen) {
    raster::PenPainter painter(t, pen);
    // A wide pen paints the last pixel too: its dots give the line round ends.
    raster::LinePath(from, to, painter.wide(), painter.reach(), painter);
}

} // namespace corvella
