// What the primitives of the rasteriser share: the pen that paints path
// pixels (one pixel, or a round dot for a wider pen), solid spans, and the
// exact integer arithmetic that keeps large coordinates correct.
#pragma once

#include "raster.h"

#include <bit>
#include <cstdint>

namespace corvella::raster {

using Wide = __int128;

// Floor and ceiling of a / b for b > 0.
inline Wide FloorDiv(Wide a, Wide b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// Receives runs of path pixels x0..x1 (inclusive) on row y.
class RunSink {
  public:
    virtual void Run(int64_t x0, int64_t x1, int64_t y) = 0;
    void Dot(int64_t x, int64_t y) { Run(x, x, y); }

  protected:
    ~RunSink() = default;
};

struct DotShape;

// Paints path pixels with a pen into a target. A one-pixel pen paints each
// run at once. A wider pen paints the union of its round dots span by span:
// each dot row a run reaches is merged into the spans pending on that target
// row, and a pending span is painted only when a run no longer touches it or
// when the painter ends. A path's consecutive dots overlap, so a line becomes
// one span per row and the work grows with the shape's outline and area, not
// with its length times the dot's area. The pen paints one solid colour, so
// painting the union later paints exactly the pixels the dots would.
// Painters share the pending rows: one exists at a time.
class PenPainter final : public RunSink {
  public:
    PenPainter(const RasterTarget& t, const RasterPen& pen);
    ~PenPainter(); // paints the spans still pending
    PenPainter(const PenPainter&) = delete;
    PenPainter& operator=(const PenPainter&) = delete;
    void Run(int64_t x0, int64_t x1, int64_t y) override;
    // The rectangle in which a path pixel can still paint inside the clip.
    const ClipRect& reach() const { return reach_; }
    bool wide() const { return width_ > 1; }

  private:
    void Dots(int64_t x0, int64_t x1, int64_t y);
    void Pend(int64_t x0, int64_t x1, int64_t row);
    void Paint(int64_t x0, int64_t x1, int64_t row) const;

    const RasterTarget& t_;
    uint32_t pixel_; // the colour as a target pixel
    int width_;
    const DotShape* shape_;
    const int16_t* dot_; // per dot row: left and right offsets
    int dotTop_;         // offset of the dot's first row
    int dotRows_;
    ClipRect reach_;
    int64_t pendingTop_, pendingBottom_; // target rows that may hold pending spans (bottom excluded)
    bool held_ = false;                  // a run of path pixels still growing
    int64_t heldX0_ = 0, heldX1_ = 0, heldY_ = 0;
    bool hasLast_ = false; // the last run whose dots were added
    int64_t lastX0_ = 0, lastX1_ = 0, lastY_ = 0;
};

// A colour 0xRRGGBB as a target pixel, written as one 32-bit word: on a
// little-endian processor its bytes in memory are blue, green, red and a
// spare 0.
static_assert(std::endian::native == std::endian::little, "target pixels are written as little-endian words");
inline uint32_t TargetPixel(uint32_t colour) { return colour & 0xFFFFFFu; }

// Paints x0..x1 (inclusive) of row y in the colour, cut to the clip.
void FillSpan(const RasterTarget& t, int64_t x0, int64_t x1, int64_t y, uint32_t colour);

// The one-pixel path of a line from a to b, its last pixel included or not,
// as far as it lies within `reach` (rows and columns beyond it are skipped).
void LinePath(RasterPoint a, RasterPoint b, bool last, const ClipRect& reach, RunSink& sink);

// A box put in order: false when it is empty.
bool OrderBox(RasterBox* box);

// The filled span of an ellipse in its box on row y: false when the row
// holds no pixel. The box is in order and not empty.
bool EllipseSpan(const RasterBox& box, int64_t y, int64_t* x0, int64_t* x1);
// The one-pixel outline of the ellipse, for rows y0..y1 (inclusive) only.
void EllipseOutline(const RasterBox& box, int64_t y0, int64_t y1, RunSink& sink);

} // namespace corvella::raster
