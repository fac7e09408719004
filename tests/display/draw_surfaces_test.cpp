// Draw surfaces: the command list byte for byte, its limit and messages,
// and what playback draws into the screen buffer every frame.
#include "core/screen.h"
#include "corvella.h"
#include "display/draw_surfaces.h"
#include "display/views.h"
#include "host/host.h"
#include "pixel_art.h"
#include "runtime_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace corvella;
using namespace displaytest;

namespace {

// The colour that both pen and fill have until a list sets another one.
constexpr uint32_t kGrey = 0x888888;

// Returns a copy, so clearing or refilling the list later does not change what was taken.
std::vector<uint8_t> ListOf(int h) {
    return std::vector<uint8_t>(DrawListBytes(h), DrawListBytes(h) + DrawListLength(h));
}

// Low byte first and as many bytes as a pointer has, 8 on a 64-bit build.
std::vector<uint8_t> AddressBytes(const void* p) {
    std::vector<uint8_t> b;
    uint64_t a = reinterpret_cast<uintptr_t>(p);
    for (size_t i = 0; i < sizeof(void*); ++i, a >>= 8)
        b.push_back(static_cast<uint8_t>(a));
    return b;
}

class DrawSurfacesTest : public RuntimeTest {
  protected:
    // Starts the runtime with the given AppInit and runs one frame.
    void StartWith(std::function<void()> init) {
        // The hook is set before Start so that the app's init finds it. Surfaces made there have
        // been drawn once when this returns, so a test can look at the screen straight away.
        // Handles get out of the init through variables captured by reference.
        testgame::hooks().init = std::move(init);
        Start();
        RunUntilFrame(1);
    }
    // Fills the list of h with one-byte commands up to `length` bytes.
    static void FillTo(int h, int length) {
        // A fill adds one byte and draws nothing, so it pads a list to an exact offset. length
        // must not exceed the list's limit of 9999: a full list drops further fills and this loop
        // would not end.
        while (DrawListLength(h) < length)
            DrawFill(h);
    }
};

TEST_F(DrawSurfacesTest, EachCallRecordsItsOpcodeAndArgumentsLittleEndian) {
    Start();
    // The list gets the address and not the points, so these values do not appear in the expected
    // bytes.
    static const int points[] = {1, 2, -1, -1};
    const std::vector<uint8_t> address = AddressBytes(points);
    // Each entry is one call with the bytes it must leave. A pen width keeps its low byte, so 300
    // (0x12C) becomes 44. Negative coordinates and angles are 16-bit two's complement: -90 is
    // 0xFFA6, stored as A6 FF. DrawLine has no opcode of its own and records opcode 3 for its
    // start and 4 for its end.
    struct Case {
        const char* call;
        std::function<int(int)> record;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"DrawSetPenWidth", [](int h) { return DrawSetPenWidth(h, 3); }, {1, 3}},
        {"DrawSetPenWidth negative", [](int h) { return DrawSetPenWidth(h, -2); }, {1, 0xFE}},
        {"DrawSetPenWidth 300", [](int h) { return DrawSetPenWidth(h, 300); }, {1, 44}},
        {"DrawSetColor", [](int h) { return DrawSetColor(h, 0x12345678); }, {2, 0x78, 0x56, 0x34, 0x12}},
        {"DrawMoveTo", [](int h) { return DrawMoveTo(h, 1, -1); }, {3, 1, 0, 0xFF, 0xFF}},
        // Coordinates keep their low 16 bits: 70000 is 0x11170.
        {"DrawLineTo", [](int h) { return DrawLineTo(h, 70000, 2); }, {4, 0x70, 0x11, 2, 0}},
        {"DrawCurveTo", [](int h) { return DrawCurveTo(h, 256, 0); }, {5, 0, 1, 0, 0}},
        {"DrawFill", [](int h) { return DrawFill(h); }, {6}},
        {"DrawSquare", [](int h) { return DrawSquare(h, 1, 2, 3, 4); }, {7, 1, 0, 2, 0, 3, 0, 4, 0}},
        {"DrawCircle", [](int h) { return DrawCircle(h, 1, 2, 3, 4); }, {8, 1, 0, 2, 0, 3, 0, 4, 0}},
        {"DrawSetFillColor", [](int h) { return DrawSetFillColor(h, 0xFF); }, {9, 0xFF, 0, 0, 0}},
        {"DrawSquareFill",
         [](int h) { return DrawSquareFill(h, -1, 2, 3, 4); },
         {10, 0xFF, 0xFF, 2, 0, 3, 0, 4, 0}},
        {"DrawCircleFill", [](int h) { return DrawCircleFill(h, 1, 2, 3, 4); }, {11, 1, 0, 2, 0, 3, 0, 4, 0}},
        {"DrawArc",
         [](int h) { return DrawArc(h, 50, 51, 20, 90, -90); },
         {12, 50, 0, 51, 0, 20, 0, 90, 0, 0xA6, 0xFF}},
        {"DrawLine", [](int h) { return DrawLine(h, 1, 2, 3, 4); }, {3, 1, 0, 2, 0, 4, 3, 0, 4, 0}},
    };
    const int h = DrawAdd(0, 0, 10, 10);
    for (const Case& k : cases) {
        // Emptying the list first leaves just the bytes of the one call.
        DrawClear(h);
        EXPECT_EQ(k.record(h), h) << k.call;
        EXPECT_EQ(ListOf(h), k.bytes) << k.call;
    }
    // Polygon commands hold the array's full address.
    std::vector<uint8_t> poly = {13}, polyFill = {14};
    poly.insert(poly.end(), address.begin(), address.end());
    polyFill.insert(polyFill.end(), address.begin(), address.end());
    DrawClear(h);
    EXPECT_EQ(DrawPoly(h, points), h);
    EXPECT_EQ(ListOf(h), poly);
    DrawClear(h);
    EXPECT_EQ(DrawPolyFill(h, points), h);
    EXPECT_EQ(ListOf(h), polyFill);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(DrawSurfacesTest, HandlesOutsideTheTableAreRefusedWithoutALineEnd) {
    Start();
    const int points[] = {-1, 0};
    // The table has the entries 0 to 9, so -1 and 10 are the nearest handles outside it.
    for (int bad : {-1, 10, 1 << 20}) {
        EXPECT_EQ(DrawClear(bad), 0);
        EXPECT_EQ(DrawSetPenWidth(bad, 1), 0);
        EXPECT_EQ(DrawSetColor(bad, 1), 0);
        EXPECT_EQ(DrawSetFillColor(bad, 1), 0);
        EXPECT_EQ(DrawMoveTo(bad, 1, 1), 0);
        EXPECT_EQ(DrawLineTo(bad, 1, 1), 0);
        EXPECT_EQ(DrawCurveTo(bad, 1, 1), 0);
        EXPECT_EQ(DrawFill(bad), 0);
        EXPECT_EQ(DrawSquare(bad, 1, 1, 1, 1), 0);
        EXPECT_EQ(DrawCircle(bad, 1, 1, 1, 1), 0);
        EXPECT_EQ(DrawPoly(bad, points), 0);
        EXPECT_EQ(DrawPolyFill(bad, points), 0);
        EXPECT_EQ(DrawSquareFill(bad, 1, 1, 1, 1), 0);
        EXPECT_EQ(DrawCircleFill(bad, 1, 1, 1, 1), 0);
        EXPECT_EQ(DrawArc(bad, 1, 1, 1, 1, 1), 0);
        EXPECT_EQ(DrawLine(bad, 1, 1, 2, 2), 0);
        // The messages run together in the order of the calls. DrawLine comes last and gives two,
        // under the names DrawMoveTo and DrawLineTo, so there is one message more than there are
        // calls.
        EXPECT_EQ(TakeDiagnostics(), "DrawClear - draw handle does not exist"
                                     "DrawSetPenWidth - draw handle does not exist"
                                     "DrawSetColor - draw handle does not exist"
                                     "DrawSetFillColor - draw handle does not exist"
                                     "DrawMoveTo - draw handle does not exist"
                                     "DrawLineTo - draw handle does not exist"
                                     "DrawCurveTo - draw handle does not exist"
                                     "DrawFill - draw handle does not exist"
                                     "DrawSquare - draw handle does not exist"
                                     "DrawCircle - draw handle does not exist"
                                     "DrawPoly - draw handle does not exist"
                                     "DrawPolyFill - draw handle does not exist"
                                     "DrawSquareFill - draw handle does not exist"
                                     "DrawCircleFill - draw handle does not exist"
                                     "DrawArc - draw handle does not exist"
                                     "DrawMoveTo - draw handle does not exist"
                                     "DrawLineTo - draw handle does not exist");
    }
    // Recording takes every handle of the table, handed out or not.
    EXPECT_EQ(DrawFill(0), 0);
    // Surface 9 has not been added, yet its list records. For handle 0 the return value looks the
    // same as a refusal, so the empty diagnostics below are what tells the two apart.
    EXPECT_EQ(DrawClear(9), 9);
    EXPECT_EQ(DrawFill(9), 9);
    EXPECT_EQ(DrawListLength(9), 1);
    EXPECT_EQ(TakeDiagnostics(), "");
    // Moving and showing take only surfaces handed out (and entry 0).
    EXPECT_EQ(DrawSetVisible(0, 1), 0);
    // Handle 1 lies in the table but has not been added yet, which is enough for a refusal here.
    // Entry 0 above passes without a message, so five calls give four messages.
    EXPECT_EQ(DrawSetVisible(1, 1), 0);
    EXPECT_EQ(DrawSetVisible(-1, 1), 0);
    EXPECT_EQ(DrawSetxy(1, 1, 1), 0);
    EXPECT_EQ(DrawSetxy(-3, 1, 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "DrawSetVisible - Draw surface does not exist"
                                 "DrawSetVisible - Draw surface does not exist"
                                 "DrawSetxy - Draw surface does not exist"
                                 "DrawSetxy - Draw surface does not exist");
    const int h = DrawAdd(0, 0, 1, 1);
    EXPECT_EQ(DrawSetVisible(h, 0), h);
    EXPECT_EQ(DrawSetxy(h, 5, 5), h);
}

TEST_F(DrawSurfacesTest, TheTenthSurfaceIsRefused) {
    Start();
    // Handles are given out in order from 1 to 9, and entry 0 is not among them. Odd ones come
    // from DrawAdd, even ones from DrawWinAdd.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(i % 2 ? DrawAdd(0, 0, 1, 1) : DrawWinAdd(0, 0, 1, 1), i);
    EXPECT_EQ(DrawAdd(0, 0, 1, 1), 0);
    // A refused window surface reports under DrawAdd's name and must not leave a view behind. The
    // count below allows for the four window surfaces and one view that exists without them.
    EXPECT_EQ(DrawWinAdd(0, 0, 1, 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "DrawAdd - too many Draw surfaces"
                                 "DrawAdd - too many Draw surfaces");
    // Only DrawWinAdd made views: surfaces 2, 4, 6 and 8.
    EXPECT_EQ(ViewCount(), 5);
}

// A list holds 9999 bytes, and the opcode and each argument are checked against that one by one. A
// part that does not fit is left out with one message, and recording goes on with the next part.
// An opcode or pen width takes 1 byte, a coordinate 2, a colour 4 and an address 8.
TEST_F(DrawSurfacesTest, AFullListDropsEachPartThatDoesNotFit) {
    Start();
    const int h = DrawAdd(0, 0, 10, 10);
    const std::string full = "Draw error 42 - drawing too complex";
    // From 9996 a line's opcode reaches 9997 and x reaches 9999, so y is lost: one message. From
    // 9997 the opcode reaches 9998, and neither x nor y fits the one byte left: two messages. The
    // arc's opcode and first four arguments take it from 9990 to 9999, and the fifth is dropped.
    // The address case counts on 8-byte pointers: 9993 + 8 is past the limit.
    struct Case {
        const char* what;
        int start; // list length before the call
        std::function<void(int)> record;
        int length; // after it
        int messages;
    } cases[] = {
        {"line fits exactly", 9994, [](int h) { DrawLineTo(h, 1, 1); }, 9999, 0},
        {"line without y", 9996, [](int h) { DrawLineTo(h, 1, 1); }, 9999, 1},
        {"line without x and y", 9998, [](int h) { DrawLineTo(h, 1, 1); }, 9999, 2},
        {"nothing of a line", 9999, [](int h) { DrawLineTo(h, 1, 1); }, 9999, 3},
        {"x dropped, one byte left", 9997, [](int h) { DrawLineTo(h, 1, 1); }, 9998, 2},
        {"arc without its sweep", 9990, [](int h) { DrawArc(h, 1, 1, 1, 1, 1); }, 9999, 1},
        {"colour dropped", 9995, [](int h) { DrawSetColor(h, 1); }, 9996, 1},
        {"address dropped", 9992, [](int h) { DrawPoly(h, nullptr); }, 9993, 1},
        {"pen width fits", 9997, [](int h) { DrawSetPenWidth(h, 1); }, 9999, 0},
        {"a fill fits after a drop", 9997,
         [](int h) {
             // The colour's opcode takes the list to 9998 and its value is dropped, but the single
             // byte of the fill still fits.
             DrawSetColor(h, 1);
             DrawFill(h);
         },
         9999, 1},
        {"DrawLine half recorded", 9993, [](int h) { DrawLine(h, 1, 1, 2, 2); }, 9999, 2},
    };
    for (const Case& k : cases) {
        DrawClear(h);
        FillTo(h, k.start);
        // Throws away earlier messages, so that the comparison sees those of the recorded call
        // alone.
        TakeDiagnostics();
        k.record(h);
        EXPECT_EQ(DrawListLength(h), k.length) << k.what;
        std::string expected;
        for (int i = 0; i < k.messages; ++i)
            expected += full;
        EXPECT_EQ(TakeDiagnostics(), expected) << k.what;
    }
}

TEST_F(DrawSurfacesTest, ANewSurfaceDrawsAGreyLineWithoutItsLastPixel) {
    int h = 0;
    // The surface's origin falls on (2, 2) of the screen part below, which leaves a margin where
    // stray pixels would show.
    StartWith([&] { h = DrawWinAdd(20, 30, 50, 50); });
    EXPECT_TRUE(SameCanvas(ScreenPart(18, 28, 16, 4), Canvas(16, 4), "draw-new-empty"));
    // Without a DrawMoveTo the pen starts at the surface's (0, 0). The line to x = 10 inks 0 to 9,
    // which are the screen columns 20 to 29.
    DrawLineTo(h, 10, 0);
    RunUntilFrame(2);
    EXPECT_TRUE(SameCanvas(
        ScreenPart(18, 28, 16, 4),
        Art({"................", "................", "..##########....", "................"}, kGrey),
        "draw-grey-line"));
    // The drawing stays frame after frame.
    RunUntilFrame(3);
    EXPECT_EQ(ScreenPixel(29, 30), kGrey);
}

TEST_F(DrawSurfacesTest, OutlinesInThePenColourAndFilledShapesBorderedInTheFillColour) {
    int red = 0, blue = 0, wide = 0;
    StartWith([&] {
        red = DrawWinAdd(0, 0, 20, 20);
        // The last two arguments of a square are width and height: the outline lies on columns and
        // rows 0 and 9, and the eleventh column and row of the compared part stay empty.
        DrawSetColor(red, 0xFF0000);
        DrawSquare(red, 0, 0, 10, 10);
        blue = DrawWinAdd(100, 0, 20, 20);
        DrawSetColor(blue, 0xFF0000);
        DrawSetFillColor(blue, 0x0000FF);
        DrawSquareFill(blue, 0, 0, 10, 10);
        // A wide pen borders a filled square outwards too, in the fill colour.
        wide = DrawWinAdd(200, 0, 20, 20);
        // A pen of width 3 reaches one pixel past each edge, so the 4 x 4 square at (2, 2) covers
        // 1 to 6 instead of 2 to 5. The red pen colour must not appear.
        DrawSetPenWidth(wide, 3);
        DrawSetColor(wide, 0xFF0000);
        DrawSetFillColor(wide, 0x00FF00);
        DrawSquareFill(wide, 2, 2, 4, 4);
    });
    // Each row of ring is replaced below. solid keeps its text in the rows 0 to 9.
    std::vector<std::string> ring(11, "#.........#"), solid(11, "##########.");
    ring[0] = ring[9] = "##########.";
    for (int y = 1; y < 9; ++y)
        ring[y] = "#........#.";
    ring[10] = solid[10] = "...........";
    EXPECT_TRUE(SameCanvas(ScreenPart(0, 0, 11, 11), Art(ring, 0xFF0000), "draw-red-outline"));
    EXPECT_TRUE(SameCanvas(ScreenPart(100, 0, 11, 11), Art(solid, 0x0000FF), "draw-blue-square"));
    EXPECT_TRUE(SameCanvas(
        ScreenPart(200, 0, 8, 8),
        Art({"........", ".######.", ".######.", ".######.", ".######.", ".######.", ".######.", "........"},
            0x00FF00),
        "draw-wide-fill"));
}

TEST_F(DrawSurfacesTest, TheTwoQuarterArcsAreTheSame) {
    // An arc takes its centre, radius, start angle and sweep in degrees, counted counterclockwise
    // from the right. 0 with 90 runs from the right to the top, and 90 with -90 runs back over the
    // same quarter.
    StartWith([] {
        DrawArc(DrawWinAdd(0, 0, 100, 100), 50, 50, 20, 0, 90);
        DrawArc(DrawWinAdd(100, 0, 100, 100), 50, 50, 20, 90, -90);
        // Sweeps of 0 and 360 draw the whole circle.
        DrawArc(DrawWinAdd(0, 100, 100, 100), 50, 50, 20, 30, 0);
        DrawArc(DrawWinAdd(100, 100, 100, 100), 50, 50, 20, 30, 360);
        // The 40 x 40 box at (30, 30) holds the circle around (50, 50) with radius 20, so the full
        // arcs can be compared with it pixel by pixel.
        DrawCircle(DrawWinAdd(200, 100, 100, 100), 30, 30, 40, 40);
    });
    const Canvas first = ScreenPart(0, 0, 100, 100);
    EXPECT_TRUE(SameCanvas(ScreenPart(100, 0, 100, 100), first, "draw-arc-quarters"));
    // From the point right of the centre up to the point above it: the
    // circle's upper-right quadrant.
    const Canvas circle = ScreenPart(200, 100, 100, 100);
    Canvas quadrant(100, 100);
    // The count keeps the comparison from passing on two blank images.
    int inked = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x)
            if (circle.at(x, y)) quadrant.set(x, y, circle.at(x, y)), ++inked;
    EXPECT_GT(inked, 20);
    EXPECT_TRUE(SameCanvas(first, quadrant, "draw-arc-upper-right"));
    // The circle covers 30 to 69 in both directions, so the quarter ends at column 69 on the right
    // and at row 30 on top.
    EXPECT_EQ(first.at(69, 49), kGrey);
    EXPECT_EQ(first.at(50, 30), kGrey);
    EXPECT_TRUE(SameCanvas(ScreenPart(0, 100, 100, 100), circle, "draw-arc-sweep-0"));
    EXPECT_TRUE(SameCanvas(ScreenPart(100, 100, 100, 100), circle, "draw-arc-sweep-360"));
}

TEST_F(DrawSurfacesTest, PolygonsAreReadFromTheGameArrayAtEveryFrame) {
    // A triangle with an end mark; an array that starts with the mark; 150
    // points without one, whose last 50 would reach the right half.
    static int triangle[] = {0, 0, 6, 0, 0, 6, -1, 0};
    // An array is a row of x, y pairs that ends at an x of -1. Here the first x is the mark, so
    // there are no points and the later numbers do not count. The arrays are static because the
    // list keeps just their addresses, and they must outlive every frame that plays them.
    static int none[] = {-1, 5, 10, 10, 20, 20};
    static int many[300];
    // Points 0 to 99 switch between x = 10 and 15, with y = 10 for the first fifty and 15 for the
    // rest. Points 100 to 149 all lie at (60, 40). No x is -1, so the limit of 100 points has to
    // end the reading, and ink outside the small box betrays a point too many.
    for (int i = 0; i < 150; ++i) {
        many[2 * i] = i < 100 ? 10 + (i % 2) * 5 : 60;
        many[2 * i + 1] = i < 100 ? 10 + (i / 50) * 5 : 40;
    }
    int h = 0;
    StartWith([&] {
        h = DrawWinAdd(0, 0, 100, 100);
        DrawPoly(h, triangle);
        DrawPolyFill(h, none);
        DrawPolyFill(h, nullptr); // no array: nothing to read, nothing drawn
        DrawSetFillColor(h, 0xFF0000);
        DrawPolyFill(h, many);
    });
    EXPECT_TRUE(
        SameCanvas(ScreenPart(0, 0, 7, 7),
                   Art({"#######", "#....#.", "#...#..", "#..#...", "#.#....", "##.....", "#......"}, kGrey),
                   "draw-poly-triangle"));
    // The first 100 points keep to the box (10..15, 10..15).
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (x > 15 || y > 15) {
                // Asserting stops at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(ScreenPixel(x, y), 0u) << x << "," << y;
            }
    EXPECT_EQ(ScreenPixel(10, 10), 0xFF0000u);
    // The array is read again: a changed point changes the next frame.
    triangle[2] = 3;
    // Nothing was recorded anew: the second point moved from x = 6 to x = 3 in the array. The top
    // edge now spans 0 to 3, so (5, 0) empties and (2, 0) stays.
    RunUntilFrame(2);
    EXPECT_EQ(ScreenPixel(5, 0), 0u);
    EXPECT_EQ(ScreenPixel(2, 0), kGrey);
}

TEST_F(DrawSurfacesTest, PlaybackStartsFromTheResetStateAndIsClippedToTheSurface) {
    int first = 0, second = 0, hidden = 0, unseen = 0;
    StartWith([&] {
        // This surface draws nothing. It sets pen, width and fill so that any state carried over
        // would change the look of the next one.
        first = DrawWinAdd(0, 0, 40, 10);
        DrawSetColor(first, 0xFF0000);
        DrawSetPenWidth(first, 5);
        DrawSetFillColor(first, 0x00FF00);
        // The second surface inherits nothing of the first.
        second = DrawWinAdd(0, 20, 40, 10);
        // In the reset state this is a grey line one pixel thick on columns 0 to 3, and the square
        // after it takes columns 10 and 11.
        DrawLine(second, 0, 0, 4, 0);
        DrawSquareFill(second, 10, 0, 2, 2);
        // A fill far larger than the surface covers exactly its rectangle.
        hidden = DrawWinAdd(50, 50, 20, 10);
        // The surface is 20 x 10 at (50, 50), so the columns 50 to 69 and the rows 50 to 59 are
        // inked and the ring of pixels around them stays empty.
        DrawSquareFill(hidden, -100, -100, 1000, 1000);
        unseen = DrawAdd(0, 40, 10, 10); // no view: never drawn
        DrawSquareFill(unseen, 0, 0, 5, 5);
    });
    EXPECT_TRUE(SameCanvas(ScreenPart(0, 20, 13, 3),
                           Art({"####......##.", "..........##.", "............."}, kGrey),
                           "draw-reset-state"));
    EXPECT_TRUE(SameCanvas(ScreenPart(49, 49, 22, 12),
                           Art({"......................", ".####################.", ".####################.",
                                ".####################.", ".####################.", ".####################.",
                                ".####################.", ".####################.", ".####################.",
                                ".####################.", ".####################.", "......................"},
                               kGrey),
                           "draw-clip"));
    EXPECT_EQ(ScreenPixel(0, 40), 0u);
    // Moving the surface moves its drawing and its clip.
    DrawSetxy(hidden, 60, 55);
    RunUntilFrame(2);
    EXPECT_EQ(ScreenPixel(50, 50), 0u);
    EXPECT_EQ(ScreenPixel(60, 55), kGrey);
    // The far corner is 60 + 20 - 1 = 79 by 55 + 10 - 1 = 64, so column 80 is already outside.
    EXPECT_EQ(ScreenPixel(79, 64), kGrey);
    EXPECT_EQ(ScreenPixel(80, 64), 0u);
    // Hidden, and cleared and drawn anew.
    DrawSetVisible(hidden, 0);
    // Without the clear, the new commands would follow the old ones and the grey line would still
    // be drawn.
    DrawClear(second);
    DrawSetColor(second, 0x0000FF);
    DrawLine(second, 0, 1, 3, 1);
    RunUntilFrame(3);
    EXPECT_EQ(ScreenPixel(60, 55), 0u);
    EXPECT_TRUE(SameCanvas(ScreenPart(0, 20, 13, 3),
                           Art({".............", "###..........", "............."}, 0x0000FF),
                           "draw-cleared"));
}

TEST_F(DrawSurfacesTest, CurvesAndFillsTakeSpaceButDrawNothing) {
    int h = 0;
    StartWith([&] {
        h = DrawWinAdd(0, 0, 50, 50);
        DrawMoveTo(h, 5, 5);
        DrawCurveTo(h, 40, 40);
        DrawFill(h);
        DrawLineTo(h, 9, 5); // from (5, 5): the curve moved nothing
    });
    // Move, curve and line each take an opcode and two 2-byte coordinates; the fill is a bare
    // opcode.
    EXPECT_EQ(DrawListLength(h), 5 + 5 + 1 + 5);
    EXPECT_TRUE(SameCanvas(
        ScreenPart(0, 0, 50, 50),
        [] {
            Canvas c(50, 50);
            for (int x = 5; x < 9; ++x)
                c.set(x, 5, kGrey);
            return c;
        }(),
        "draw-curve-fill"));
}

TEST_F(DrawSurfacesTest, NoCommandStartsAfterOffset9983) {
    // A square recorded at offset 9983 is drawn; one recorded at 9984 is not,
    // though the list holds all of it.
    for (int start : {9983, 9984}) {
        SCOPED_TRACE(start);
        int h = 0;
        StartWith([&] {
            h = DrawWinAdd(0, 0, 20, 20);
            // Playback steps over the padding one byte at a time, so the square's opcode sits
            // exactly at start.
            FillTo(h, start);
            DrawSquareFill(h, 0, 0, 4, 4);
        });
        // The square takes an opcode and four 2-byte arguments. 9984 + 9 = 9993 is within the
        // limit, so a missing square is the work of playback and not of recording.
        EXPECT_EQ(DrawListLength(h), start + 9);
        EXPECT_EQ(ScreenPixel(0, 0), start == 9983 ? kGrey : 0u);
        // Each round ends its own runtime before the next StartWith starts another.
        Finish();
    }
}

TEST_F(DrawSurfacesTest, AnIncompleteCommandAtTheEndReadsOnlyInsideTheList) {
    // Lists whose last command lacks arguments, played in a buffer that
    // holds exactly the list: the sanitizer build sees any read past it.
    std::vector<uint8_t> list(kDrawListSize, 0);
    std::vector<uint8_t> pixels(40 * 40 * 4);
    const RasterTarget target{pixels.data(), 40 * 4, {0, 0, 40, 40}};
    // The last opcode moves from 12 bytes before the last playable offset to the end of the list,
    // so it lies on both sides of that border. Opcode 12 is the longest of the four with 11 bytes.
    // The polygon opcodes 13 and 14 are not among them: the filler bytes would stand where their
    // address belongs.
    for (int last = kDrawLastCommand - 12; last < kDrawListLimit; ++last)
        for (uint8_t op : {uint8_t{4}, uint8_t{10}, uint8_t{12}, uint8_t{2}}) {
            // Opcode 6 has no arguments, so playback walks through the padding and arrives exactly
            // at last.
            std::fill(list.begin(), list.end(), uint8_t{6});
            list[last] = op;
            for (int i = last + 1; i < kDrawListSize; ++i)
                list[i] = 0x05;
            // The length covers the last opcode and none of its arguments.
            DrawPlayList(list.data(), last + 1, 0, 0, target, DrawGameArray);
        }
    // A square at 9983 with its bytes beyond the length: drawn from them.
    std::fill(list.begin(), list.end(), uint8_t{6});
    // Opcode 10 with x = 1, y = 1, width 3 and height 3, low bytes first.
    const uint8_t square[] = {10, 1, 0, 1, 0, 3, 0, 3, 0};
    std::memcpy(&list[kDrawLastCommand], square, sizeof square);
    // The rounds above may have drawn into this buffer, and the check for an empty pixel needs it
    // blank.
    std::fill(pixels.begin(), pixels.end(), 0);
    DrawPlayList(list.data(), kDrawLastCommand + 1, 0, 0, target, DrawGameArray);
    // A pixel lies at (row * 40 + column) * 4, with red two bytes further on. The square covers 1
    // to 3 both ways, so (1, 1) and (3, 3) are grey and (4, 4) is empty.
    EXPECT_EQ(pixels[(1 * 40 + 1) * 4], 0x88);
    EXPECT_EQ(pixels[(3 * 40 + 3) * 4 + 2], 0x88);
    EXPECT_EQ(pixels[(4 * 40 + 4) * 4], 0);
}

} // namespace

namespace {

TEST_F(DrawSurfacesTest, ASurfaceIsCutAtTheSquareScreenBufferInBothProfiles) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        const int d = tablet ? 1024 : 480;
        // StartWith does not fit here because Start needs the profile flag. d is captured by
        // value, so the stored init does not depend on the loop's variable.
        testgame::hooks().init = [d] {
            // The 50 x 50 surface hangs over the lower right corner, and just 10 columns and 6
            // rows of it lie on the buffer.
            const int h = DrawWinAdd(d - 10, d - 6, 50, 50);
            DrawSetPenWidth(h, 9);
            DrawSquareFill(h, -20, -20, 100, 100);
            DrawLine(h, 0, 0, 200, 200);
        };
        Start(tablet);
        RunUntilFrame(1);
        const OffscreenBuffer& s = ScreenBuffer();
        ASSERT_EQ(s.side, d);
        // Each pixel of the buffer is checked, since a row drawn too far would carry on at the
        // left edge of the next row, away from the surface.
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x)
                ASSERT_EQ(ScreenPixel(x, y), x >= d - 10 && y >= d - 6 ? kGrey : 0u) << x << "," << y;
        Finish();
    }
}

} // namespace
