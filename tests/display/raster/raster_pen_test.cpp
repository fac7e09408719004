// Wide pens: the rasteriser paints the union of a pen's round dots span by
// span. The reference here is the plain way, one dot stamped on every pixel
// of the one-pixel path, with the dot made from the rule in raster.h; both
// must paint the same pixels for every shape, width, direction and clip.
#include "display/raster/raster.h"
#include "display/raster/raster_pen.h"
#include "pixel_art.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace corvella;
using namespace displaytest;

namespace {

constexpr uint32_t kInk = 0x3060C0;
constexpr int kCanvasW = 300, kCanvasH = 260;

// Stamps the dot of `width` on every path pixel it receives, cut to the
// clip: each dot row is written pixel by pixel, dot after dot.
class StampingPen final : public raster::RunSink {
  public:
    StampingPen(Canvas& c, ClipRect clip, int width) : c_(c), clip_(clip), width_(width) {
        // The dot's rows: odd widths centre the dot on the pixel, even ones
        // half a pixel up and to the left.
        const int shift = width % 2 == 0 ? 1 : 0;
        const int out = width / 2 + 1;
        for (int dy = -out; dy <= out; ++dy) {
            Row row{dy, out + 1, -out - 1};
            for (int dx = -out; dx <= out; ++dx) {
                const int64_t ex = 2 * dx + shift, ey = 2 * dy + shift;
                if (ex * ex + ey * ey >= int64_t{width} * width) continue;
                row.left = std::min(row.left, dx);
                row.right = std::max(row.right, dx);
            }
            if (row.left <= row.right) dot_.push_back(row);
        }
    }
    void Run(int64_t x0, int64_t x1, int64_t y) override {
        const uint8_t ink[3] = {uint8_t(kInk), uint8_t(kInk >> 8), uint8_t(kInk >> 16)};
        for (int64_t x = x0; x <= x1; ++x)
            for (const Row& d : dot_) {
                const int64_t py = y + d.dy;
                if (py < clip_.top || py >= clip_.bottom) continue;
                const int64_t a = std::max<int64_t>(x + d.left, clip_.left);
                const int64_t b = std::min<int64_t>(x + d.right, clip_.right - 1);
                for (int64_t px = a; px <= b; ++px)
                    std::copy(ink, ink + 3, &c_.pixels[static_cast<size_t>(py * c_.stride + px * 4)]);
            }
    }
    // Path pixels this far outside the clip can still paint inside it.
    ClipRect reach() const {
        const int out = width_ / 2 + 1;
        return {clip_.left - out, clip_.top - out, clip_.right + out, clip_.bottom + out};
    }

  private:
    struct Row {
        int dy, left, right; // empty while left > right
    };
    Canvas& c_;
    ClipRect clip_;
    int width_;
    std::vector<Row> dot_;
};

enum class Shape { Line, Rect, Ellipse, Polygon };
struct Case {
    std::string name;
    Shape shape;
    std::vector<RasterPoint> points; // line ends, box corners or polygon points
};

// Draws a case with the rasteriser into `actual` and by stamping into `expected`.
void DrawBoth(const Case& k, int width, ClipRect clip, Canvas& actual, Canvas& expected) {
    const RasterTarget t{actual.pixels.data(), actual.stride, clip};
    const RasterPen pen{kInk, width};
    StampingPen stamp(expected, clip, width);
    const ClipRect reach = stamp.reach();
    switch (k.shape) {
    case Shape::Line:
        RasterLine(t, k.points[0], k.points[1], pen);
        raster::LinePath(k.points[0], k.points[1], true, reach, stamp);
        break;
    case Shape::Polygon:
        RasterPolygon(t, k.points.data(), static_cast<int>(k.points.size()), pen, false);
        for (size_t i = 0; i < k.points.size(); ++i)
            raster::LinePath(k.points[i], k.points[(i + 1) % k.points.size()], true, reach, stamp);
        break;
    case Shape::Rect: {
        const RasterBox box{k.points[0].x, k.points[0].y, k.points[1].x, k.points[1].y};
        RasterRect(t, box, pen, false);
        // The ring of the box's pixels.
        for (int64_t y = box.top; y < box.bottom; ++y)
            for (int64_t x = box.left; x < box.right; ++x)
                if (y == box.top || y == box.bottom - 1 || x == box.left || x == box.right - 1)
                    stamp.Dot(x, y);
        break;
    }
    case Shape::Ellipse: {
        const RasterBox box{k.points[0].x, k.points[0].y, k.points[1].x, k.points[1].y};
        RasterEllipse(t, box, pen, false);
        raster::EllipseOutline(box, reach.top, reach.bottom - 1, stamp);
        break;
    }
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Lines from the middle into all eight octants and along the four axes,
    // short and long; the long ones leave the canvas.
    const RasterPoint mid{150, 130};
    const int directions[][2] = {{7, 2}, {2, 7}, {-2, 7}, {-7, 2}, {-7, -2}, {-2, -7}, {2, -7}, {7, -2},
                                 {5, 0}, {0, 5}, {-5, 0}, {0, -5}, {3, 3},   {-3, 3},  {4, -4}, {-1, -1}};
    for (const auto& d : directions)
        for (int length : {0, 1, 2, 7, 30}) {
            const RasterPoint to{mid.x + d[0] * length, mid.y + d[1] * length};
            cases.push_back(
                {"line" + std::to_string(d[0]) + "," + std::to_string(d[1]) + "x" + std::to_string(length),
                 Shape::Line,
                 {mid, to}});
        }
    cases.push_back({"line-across", Shape::Line, {{-500, -100}, {900, 400}}});
    cases.push_back({"line-steep-far", Shape::Line, {{140, -3000}, {170, 3000}}});
    // A zig-zag whose rows cross many edges, so spans come and go on a row.
    cases.push_back({"zigzag",
                     Shape::Polygon,
                     {{20, 20}, {60, 240}, {100, 30}, {140, 230}, {180, 25}, {220, 250}, {280, 15}}});
    cases.push_back({"star", Shape::Polygon, {{150, 10}, {190, 240}, {20, 90}, {280, 90}, {110, 240}}});
    cases.push_back({"rect", Shape::Rect, {{40, 50}, {260, 200}}});
    cases.push_back({"rect-thin", Shape::Rect, {{100, 100}, {103, 180}}});
    cases.push_back({"ellipse", Shape::Ellipse, {{30, 40}, {270, 220}}});
    cases.push_back({"ellipse-flat", Shape::Ellipse, {{10, 120}, {290, 134}}});
    cases.push_back({"ellipse-beyond", Shape::Ellipse, {{-200, -100}, {250, 200}}});
    return cases;
}

TEST(RasterPen, WidePensPaintTheSamePixelsAsADotOnEveryPathPixel) {
    const ClipRect clips[] = {{0, 0, kCanvasW, kCanvasH}, {37, 21, 251, 203}};
    for (const Case& k : Cases())
        for (int width : {2, 3, 4, 5, 6, 9, 16, 31, 64, 127})
            for (const ClipRect& clip : clips) {
                Canvas actual(kCanvasW, kCanvasH, 0x101010), expected(kCanvasW, kCanvasH, 0x101010);
                DrawBoth(k, width, clip, actual, expected);
                const std::string name =
                    k.name + "-pen" + std::to_string(width) + (clip.left ? "-clipped" : "");
                ASSERT_TRUE(SameCanvas(actual, expected, name)) << name;
            }
}

// Shapes drawn one after another keep their order: a later shape in another
// colour paints over the dots of an earlier one even where the earlier one's
// spans were still pending when it was drawn.
TEST(RasterPen, ShapesDrawnInTurnKeepTheirOrder) {
    Canvas c(40, 20, 0);
    const RasterTarget t{c.pixels.data(), c.stride, {0, 0, 40, 20}};
    RasterLine(t, {5, 10}, {35, 10}, {0xFF0000, 9});
    RasterLine(t, {20, 0}, {20, 19}, {0x00FF00, 3});
    EXPECT_EQ(c.at(20, 10), 0x00FF00u);
    EXPECT_EQ(c.at(19, 10), 0x00FF00u);
    EXPECT_EQ(c.at(18, 10), 0xFF0000u);
    EXPECT_EQ(c.at(35, 10), 0xFF0000u);
}

} // namespace
