// Rectangles: the box's pixels from left to right - 1 and top to bottom - 1.
// The one-pixel outline is their outer ring; a wider pen paints its dot on
// every pixel of that ring, so the border grows both inwards and outwards.
#include "raster_pen.h"

#include <algorithm>

namespace corvella {

void RasterRect(const RasterTarget& t, RasterBox box, const RasterPen& pen, bool filled) {
    if (!raster::OrderBox(&box)) return;
    raster::PenPainter painter(t, pen);
    const ClipRect& reach = painter.reach();
    const int64_t l = box.left, r = box.right - 1, top = box.top, bottom = box.bottom - 1;
    if (filled) {
        const int64_t y0 = std::max<int64_t>(top, t.clip.top),
                      y1 = std::min<int64_t>(bottom, t.clip.bottom - 1);
        for (int64_t y = y0; y <= y1; ++y)
            raster::FillSpan(t, l, r, y, pen.colour);
        // A one-pixel border lies inside the filled box already.
        if (!painter.wide()) return;
    }
    const int64_t y0 = std::max<int64_t>(top, reach.top), y1 = std::min<int64_t>(bottom, reach.bottom - 1);
    for (int64_t y = y0; y <= y1; ++y) {
        if (y == top || y == bottom) {
            painter.Run(l, r, y);
        } else {
            painter.Dot(l, y);
            if (r != l) painter.Dot(r, y);
        }
    }
}

} // namespace corvella
