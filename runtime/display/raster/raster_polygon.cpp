// Polygons: closed by an edge from the last point back to the first. The
// fill takes, row by row, the pixels whose centres lie inside by the
// alternate (even-odd) rule: the crossings of the row's centre line with the
// edges are sorted and every other gap between them is filled. The outline
// is the one-pixel lines (or pen dots) along the edges.
#include "raster_pen.h"

#include <algorithm>

namespace corvella {

void RasterPolygon(const RasterTarget& t, const RasterPoint* points, int n, const RasterPen& pen,
                   bool filled) {
    if (n < 2) return;
    n = std::min(n, kMaxPolygonPoints);
    if (filled) {
        int64_t minY = points[0].y, maxY = points[0].y;
        for (int i = 1; i < n; ++i) {
            minY = std::min(minY, points[i].y);
            maxY = std::max(maxY, points[i].y);
        }
        const int64_t y0 = std::max<int64_t>(minY, t.clip.top);
        const int64_t y1 = std::min<int64_t>(maxY - 1, t.clip.bottom - 1);
        int64_t starts[kMaxPolygonPoints];
        for (int64_t y = y0; y <= y1; ++y) {
            // The centre line 2y + 1 (doubled) never meets a vertex (even).
            const raster::Wide line = 2 * y + 1;
            int count = 0;
            for (int i = 0; i < n && count < kMaxPolygonPoints; ++i) {
                RasterPoint a = points[i], b = points[(i + 1) % n];
                if (a.y == b.y) continue;
                if (a.y > b.y) std::swap(a, b);
                if (line < 2 * raster::Wide{a.y} || line > 2 * raster::Wide{b.y}) continue;
                // The first pixel whose centre lies right of the crossing (or on it):
                // ceil(x - 1/2) with x = a.x + (y + 1/2 - a.y) (b.x - a.x) / (b.y - a.y).
                const raster::Wide den = b.y - a.y;
                const raster::Wide num =
                    2 * raster::Wide{a.x} * den + (line - 2 * raster::Wide{a.y}) * (b.x - a.x) - den;
                starts[count++] = static_cast<int64_t>(raster::CeilDiv(num, 2 * den));
            }
            std::sort(starts, starts + count);
            for (int i = 0; i + 1 < count; i += 2)
                if (starts[i] < starts[i + 1])
                    raster::FillSpan(t, starts[i], starts[i + 1] - 1, y, pen.colour);
        }
    }
    raster::PenPainter painter(t, pen);
    for (int i = 0; i < n; ++i)
        raster::LinePath(points[i], points[(i + 1) % n], painter.wide(), painter.reach(), painter);
}

} // namespace corvella
