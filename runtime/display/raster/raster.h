// The rasteriser of draw surfaces: lines, rectangles, ellipses, arcs and
// polygons drawn into a 32-bit target, one solid colour each, without
// anti-aliasing, clipped to a rectangle. One file per primitive.
//
// The rules, shared by every primitive:
// - A bounding box (left, top, right, bottom) has its right and bottom edges
//   excluded and is put in order first (a box given right to left is the
//   same box); an empty box draws nothing.
// - Filled shapes are painted where the centre of a pixel, (x + 0.5,
//   y + 0.5), lies inside the shape; polygons by the alternate (even-odd)
//   rule, a centre exactly on an edge counting as inside on its right.
// - A one-pixel outline of a rectangle or an ellipse is the ring of filled
//   pixels that touch an unfilled one on a side (above, below, left, right).
// - One-pixel lines step along the longer axis and take, at each step, the
//   nearest pixel on the other axis; when two are equally near, the one with
//   the smaller coordinate (the upper or the left one). A line does not
//   paint its last pixel, so lines joined end to end paint each joint once.
// - A pen wider than one pixel paints a round dot of its width centred on
//   every pixel of the one-pixel path (the line then paints its last pixel
//   too, which gives it round ends). For an odd width w the dot holds the
//   pixels at offsets (dx, dy) with (2dx)^2 + (2dy)^2 < w^2; for an even
//   width those with (2dx + 1)^2 + (2dy + 1)^2 < w^2, so the extra pixel of
//   an even pen lies up and to the left. Widths below 1 draw as 1.
#pragma once

#include "display/pictures/picture.h"

#include <cstdint>

namespace corvella {

struct RasterTarget {
    uint8_t* bits; // blue, green, red and a spare 0 byte a pixel, rows of `stride` bytes
    int stride;
    ClipRect clip; // inside the target; right and bottom excluded
};
struct RasterPen {
    uint32_t colour; // 0xRRGGBB
    int width;
};
struct RasterPoint {
    int64_t x, y;
};
struct RasterBox {
    int64_t left, top, right, bottom;
};

// The largest pen width: widths are recorded in a signed byte.
constexpr int kMaxPenWidth = 127;
// The most points of a polygon; further points are not used.
constexpr int kMaxPolygonPoints = 100;

void RasterLine(const RasterTarget& t, RasterPoint from, RasterPoint to, const RasterPen& pen);
// Outline with the pen, or (filled) the whole rectangle and its outline in
// the pen's colour. Box sides up to 2^20 pixels.
void RasterRect(const RasterTarget& t, RasterBox box, const RasterPen& pen, bool filled);
void RasterEllipse(const RasterTarget& t, RasterBox box, const RasterPen& pen, bool filled);
// The part of the ellipse outline from the radial through `start` counter-
// clockwise to the radial through `end`; the whole outline when the two
// points are equal. Radials run from the box centre; a pixel belongs to the
// arc when the direction of its centre lies in that turn, ends included.
void RasterArc(const RasterTarget& t, RasterBox box, RasterPoint start, RasterPoint end,
               const RasterPen& pen);
// A closed polygon through n points (n >= 2; fewer draw nothing; at most
// kMaxPolygonPoints are used).
void RasterPolygon(const RasterTarget& t, const RasterPoint* points, int n, const RasterPen& pen,
                   bool filled);

} // namespace corvella
