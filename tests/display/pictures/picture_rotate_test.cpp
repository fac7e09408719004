// Turning pictures: exact quarter turns, interpolated turns into the bounding
// box, what lies outside the source, and the alpha fill.
#include "display_support.h"

using namespace corvella;
using namespace displaytest;

namespace {

// The tests turn small pictures whose contents are known and look up where each pixel, or a few
// telling ones, ended up. Quarter turns are checked pixel by pixel through a mapping from the copy
// back to the source. Other angles are checked by the size of the copy, by points well inside the
// picture and by corners outside it, whose filling depends on the kind of source. The last test
// passes a turned picture on to PictureFillAlpha and draws one that has no alpha plane. Numbered
// puts the column in red and the row in green, times 6, so 40 columns reach 234 and still fit a
// byte.
Picture Numbered(int w, int h) {
    return MakePicture(w, h,
                       [](int u, int v) { return (uint32_t(u * 6) << 16) | (uint32_t(v * 6) << 8) | 0x80; });
}

TEST(PictureRotate, QuarterTurnsMovePixelsExactly) {
    const int w = 40, h = 20;
    Picture src = Numbered(w, h);
    // The plane must exist before SetAlpha fills it. The values run to 39 + 19 * 3 = 96 and differ
    // between neighbours, so a shifted plane shows.
    src.allocateAlpha(0);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
            SetAlpha(&src, u, v, static_cast<uint8_t>(u + v * 3));
    // degrees, copy size, and where copy pixel (X, Y) comes from in the source.
    struct Case {
        int degrees, width, height;
        // Plain function pointers take only lambdas without captures, so the 19 and 39 below
        // repeat h - 1 and w - 1 and must change with them. At 90 degrees copy pixel (0, 0) comes
        // from (0, 19), the source's bottom-left: positive angles turn clockwise.
        int (*su)(int X, int Y);
        int (*sv)(int X, int Y);
    } cases[] = {
        {90, 20, 40, [](int, int Y) { return Y; }, [](int X, int) { return 19 - X; }},
        {450, 20, 40, [](int, int Y) { return Y; }, [](int X, int) { return 19 - X; }},
        {-270, 20, 40, [](int, int Y) { return Y; }, [](int X, int) { return 19 - X; }},
        {180, 40, 20, [](int X, int) { return 39 - X; }, [](int, int Y) { return 19 - Y; }},
        {270, 20, 40, [](int, int Y) { return 39 - Y; }, [](int X, int) { return X; }},
        {-90, 20, 40, [](int, int Y) { return 39 - Y; }, [](int X, int) { return X; }},
        {360, 40, 20, [](int X, int) { return X; }, [](int, int Y) { return Y; }},
        {0, 40, 20, [](int X, int) { return X; }, [](int, int Y) { return Y; }},
    };
    for (const Case& k : cases) {
        Picture out;
        ASSERT_TRUE(PictureRotate(src, k.degrees, &out));
        ASSERT_EQ(out.width, k.width) << k.degrees;
        ASSERT_EQ(out.height, k.height) << k.degrees;
        ASSERT_EQ(out.bpp, 24);
        ASSERT_EQ(out.alpha.size(), size_t(k.width) * k.height);
        for (int Y = 0; Y < k.height; ++Y)
            for (int X = 0; X < k.width; ++X) {
                ASSERT_EQ(PixelOf(out, X, Y), PixelOf(src, k.su(X, Y), k.sv(X, Y)))
                    << k.degrees << " at " << X << "," << Y;
                ASSERT_EQ(AlphaOf(out, X, Y), AlphaOf(src, k.su(X, Y), k.sv(X, Y))) << k.degrees;
            }
    }
}

TEST(PictureRotate, QuarterTurnOfPalettePictureKeepsIndices) {
    Picture src;
    src.allocate(5, 3, 4);
    src.paletteSize = 16;
    // Each entry gets its own red, up to 240, so comparing colours below also tells the indices
    // apart.
    for (int i = 0; i < 16; ++i)
        src.palette[i][2] = static_cast<uint8_t>(i * 16);
    // Two pixels share a byte, the even column in the high half. The 15 pixels take indices 0 to
    // 14, each once.
    for (int r = 0; r < 3; ++r)
        for (int u = 0; u < 5; ++u)
            src.row(r)[u >> 1] |= static_cast<uint8_t>(((u + r * 5) & 15) << ((u & 1) ? 0 : 4));
    src.hasTransparent = true;
    // In a palette picture this is an index, not a colour, and it must come through the turn as
    // the same number.
    src.transparent = 7;
    Picture out;
    ASSERT_TRUE(PictureRotate(src, 90, &out));
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 5);
    // The copy may use a wider index than the source's 4 bits but must remain a palette picture.
    ASSERT_LE(out.bpp, 8);
    EXPECT_TRUE(out.hasTransparent);
    EXPECT_EQ(out.transparent, 7u);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 3; ++X)
            EXPECT_EQ(PixelOf(out, X, Y), PixelOf(src, Y, 2 - X));
}

TEST(PictureRotate, FortyFiveDegreesFillsTheBoundingBox) {
    // A 40 x 20 picture turned by 45 degrees: about 43 x 43 (42.4 rounded up).
    for (bool withAlpha : {true, false}) {
        Picture src = SolidPicture(40, 20, 0x3366CC);
        if (withAlpha) src.allocateAlpha(200);
        Picture out;
        ASSERT_TRUE(PictureRotate(src, 45, &out));
        EXPECT_EQ(out.width, 43);
        EXPECT_EQ(out.height, 43);
        EXPECT_EQ(out.alpha.empty(), !withAlpha);
        const int corners[4][2] = {{0, 0}, {42, 0}, {0, 42}, {42, 42}};
        for (const auto& c : corners) {
            // Outside the source, a picture with an alpha plane gets opacity 0; one without gets
            // black.
            if (withAlpha) {
                EXPECT_EQ(AlphaOf(out, c[0], c[1]), 0) << c[0] << "," << c[1];
            } else {
                EXPECT_EQ(PixelOf(out, c[0], c[1]), 0u) << c[0] << "," << c[1];
            }
        }
        // Inside, a uniform picture stays uniform: colour and opacity alike.
        EXPECT_EQ(PixelOf(out, 21, 21), 0x3366CCu);
        if (withAlpha) {
            EXPECT_EQ(AlphaOf(out, 21, 21), 200);
        }
        // The turned picture's long axis runs from top-left to bottom-right.
        EXPECT_EQ(PixelOf(out, 8, 8), 0x3366CCu);
        EXPECT_EQ(PixelOf(out, 34, 34), 0x3366CCu);
    }
}

TEST(PictureRotate, OutsideTakesTheTransparentColour) {
    Picture src = SolidPicture(10, 10, 0x00FF00);
    src.hasTransparent = true;
    // The source itself has no pixel of this colour, so finding it in the corner shows that the
    // turn put it there.
    src.transparent = 0xFF00FF;
    Picture out;
    ASSERT_TRUE(PictureRotate(src, 30, &out));
    EXPECT_TRUE(out.hasTransparent);
    EXPECT_EQ(out.transparent, 0xFF00FFu);
    EXPECT_EQ(PixelOf(out, 0, 0), 0xFF00FFu);
    EXPECT_EQ(PixelOf(out, out.width / 2, out.height / 2), 0x00FF00u);
}

TEST(PictureRotate, PaletteSourceGivesNearestEntries) {
    Picture src;
    src.allocate(8, 8, 8);
    src.paletteSize = 3;
    // Black is in the palette but no source pixel uses it; the left half is red and the right half
    // blue.
    const uint32_t entries[3] = {0x000000, 0xFF0000, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
        src.palette[i][0] = uint8_t(entries[i]);
        src.palette[i][1] = uint8_t(entries[i] >> 8);
        src.palette[i][2] = uint8_t(entries[i] >> 16);
    }
    for (int r = 0; r < 8; ++r)
        for (int u = 0; u < 8; ++u)
            src.row(r)[u] = u < 4 ? 1 : 2;
    Picture out;
    ASSERT_TRUE(PictureRotate(src, 20, &out));
    EXPECT_EQ(out.bpp, 8);
    EXPECT_EQ(out.paletteSize, 3);
    // Mixed colours along the seam must still become one of the three entries, never an index past
    // the palette.
    for (int Y = 0; Y < out.height; ++Y)
        for (int X = 0; X < out.width; ++X)
            EXPECT_LT(out.row(Y)[X], 3);
    EXPECT_EQ(PixelOf(out, 0, 0), 0u); // outside: the entry nearest black
    // The box is 8 * (cos 20 + sin 20) = 10.25, rounded up to 11, so these are columns 2 and 7,
    // clear of the seam on either side.
    EXPECT_EQ(PixelOf(out, out.width / 2 - 3, out.height / 2), 0xFF0000u);
    EXPECT_EQ(PixelOf(out, out.width / 2 + 2, out.height / 2), 0x0000FFu);
}

TEST(PictureRotate, SmallAnglesInterpolateAndEmptySourceMakesNoCopy) {
    Picture src = SolidPicture(4, 4, 0xFFFFFF);
    Picture out;
    ASSERT_TRUE(PictureRotate(src, 1, &out));
    EXPECT_EQ(out.width, 5); // 4.07 rounded up
    EXPECT_EQ(out.height, 5);

    // The output starts with contents of its own, to show that a failed turn leaves it untouched.
    Picture kept = SolidPicture(2, 3, 0x010203);
    EXPECT_FALSE(PictureRotate(Picture{}, 45, &kept));
    EXPECT_EQ(kept.width, 2);
    EXPECT_EQ(kept.height, 3);
    EXPECT_EQ(PixelOf(kept, 1, 2), 0x010203u);
}

TEST(PictureFillAlpha, ReplacesEveryOpacityOnlyWhenThereIsAPlane) {
    Picture src = SolidPicture(10, 6, 0xFFFFFF);
    src.allocateAlpha(255);
    Picture turned;
    ASSERT_TRUE(PictureRotate(src, 45, &turned));
    // Before the fill the plane holds 0 in the corners and 255 inside; both must become 77.
    PictureFillAlpha(&turned, 77);
    for (uint8_t a : turned.alpha)
        ASSERT_EQ(a, 77);

    Picture opaque = SolidPicture(3, 3, 0xFFFFFF);
    PictureFillAlpha(&opaque, 10);
    EXPECT_TRUE(opaque.alpha.empty());
    Canvas canvas(3, 3, 0);
    PictureDraw(opaque, canvas.target(), 0, 0, -1, -1, nullptr);
    // Had the fill made a plane of 10, white over black would give (255 * 10) >> 8 = 9 instead of
    // full white.
    EXPECT_EQ(canvas.at(1, 1), 0xFFFFFFu);
}

} // namespace
