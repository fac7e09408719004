// Ellipses: the ellipse inscribed in the box (touching its four edges, with
// the right and bottom edges excluded) fills the pixels whose centres lie
// inside it or on it. The one-pixel outline is the ring of those pixels that
// touch an unfilled pixel on a side. All of it is worked out in whole
// numbers, in doubled coordinates where pixel centres fall on integers:
// a pixel (x, y) is at u = 2x + 1 - (left + right), v = 2y + 1 - (top + bottom)
// from the centre, and the semi-axes are A = right - left, B = bottom - top.
#include "raster_pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvella::raster {
namespace {

// The largest whole number whose square is at most q.
int64_t SquareRootFloor(uint64_t q) {
    int64_t s = static_cast<int64_t>(std::sqrt(static_cast<double>(q)));
    while (s > 0 && static_cast<uint64_t>(s) * static_cast<uint64_t>(s) > q)
        --s;
    while (static_cast<uint64_t>(s + 1) * static_cast<uint64_t>(s + 1) <= q)
        ++s;
    return s;
}

struct Span {
    int64_t x0 = 1, x1 = 0; // empty when x0 > x1
    bool empty() const { return x0 > x1; }
};

Span SpanAt(const RasterBox& box, int64_t y) {
    Span s;
    if (y < box.top || y >= box.bottom) return s;
    if (!EllipseSpan(box, y, &s.x0, &s.x1)) s = Span{};
    return s;
}

} // namespace

bool EllipseSpan(const RasterBox& box, int64_t y, int64_t* x0, int64_t* x1) {
    const int64_t a = box.right - box.left, b = box.bottom - box.top;
    const int64_t v = 2 * y + 1 - (box.top + box.bottom);
    // (u / A)^2 + (v / B)^2 <= 1, so u^2 <= A^2 (B^2 - v^2) / B^2; a whole
    // u^2 is at most that exactly when it is at most its floor.
    const Wide room = Wide{b} * b - Wide{v} * v;
    if (room < 0) return false;
    const uint64_t q = static_cast<uint64_t>(Wide{a} * a * room / (Wide{b} * b));
    int64_t u = SquareRootFloor(q);
    // u has the parity of A + 1 (it is 2x + 1 - (left + right)).
    if (((u - a - 1) & 1) != 0) --u;
    if (u < 0) return false;
    *x0 = (box.left + box.right - 1 - u) / 2;
    *x1 = (box.left + box.right - 1 + u) / 2;
    return true;
}

void EllipseOutline(const RasterBox& box, int64_t y0, int64_t y1, RunSink& sink) {
    y0 = std::max(y0, box.top);
    y1 = std::min(y1, box.bottom - 1);
    if (y0 > y1) return;
    // The spans of rows y0 - 1 .. y1 + 1, each worked out once.
    static std::vector<Span> spans;
    spans.resize(static_cast<size_t>(y1 - y0 + 3));
    for (int64_t y = y0 - 1; y <= y1 + 1; ++y)
        spans[static_cast<size_t>(y - y0 + 1)] = SpanAt(box, y);
    for (int64_t y = y0; y <= y1; ++y) {
        const Span& s = spans[static_cast<size_t>(y - y0 + 1)];
        if (s.empty()) continue;
        const Span& up = spans[static_cast<size_t>(y - y0)];
        const Span& down = spans[static_cast<size_t>(y - y0 + 2)];
        // Pixels covered both above and below touch unfilled ones only if
        // they are the ends of the span.
        const int64_t in0 = std::max(up.x0, down.x0), in1 = std::min(up.x1, down.x1);
        if (up.empty() || down.empty() || in0 > in1 || in1 < s.x0 || in0 > s.x1) {
            sink.Run(s.x0, s.x1, y);
            continue;
        }
        sink.Run(s.x0, std::max(s.x0, std::min(s.x1, in0 - 1)), y);
        const int64_t right0 = std::min(s.x1, std::max(s.x0, in1 + 1));
        if (right0 > std::max(s.x0, std::min(s.x1, in0 - 1))) sink.Run(right0, s.x1, y);
    }
}

} // namespace corvella::raster

namespace corvella {

void RasterEllipse(const RasterTarget& t, RasterBox box, const RasterPen& pen, bool filled) {
    if (!raster::OrderBox(&box)) return;
    raster::PenPainter painter(t, pen);
    if (filled) {
        const int64_t y0 = std::max<int64_t>(box.top, t.clip.top);
        const int64_t y1 = std::min<int64_t>(box.bottom - 1, t.clip.bottom - 1);
        for (int64_t y = y0; y <= y1; ++y) {
            int64_t x0, x1;
            if (raster::EllipseSpan(box, y, &x0, &x1)) raster::FillSpan(t, x0, x1, y, pen.colour);
        }
        // A one-pixel border lies inside the filled pixels already.
        if (!painter.wide()) return;
    }
    raster::EllipseOutline(box, painter.reach().top, painter.reach().bottom - 1, painter);
}

} // namespace corvella
