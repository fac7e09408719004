// Arcs: the pixels of an ellipse outline whose centres lie in the turn that
// goes counter-clockwise (on the screen) from the radial through the start
// point to the radial through the end point, both radials included. The
// radials run from the centre of the box; directions are compared exactly,
// in the doubled coordinates of the ellipse with y turned to grow upwards.
#include "raster_pen.h"

#include <algorithm>

namespace corvella::raster {
namespace {

struct Direction {
    Wide x, y;
};

// How far `v` lies counter-clockwise from `s`, as a key that sorts by that
// angle in [0, 360) degrees: the half turn first, then the position in it.
struct Turn {
    int half;
    Wide along, across; // v in the frame of s: along s, and a quarter turn on
};

Turn TurnFrom(const Direction& s, const Direction& v) {
    Turn k;
    k.along = s.x * v.x + s.y * v.y;
    k.across = s.x * v.y - s.y * v.x;
    k.half = (k.across > 0 || (k.across == 0 && k.along > 0)) ? 0 : 1;
    return k;
}

bool NoFurther(const Turn& a, const Turn& b) {
    if (a.half != b.half) return a.half < b.half;
    // Within one half turn, a comes first when b lies counter-clockwise of a.
    // Magnitudes stay below 2^60, so the products fit.
    return a.along * b.across - a.across * b.along >= 0;
}

// Passes on only the pixels in the turn.
class ArcFilter final : public RunSink {
  public:
    ArcFilter(const RasterBox& box, Direction start, Direction end, const ClipRect& reach, RunSink& out)
        : box_(box), start_(start), end_(TurnFrom(start, end)), reach_(reach), out_(out) {}
    void Run(int64_t x0, int64_t x1, int64_t y) override {
        // Only the pixels that can reach the clip are looked at.
        x0 = std::max<int64_t>(x0, reach_.left);
        x1 = std::min<int64_t>(x1, reach_.right - 1);
        const Wide v = (box_.top + box_.bottom) - (2 * y + 1);
        for (int64_t x = x0; x <= x1; ++x) {
            const Direction p{Wide{2} * x + 1 - (box_.left + box_.right), v};
            if (p.x == 0 && p.y == 0) continue;
            if (NoFurther(TurnFrom(start_, p), end_)) out_.Dot(x, y);
        }
    }

  private:
    const RasterBox& box_;
    Direction start_;
    Turn end_;
    const ClipRect& reach_;
    RunSink& out_;
};

Direction Radial(const RasterBox& box, RasterPoint p) {
    Direction d{Wide{2} * p.x - (box.left + box.right), Wide{box.top + box.bottom} - Wide{2} * p.y};
    // A point at the very centre gives no direction: it stands for the
    // positive x axis.
    if (d.x == 0 && d.y == 0) d.x = 1;
    return d;
}

} // namespace
} // namespace corvella::raster

namespace corvella {

void RasterArc(const RasterTarget& t, RasterBox box, RasterPoint start, RasterPoint end,
               const RasterPen& pen) {
    if (!raster::OrderBox(&box)) return;
    raster::PenPainter painter(t, pen);
    const int64_t y0 = painter.reach().top, y1 = painter.reach().bottom - 1;
    if (start.x == end.x && start.y == end.y) {
        raster::EllipseOutline(box, y0, y1, painter);
        return;
    }
    raster::ArcFilter filter(box, raster::Radial(box, start), raster::Radial(box, end), painter.reach(),
                             painter);
    raster::EllipseOutline(box, y0, y1, filter);
}

} // namespace corvella
