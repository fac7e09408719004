// The rasteriser of draw surfaces, on small canvases: each rule of raster.h
// shown by a picture drawn by hand.
#include "display/raster/raster.h"
#include "pixel_art.h"

#include <random>
#include <set>
#include <utility>

using namespace corvella;
using namespace displaytest;

namespace {

constexpr uint32_t kInk = 0x20C040;

RasterTarget Whole(Canvas& c) { return {c.pixels.data(), c.stride, {0, 0, c.width, c.height}}; }
RasterPen Pen(int width = 1) { return {kInk, width}; }

std::set<std::pair<int, int>> Inked(const Canvas& c) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) != 0) s.insert({x, y});
    return s;
}

TEST(Raster, OnePixelLinesLeaveOutTheirLastPixel) {
    struct Case {
        const char* name;
        RasterPoint from, to;
        std::vector<std::string> art;
    } cases[] = {
        {"line-right", {0, 0}, {5, 0}, {"#####.", "......"}},
        {"line-left", {5, 1}, {0, 1}, {"......", ".#####"}},
        {"line-down", {1, 0}, {1, 2}, {".#....", ".#....", "......"}},
        // Halfway steps go to the upper pixel, whichever way the line runs.
        {"line-tie-down", {0, 0}, {4, 2}, {"##....", "..##..", "......"}},
        {"line-tie-up", {4, 2}, {0, 0}, {".#....", "..##..", "....#."}},
        // Steep lines take the left pixel on a tie.
        {"line-tie-steep", {0, 0}, {2, 4}, {"#.....", "#.....", ".#....", ".#....", "......"}},
        {"line-diagonal", {0, 3}, {3, 0}, {"......", "..#...", ".#....", "#....."}},
        {"line-empty", {2, 1}, {2, 1}, {"......", "......"}},
    };
    for (const Case& k : cases) {
        Canvas c(static_cast<int>(k.art[0].size()), static_cast<int>(k.art.size()));
        RasterLine(Whole(c), k.from, k.to, Pen());
        EXPECT_TRUE(SameCanvas(c, Art(k.art, kInk), k.name)) << k.name;
    }
}

TEST(Raster, ALineAndItsReverseCoverTheSamePixels) {
    // Drawn both ways, a line differs only in which end it leaves out; it
    // has one pixel per step along its longer axis.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 23);
    for (int n = 0; n < 400; ++n) {
        RasterPoint a{coord(random), coord(random)}, b{coord(random), coord(random)};
        if (a.x == b.x && a.y == b.y) continue;
        Canvas forward(24, 24), backward(24, 24);
        RasterLine(Whole(forward), a, b, Pen());
        RasterLine(Whole(backward), b, a, Pen());
        auto f = Inked(forward), r = Inked(backward);
        EXPECT_EQ(f.size(), size_t(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))));
        EXPECT_FALSE(f.count({int(b.x), int(b.y)}));
        f.insert({int(b.x), int(b.y)});
        r.insert({int(a.x), int(a.y)});
        ASSERT_EQ(f, r) << "(" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
    }
}

TEST(Raster, WidePensPaintRoundDotsAndKeepTheLastPixel) {
    struct Case {
        const char* name;
        int width;
        RasterPoint from, to;
        std::vector<std::string> art;
    } cases[] = {
        {"pen3-line",
         3,
         {2, 3},
         {6, 3},
         {".........", ".........", ".#######.", ".#######.", ".#######.", ".........", "........."}},
        // The extra pixel of an even pen lies up and to the left.
        {"pen2-line",
         2,
         {2, 3},
         {6, 3},
         {".........", ".........", ".######..", ".######..", ".........", ".........", "........."}},
        {"pen5-dot",
         5,
         {3, 3},
         {3, 3},
         {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
        // Widths below 1 draw as 1.
        {"pen0-line", 0, {1, 1}, {4, 1}, {".....", ".###.", "....."}},
        {"pen-negative-line", -5, {1, 1}, {4, 1}, {".....", ".###.", "....."}},
    };
    for (const Case& k : cases) {
        Canvas c(static_cast<int>(k.art[0].size()), static_cast<int>(k.art.size()));
        RasterLine(Whole(c), k.from, k.to, Pen(k.width));
        EXPECT_TRUE(SameCanvas(c, Art(k.art, kInk), k.name)) << k.name;
    }
}

TEST(Raster, RectanglesExcludeTheirRightAndBottomEdges) {
    const std::vector<std::string> ring = {"........", ".#####..", ".#...#..",
                                           ".#...#..", ".#####..", "........"};
    const std::vector<std::string> solid = {"........", ".#####..", ".#####..",
                                            ".#####..", ".#####..", "........"};
    struct Case {
        const char* name;
        RasterBox box;
        bool filled;
        const std::vector<std::string>& art;
    } cases[] = {
        {"rect-outline", {1, 1, 6, 5}, false, ring},
        {"rect-reversed", {6, 5, 1, 1}, false, ring},
        {"rect-filled", {1, 1, 6, 5}, true, solid},
    };
    for (const Case& k : cases) {
        Canvas c(8, 6);
        RasterRect(Whole(c), k.box, Pen(), k.filled);
        EXPECT_TRUE(SameCanvas(c, Art(k.art, kInk), k.name)) << k.name;
    }
    // An empty box draws nothing; a box one pixel wide is one column.
    Canvas empty(8, 6), column(8, 6);
    RasterRect(Whole(empty), {3, 1, 3, 5}, Pen(), true);
    RasterRect(Whole(column), {3, 1, 4, 4}, Pen(), false);
    EXPECT_TRUE(SameCanvas(empty, Canvas(8, 6), "rect-empty"));
    EXPECT_TRUE(SameCanvas(
        column, Art({"........", "...#....", "...#....", "...#....", "........", "........"}, kInk),
        "rect-column"));
}

TEST(Raster, AWidePenBordersBothSidesOfTheRing) {
    Canvas c(10, 9);
    RasterRect(Whole(c), {2, 2, 8, 7}, Pen(3), false);
    EXPECT_TRUE(SameCanvas(c,
                           Art({"..........", ".########.", ".########.", ".########.", ".###..###.",
                                ".########.", ".########.", ".########.", ".........."},
                               kInk),
                           "rect-pen3"));
}

TEST(Raster, EllipsesFillThePixelsWhoseCentresAreInside) {
    Canvas filled(10, 10), outline(10, 10);
    RasterEllipse(Whole(filled), {0, 0, 10, 10}, Pen(), true);
    RasterEllipse(Whole(outline), {0, 0, 10, 10}, Pen(), false);
    EXPECT_TRUE(SameCanvas(filled,
                           Art({"...####...", ".########.", ".########.", "##########", "##########",
                                "##########", "##########", ".########.", ".########.", "...####..."},
                               kInk),
                           "ellipse-filled"));
    // The outline is the ring of those pixels that touch an empty one on a side.
    EXPECT_TRUE(SameCanvas(outline,
                           Art({"...####...", ".##....##.", ".#......#.", "#........#", "#........#",
                                "#........#", "#........#", ".#......#.", ".##....##.", "...####..."},
                               kInk),
                           "ellipse-outline"));
    // A flat box: three rows of an ellipse 8 wide, whose middle row reaches
    // the box edges.
    Canvas flat(8, 3);
    RasterEllipse(Whole(flat), {0, 0, 8, 3}, Pen(), false);
    EXPECT_TRUE(SameCanvas(flat, Art({".######.", "#......#", ".######."}, kInk), "ellipse-flat"));
}

TEST(Raster, ArcsRunCounterClockwiseBetweenTheirRadials) {
    // A circle of radius 10 about (10, 10); radials through its four
    // compass points. Each arc is the circle's outline in the quadrants the
    // turn covers.
    const RasterBox box{0, 0, 20, 20};
    Canvas circle(20, 20);
    RasterEllipse(Whole(circle), box, Pen(), false);
    const RasterPoint east{20, 10}, north{10, 0}, west{0, 10}, south{10, 20};
    struct Case {
        const char* name;
        RasterPoint from, to;
        bool right, up, left, down; // quadrants: upper right, upper left, lower left, lower right
    } cases[] = {
        {"arc-east-north", east, north, true, false, false, false},
        {"arc-north-west", north, west, false, true, false, false},
        {"arc-east-west", east, west, true, true, false, false},
        {"arc-west-east", west, east, false, false, true, true},
        {"arc-south-east", south, east, false, false, false, true},
        {"arc-north-south", north, south, false, true, true, false},
        {"arc-full", east, east, true, true, true, true},
    };
    for (const Case& k : cases) {
        Canvas arc(20, 20), expected(20, 20);
        RasterArc(Whole(arc), box, k.from, k.to, Pen());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool quadrant = (x >= 10 && y < 10 && k.right) || (x < 10 && y < 10 && k.up) ||
                                      (x < 10 && y >= 10 && k.left) || (x >= 10 && y >= 10 && k.down);
                if (quadrant) expected.set(x, y, circle.at(x, y));
            }
        EXPECT_TRUE(SameCanvas(arc, expected, k.name)) << k.name;
    }
}

TEST(Raster, PolygonsCloseAndFillByTheAlternateRule) {
    // The outer square and an inner square wound the same way: the
    // alternate rule leaves the inner one empty (a winding rule would fill it).
    const RasterPoint ring[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0},
                                {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
    Canvas filled(9, 9);
    RasterPolygon(Whole(filled), ring, 10, Pen(), true);
    EXPECT_TRUE(SameCanvas(filled,
                           Art({"#########", "#########", "#########", "###...###", "###...###", "###...###",
                                "#########", "#########", "#########"},
                               kInk),
                           "polygon-even-odd"));
    // An outline is closed back to its first point.
    const RasterPoint triangle[] = {{0, 0}, {6, 0}, {0, 6}};
    Canvas outline(7, 7);
    RasterPolygon(Whole(outline), triangle, 3, Pen(), false);
    EXPECT_TRUE(SameCanvas(
        outline, Art({"#######", "#....#.", "#...#..", "#..#...", "#.#....", "##.....", "#......"}, kInk),
        "polygon-triangle"));
    // Fewer than two points draw nothing.
    Canvas none(7, 7);
    RasterPolygon(Whole(none), triangle, 1, Pen(), true);
    EXPECT_TRUE(SameCanvas(none, Canvas(7, 7), "polygon-one-point"));
}

TEST(Raster, EverythingIsCutAtTheClipWhateverTheCoordinates) {
    // The same shapes far outside and across the clip: only the clip changes,
    // and coordinates near the limits of 32 bits neither wrap nor hang.
    Canvas c(12, 12, 0x010101), expected(12, 12, 0x010101);
    RasterTarget t{c.pixels.data(), c.stride, {2, 2, 10, 10}};
    RasterLine(t, {-3000000000LL, -3000000000LL}, {3000000000LL, 3000000000LL}, Pen());
    for (int i = 2; i < 10; ++i)
        expected.set(i, i, kInk);
    RasterRect(t, {-4000000000LL, 5, 4000000000LL, 6}, Pen(), true);
    for (int x = 2; x < 10; ++x)
        expected.set(x, 5, kInk);
    const RasterPoint far[] = {{-2147483647LL, 0}, {2147483647LL, 0}, {2147483647LL, 3}, {-2147483647LL, 3}};
    RasterPolygon(t, far, 4, Pen(), true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            if (y >= 2 && x >= 2 && x < 10) expected.set(x, y, kInk);
    RasterEllipse(t, {-40000, -40000, 40000, 40000}, Pen(9), false);
    EXPECT_TRUE(SameCanvas(c, expected, "clip-far"));
}

} // namespace
