// The drawing rule: placement and clipping, nearest scaling, plain copy and
// blending, on tiny pictures made here.
#include "display_support.h"

#include <random>

using namespace corvella;
using namespace displaytest;

namespace {

// A picture whose every pixel tells where it came from: red = column * 16,
// green = row * 16 (top row first), blue = 0x40.
Picture Numbered(int w, int h) {
    return MakePicture(
        w, h, [](int u, int v) { return (uint32_t(u * 16) << 16) | (uint32_t(v * 16) << 8) | 0x40; });
}
uint32_t NumberedAt(int u, int v) { return (uint32_t(u * 16) << 16) | (uint32_t(v * 16) << 8) | 0x40; }

TEST(PictureDraw, BlendsByTheShiftRule) {
    // (colour, target, opacity, expected channel value); the mix is
    // (c * a + t * (255 - a)) >> 8, worked out by hand.
    struct Case {
        uint8_t c, t, a, expected;
    } cases[] = {
        {255, 0, 128, 127},   // white over black at 128
        {255, 255, 128, 254}, // white over white never quite reaches white
        {200, 100, 64, 124},  // (12800 + 19100) >> 8
        {0, 255, 1, 253},     // (0 + 254 * 255) >> 8
        {10, 20, 0, 20},      // opacity 0 leaves the target
        {10, 20, 255, 10},    // opacity 255 writes the colour
        {255, 255, 254, 254}, // (64770 + 255) >> 8
    };
    for (const Case& k : cases) {
        Picture p = SolidPicture(1, 1, (uint32_t(k.c) << 16) | (uint32_t(k.c) << 8) | k.c);
        p.allocateAlpha(k.a);
        Canvas canvas(1, 1, (uint32_t(k.t) << 16) | (uint32_t(k.t) << 8) | k.t);
        PictureDraw(p, canvas.target(), 0, 0, -1, -1, nullptr);
        uint32_t e = k.expected;
        EXPECT_EQ(canvas.at(0, 0), (e << 16) | (e << 8) | e)
            << int(k.c) << " over " << int(k.t) << " at " << int(k.a);
    }
}

TEST(PictureDraw, OpacityZeroChangesNothingAndFullOpacityCopies) {
    Picture plain = Numbered(6, 5);
    Picture clear = plain, opaque = plain;
    clear.allocateAlpha(0);
    opaque.allocateAlpha(255);
    Canvas background(10, 10, 0x123456);
    Canvas a = background, b = background, c = background;
    PictureDraw(clear, a.target(), 2, 3, -1, -1, nullptr);
    PictureDraw(opaque, b.target(), 2, 3, -1, -1, nullptr);
    PictureDraw(plain, c.target(), 2, 3, -1, -1, nullptr);
    EXPECT_TRUE(SameCanvas(a, background, "draw-alpha0"));
    EXPECT_TRUE(SameCanvas(b, c, "draw-alpha255"));
    EXPECT_EQ(c.at(2, 3), NumberedAt(0, 0));
    EXPECT_EQ(c.at(7, 7), NumberedAt(5, 4));
    EXPECT_EQ(c.at(8, 8), 0x123456u);
}

TEST(PictureDraw, ClipsWithoutMovingThePicture) {
    // A 10 x 10 picture at (-5, -5) changes only the top-left 5 x 5 pixels
    // and shows its bottom-right quarter there.
    Picture p = Numbered(10, 10);
    Canvas canvas(20, 20, 0x000001);
    ClipRect clip{0, 0, 20, 20};
    PictureDraw(p, canvas.target(), -5, -5, -1, -1, &clip);
    Canvas expected(20, 20, 0x000001);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            expected.set(x, y, NumberedAt(x + 5, y + 5));
    EXPECT_TRUE(SameCanvas(canvas, expected, "draw-clip-minus5"));

    // A clip rectangle inside the target, and one far larger than it.
    Canvas inner(20, 20, 0x000001);
    ClipRect small{3, 4, 6, 8};
    PictureDraw(p, inner.target(), 0, 0, -1, -1, &small);
    Canvas innerExpected(20, 20, 0x000001);
    for (int y = 4; y < 8; ++y)
        for (int x = 3; x < 6; ++x)
            innerExpected.set(x, y, NumberedAt(x, y));
    EXPECT_TRUE(SameCanvas(inner, innerExpected, "draw-clip-inner"));

    Canvas edge(8, 8, 0x000001);
    ClipRect huge{-1000, -1000, 1000, 1000};
    PictureDraw(p, edge.target(), 3, 3, -1, -1, &huge);
    EXPECT_EQ(edge.at(7, 7), NumberedAt(4, 4));
    EXPECT_EQ(edge.at(2, 2), 0x000001u);
}

TEST(PictureDraw, PlacementOutsideTheClipDrawsNothing) {
    Picture p = Numbered(4, 4);
    struct Case {
        int x, y;
    } cases[] = {{20, 0}, {0, 20}, {-4, 0}, {0, -4}, {-100000, -100000}, {2147483600, 5}};
    for (const Case& k : cases) {
        Canvas canvas(20, 20, 0x000001);
        PictureDraw(p, canvas.target(), k.x, k.y, -1, -1, nullptr);
        EXPECT_TRUE(SameCanvas(canvas, Canvas(20, 20, 0x000001), "draw-outside")) << k.x << "," << k.y;
    }
}

TEST(PictureDraw, ScalesToNearestPixels) {
    // 2 x 2 drawn at 4 x 4: columns x, x+1 show column 0, x+2, x+3 column 1;
    // rows likewise, picture row 0 on top.
    Picture p = Numbered(2, 2);
    Canvas canvas(6, 6, 0);
    PictureDraw(p, canvas.target(), 1, 1, 4, 4, nullptr);
    Canvas expected(6, 6, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            expected.set(1 + x, 1 + y, NumberedAt(x / 2, y / 2));
    EXPECT_TRUE(SameCanvas(canvas, expected, "draw-scale-2x"));

    // 3 x 3 stretched to 7 x 7 and shrunk to 2 x 2, with the factors in
    // single precision: columns floor(i * 3/7) and rows from the bottom.
    Canvas wide(7, 7, 0);
    Picture q = Numbered(3, 3);
    PictureDraw(q, wide.target(), 0, 0, 7, 7, nullptr);
    const int columns[7] = {0, 0, 0, 1, 1, 2, 2};
    const int rows[7] = {0, 0, 1, 1, 2, 2, 2};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(wide.at(x, y), NumberedAt(columns[x], rows[y])) << x << "," << y;

    Canvas shrunk(2, 2, 0);
    PictureDraw(Numbered(5, 5), shrunk.target(), 0, 0, 2, 2, nullptr);
    // fx = 2.5: columns 0 and 2; rows: floor(5 - 2.5) = 2 and floor(5 - 5) = 0
    // counted from the bottom, so picture rows 2 and 4.
    EXPECT_EQ(shrunk.at(0, 0), NumberedAt(0, 2));
    EXPECT_EQ(shrunk.at(1, 0), NumberedAt(2, 2));
    EXPECT_EQ(shrunk.at(0, 1), NumberedAt(0, 4));
    EXPECT_EQ(shrunk.at(1, 1), NumberedAt(2, 4));
}

TEST(PictureDraw, NegativeSizeMeansOwnSizeAndZeroDrawsNothing) {
    Picture p = Numbered(3, 2);
    struct Case {
        int w, h, expectWidth, expectHeight;
    } cases[] = {{-1, -1, 3, 2}, {-1, 4, 3, 4}, {6, -7, 6, 2}, {0, 5, 0, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}};
    for (const Case& k : cases) {
        Canvas canvas(10, 10, 0x000001);
        PictureDraw(p, canvas.target(), 0, 0, k.w, k.h, nullptr);
        int width = 0, height = 0;
        for (int x = 0; x < 10; ++x)
            if (canvas.at(x, 0) != 0x000001) width = x + 1;
        for (int y = 0; y < 10; ++y)
            if (canvas.at(0, y) != 0x000001) height = y + 1;
        EXPECT_EQ(width, k.expectWidth) << k.w << " x " << k.h;
        EXPECT_EQ(height, k.expectHeight) << k.w << " x " << k.h;
    }
    Canvas canvas(4, 4, 0x000001);
    PictureDraw(Picture{}, canvas.target(), 0, 0, -1, -1, nullptr);
    EXPECT_TRUE(SameCanvas(canvas, Canvas(4, 4, 0x000001), "draw-empty"));
}

TEST(PictureDraw, HugeScaledSizesStayInsideTheTarget) {
    Picture p = Numbered(2, 2);
    Canvas canvas(8, 8, 0);
    PictureDraw(p, canvas.target(), -1500000000, -1500000000, 2000000000, 2000000000, nullptr);
    // The target lies in the picture's bottom-right quarter.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(canvas.at(x, y), NumberedAt(1, 1));
}

TEST(PictureDraw, TransparentColourIsSkipped) {
    Picture p = MakePicture(3, 1, [](int u, int) { return u == 1 ? 0xFF00FFu : 0x112233u; });
    p.hasTransparent = true;
    p.transparent = 0xFF00FF;
    for (bool scaled : {false, true}) {
        Canvas canvas(6, 1, 0x777777);
        PictureDraw(p, canvas.target(), 0, 0, scaled ? 6 : -1, -1, nullptr);
        if (scaled) {
            const uint32_t expected[6] = {0x112233, 0x112233, 0x777777, 0x777777, 0x112233, 0x112233};
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(canvas.at(x, 0), expected[x]) << x;
        } else {
            EXPECT_EQ(canvas.at(0, 0), 0x112233u);
            EXPECT_EQ(canvas.at(1, 0), 0x777777u);
            EXPECT_EQ(canvas.at(2, 0), 0x112233u);
        }
    }
    // With an alpha plane as well: the transparent pixel stays whatever its opacity.
    p.allocateAlpha(128);
    Canvas canvas(3, 1, 0x000000);
    PictureDraw(p, canvas.target(), 0, 0, -1, -1, nullptr);
    EXPECT_EQ(canvas.at(1, 0), 0u);
    EXPECT_EQ(canvas.at(0, 0), 0x081119u); // 0x11, 0x22, 0x33 at 128: 8, 17, 25
}

// A palette picture of the given depth whose indices are given top row first.
Picture PalettePicture(int bpp, int w, int h, const std::vector<int>& indices) {
    Picture p;
    p.allocate(w, h, bpp);
    p.paletteSize = 1 << bpp;
    for (int i = 0; i < p.paletteSize; ++i) {
        p.palette[i][0] = static_cast<uint8_t>(i * 3);
        p.palette[i][1] = static_cast<uint8_t>(i * 5);
        p.palette[i][2] = static_cast<uint8_t>(255 - i);
        p.palette[i][3] = 255;
    }
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            int index = indices[static_cast<size_t>(v) * w + u];
            uint8_t* row = p.row(h - 1 - v);
            if (bpp == 8)
                row[u] = static_cast<uint8_t>(index);
            else if (bpp == 4)
                row[u >> 1] |= static_cast<uint8_t>((u & 1) ? index : index << 4);
            else
                row[u >> 3] |= static_cast<uint8_t>(index << (7 - (u & 7)));
        }
    return p;
}

uint32_t EntryColour(int i) {
    return (uint32_t(255 - i) << 16) | (uint32_t(i * 5 & 255) << 8) | uint32_t(i * 3 & 255);
}

TEST(PictureDraw, PalettePicturesOfEveryDepthDrawTheirEntries) {
    for (int bpp : {1, 4, 8}) {
        const int w = 11, h = 3;
        std::vector<int> indices;
        for (int i = 0; i < w * h; ++i)
            indices.push_back((i * 7) % (1 << bpp));
        Picture p = PalettePicture(bpp, w, h, indices);
        for (int scale : {1, 2}) {
            Canvas canvas(w * 2, h * 2, 0);
            PictureDraw(p, canvas.target(), 0, 0, w * scale, h * scale, nullptr);
            for (int y = 0; y < h * scale; ++y)
                for (int x = 0; x < w * scale; ++x)
                    ASSERT_EQ(canvas.at(x, y),
                              EntryColour(indices[static_cast<size_t>(y / scale) * w + x / scale]))
                        << bpp << " bits, scale " << scale << " at " << x << "," << y;
        }
    }
}

TEST(PictureDraw, PaletteOpacityAndTransparentIndex) {
    Picture p = PalettePicture(8, 4, 1, {0, 1, 2, 3});
    for (int i = 0; i < 4; ++i)
        p.palette[i][0] = p.palette[i][1] = p.palette[i][2] = 255;
    p.paletteAlpha = true;
    p.palette[0][3] = 0;   // a = (255 * 1) >> 8 = 0: unchanged
    p.palette[1][3] = 127; // a = (255 * 128) >> 8 = 127: white over black gives 126
    p.palette[2][3] = 255; // a = 255: written
    p.palette[3][3] = 200; // but index 3 is the transparent index
    p.hasTransparent = true;
    p.transparent = 3;
    Canvas canvas(4, 1, 0);
    PictureDraw(p, canvas.target(), 0, 0, -1, -1, nullptr);
    EXPECT_EQ(canvas.at(0, 0), 0u);
    EXPECT_EQ(canvas.at(1, 0), 0x7E7E7Eu);
    EXPECT_EQ(canvas.at(2, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(3, 0), 0u);

    // Palette opacity combines with the alpha plane: (128 * 128) >> 8 = 64.
    p.hasTransparent = false;
    p.allocateAlpha(128);
    Canvas faded(4, 1, 0);
    PictureDraw(p, faded.target(), 0, 0, -1, -1, nullptr);
    EXPECT_EQ(faded.at(1, 0), 0x3F3F3Fu); // (255 * 64) >> 8 = 63
    EXPECT_EQ(faded.at(2, 0), 0x7F7F7Fu); // a = (128 * 256) >> 8 = 128 gives 127
}

TEST(PictureDraw, BlendOfScaledAlphaPictureMatchesTheRuleEverywhere) {
    // Random colours and opacities, drawn scaled and clipped, checked pixel
    // by pixel against the rule worked out here.
    std::mt19937 rng(7);
    const int w = 9, h = 7;
    Picture p = MakePicture(w, h, [&](int, int) { return rng() & 0xFFFFFF; });
    p.allocateAlpha(0);
    for (auto& a : p.alpha)
        a = static_cast<uint8_t>(rng());
    p.alpha[0] = 0;
    p.alpha[1] = 255;
    Canvas canvas(30, 30, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            canvas.set(x, y, rng() & 0xFFFFFF);
    Canvas before = canvas;
    const int X0 = -3, Y0 = 2, CX = 25, CY = 17;
    ClipRect clip{1, 1, 29, 28};
    PictureDraw(p, canvas.target(), X0, Y0, CX, CY, &clip);
    const float fx = float(w) / CX, fy = float(h) / CY;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            uint32_t expected = before.at(x, y);
            if (x >= 1 && x < 29 && y >= 1 && y < 28 && x >= X0 && x < X0 + CX && y >= Y0 && y < Y0 + CY) {
                int u = std::max(0, int(std::floor((x - X0) * double(fx))));
                int r = std::max(0, int(std::floor(h - (y + 1 - Y0) * double(fy))));
                int v = h - 1 - r;
                uint32_t c = PixelOf(p, u, v), t = before.at(x, y);
                unsigned a = AlphaOf(p, u, v);
                if (a == 255)
                    expected = c;
                else if (a != 0) {
                    expected = 0;
                    for (int shift : {0, 8, 16})
                        expected |= ((((c >> shift) & 255) * a + ((t >> shift) & 255) * (255 - a)) >> 8)
                                    << shift;
                }
            }
            ASSERT_EQ(canvas.at(x, y), expected) << x << "," << y;
        }
}

} // namespace
