// Views and the composition of a frame: order, hiding, clipping at the
// screen's edges, scaling, turning, fading, moving, and every message.
#include "display_support.h"
#include "support/runtime_fixture.h"

#include "core/geometry.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/composition.h"
#include "display/image_store.h"
#include "display/views.h"

#include <cstring>
#include <functional>

using namespace corvella;
using namespace displaytest;

namespace {

// Checks how views become pixels by building small pictures in memory, placing them through the
// public view calls, composing a frame and reading the screen buffer back. A test calls Start
// first, changes views, and calls Frame before it looks at the screen, since a change shows up
// only in a composed frame. Return values and stored positions can be checked at once, without a
// frame. Messages gather until TakeDiagnostics hands them over and empties the record, so a
// comparison with an empty string also proves that the calls since the last take were silent.
class ViewsTest : public RuntimeTest {
  protected:
    // An image made from PNG bytes in memory; pixel (u, v) is colour(u, v).
    template <typename F> int AddImage(int w, int h, F colour) {
        std::vector<uint32_t> rgb;
        // Rows are the outer loop, so the list is row by row from the top: pixel (u, v) ends up at
        // index v * w + u.
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u)
                rgb.push_back(colour(u, v));
        std::string png = EncodeRgbPng(w, h, rgb);
        return ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png);
    }
    int Solid(int w, int h, uint32_t rgb) {
        return AddImage(w, h, [rgb](int, int) { return rgb; });
    }
    // Composes one more frame.
    void Frame() { RunUntilFrame(FrameCount() + 1); }
    // The box of non-black pixels of the screen: left, top, right, bottom (excluded).
    std::array<int, 4> Box() {
        // The start values lie outside the scanned area, so the first lit pixel replaces all four.
        // With no lit pixel, right and bottom stay -1, which is why tests compare Box()[2] with -1
        // to say that nothing was drawn. A black picture counts as nothing too, so pictures
        // measured this way need a colour.
        std::array<int, 4> box{100000, 100000, -1, -1};
        // The scan is 480 wide even for the 320-pixel-wide portrait screen, so a picture drawn
        // past the screen's right edge would widen the box and fail the test.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x)
                if (ScreenPixel(x, y) != 0) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    // One is added to make the edge exclusive: a single pixel at x = 9 gives left
                    // 9 and right 10, and right minus left is the width.
                    box[2] = std::max(box[2], x + 1);
                    box[3] = std::max(box[3], y + 1);
                }
        return box;
    }
};

// Red covers columns 50 to 59 and blue 55 to 64, so x = 52 is red alone while x = 57 lies in the
// overlap and tells which view was drawn last.
TEST_F(ViewsTest, LaterHandlesDrawOnTopAndHiddenViewsAreSkipped) {
    Start();
    int red = Solid(10, 10, 0xFF0000), blue = Solid(10, 10, 0x0000FF);
    int below = ViewAdd(red, 50, 60);
    int above = ViewAdd(blue, 55, 60);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 2);
    Frame();
    EXPECT_EQ(ScreenPixel(52, 65), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(57, 65), 0x0000FFu);
    EXPECT_EQ(ViewSetVisible(above, 0), above);
    Frame();
    // Hiding the upper view must bring back what lies under it, so red is expected here and not
    // black.
    EXPECT_EQ(ScreenPixel(57, 65), 0xFF0000u);
    EXPECT_EQ(ViewSetVisible(above, 2), above); // any non-zero value shows it
    Frame();
    EXPECT_EQ(ScreenPixel(57, 65), 0x0000FFu);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ViewsTest, ClippedAtTheScreenEdges) {
    Start();
    // The red byte holds the column number plus one, so a screen pixel names the picture column it
    // came from; the constant 0x80 in blue keeps every pixel non-black.
    int numbered = AddImage(40, 10, [](int u, int) { return 0x010000u * uint32_t(u + 1) | 0x80; });
    int v = ViewAdd(numbered, -20, 0);
    Frame();
    // From column 20 of the picture on.
    EXPECT_EQ(ScreenPixel(0, 0), 0x150080u);
    // Screen column 19 shows picture column 19 + 20 = 39, the last one, whose red is 40 = 0x28.
    // Column 20 is therefore the first one left black.
    EXPECT_EQ(ScreenPixel(19, 9), 0x280080u);
    EXPECT_EQ(ScreenPixel(20, 0), 0u);
    // At x = 320 on the 320-pixel-wide portrait screen nothing is drawn,
    // although the screen buffer is wider.
    ViewSetxy(v, 320, 0);
    Frame();
    EXPECT_EQ(Box()[2], -1);
    ViewSetxy(v, 300, 475);
    Frame();
    // The 40 x 10 picture would reach to 340 and 485; both far edges are cut, at 320 and 480.
    EXPECT_EQ(Box(), (std::array<int, 4>{300, 475, 320, 480}));
}

TEST_F(ViewsTest, SetSizeScalesAndSetImageReturnsToTheOwnSize) {
    Start();
    int small = Solid(10, 10, 0x00FF00), other = Solid(7, 3, 0xFFFF00);
    int v = ViewAdd(small, 100, 100);
    // The handle comes back on success and 0 on failure, a convention the setters share.
    EXPECT_EQ(ViewSetSize(v, 20, 20), v);
    Frame();
    EXPECT_EQ(Box(), (std::array<int, 4>{100, 100, 120, 120}));
    EXPECT_EQ(ViewSetImage(v, other), v);
    // The 20 x 20 size given earlier is gone: a new image replaces the set size with its own, and
    // does so before the next frame.
    EXPECT_EQ(ViewGetWidth(v), 7);
    EXPECT_EQ(ViewGetHeight(v), 3);
    Frame();
    EXPECT_EQ(Box(), (std::array<int, 4>{100, 100, 107, 103}));
    // A negative size draws at the image's own size, 0 draws nothing.
    ViewSetSize(v, -1, 6);
    Frame();
    EXPECT_EQ(Box(), (std::array<int, 4>{100, 100, 107, 106}));
    // One side of 0 is enough to draw nothing, although the height is still 6.
    ViewSetSize(v, 0, 6);
    Frame();
    EXPECT_EQ(Box()[2], -1);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ViewsTest, RotationLocksTheSize) {
    Start();
    int img = Solid(10, 10, 0x00FF00), other = Solid(4, 4, 0xFF0000);
    int v = ViewAdd(img, 10, 10);
    ViewSetSize(v, 30, 30);
    // An angle of 0 counts as rotating: it drops the 30 x 30 size and makes the next ViewSetSize
    // fail, even though the picture looks unturned.
    EXPECT_EQ(ViewSetRotate(v, 0), v);
    EXPECT_EQ(ViewGetWidth(v), 10); // back to the image's own size
    EXPECT_EQ(ViewSetSize(v, 20, 20), 0);
    EXPECT_EQ(TakeDiagnostics(), "ViewSetSize - rejected because rotated\n");
    Frame();
    EXPECT_EQ(Box(), (std::array<int, 4>{10, 10, 20, 20})); // 0 degrees draws unturned
    EXPECT_EQ(ViewSetImage(v, other), v);
    // Giving the view another image lifts the lock, so the same call that returned 0 above now
    // succeeds without a message.
    EXPECT_EQ(ViewSetSize(v, 8, 8), v);
    EXPECT_EQ(TakeDiagnostics(), "");
}

// The single red pixel shows the direction of the turn, which the box alone could not: a quarter
// turn either way gives the same 20 x 40 box.
TEST_F(ViewsTest, QuarterTurnedViewKeepsItsCentre) {
    Start();
    // 40 x 20: red top-left corner pixel, the rest blue.
    int img = AddImage(40, 20, [](int u, int v) { return u == 0 && v == 0 ? 0xFF0000u : 0x0000FFu; });
    int v = ViewAdd(img, 100, 100);
    // The centre is (100 + 20, 100 + 10) = (120, 110). Turned, the picture is 20 wide and 40 high,
    // so it starts at 120 - 10 = 110 and 110 - 20 = 90.
    ViewSetRotate(v, 90);
    Frame();
    // Drawn 20 x 40 at (x + 10, y - 10); the top-left corner turns to the top-right.
    EXPECT_EQ(Box(), (std::array<int, 4>{110, 90, 130, 130}));
    EXPECT_EQ(ScreenPixel(129, 90), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(110, 90), 0x0000FFu);
    // The getters report the unturned size; the swapped sides exist only in what is drawn.
    EXPECT_EQ(ViewGetWidth(v), 40);
    EXPECT_EQ(ViewGetHeight(v), 20);
    // The kept copy follows a new angle.
    ViewSetRotate(v, 180);
    Frame();
    EXPECT_EQ(Box(), (std::array<int, 4>{100, 100, 140, 120}));
    // A half turn about the same centre sends the top-left corner to the bottom-right one, the
    // last pixel inside the box.
    EXPECT_EQ(ScreenPixel(139, 119), 0xFF0000u);
}

TEST_F(ViewsTest, TurnedViewOfAnotherImageIsTurnedAgain) {
    Start();
    // Both pictures have the same size, so only the colour can reveal a turned copy left over from
    // the first image. The probe at (120, 110) is the common centre, covered at any angle.
    int a = Solid(40, 20, 0x00FF00), b = Solid(40, 20, 0xFF00FF);
    int v = ViewAdd(a, 100, 100);
    ViewSetRotate(v, 90);
    Frame();
    EXPECT_EQ(ScreenPixel(120, 110), 0x00FF00u);
    ViewSetImage(v, b);
    Frame();
    EXPECT_EQ(ScreenPixel(120, 110), 0xFF00FFu);
}

TEST_F(ViewsTest, TurnedAndFadedViewIsFadedAsAWhole) {
    Start();
    int img = Solid(20, 20, 0xFFFFFF);
    std::string rgba;
    {
        PngRecipe s;
        s.colorType = 6;
        s.width = s.height = 20;
        // All 400 opacities are 255, so the picture looks just like the plain one; what differs is
        // that it carries an alpha plane, and that decides whether the turned copy fades.
        for (int i = 0; i < 400; ++i)
            s.samples.insert(s.samples.end(), {255, 255, 255, 255});
        rgba = EncodePng(s);
    }
    int withAlpha =
        ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(rgba.data()), rgba.size(), ImageFormat::Png);
    int plain = ViewAdd(img, 10, 10), faded = ViewAdd(withAlpha, 100, 100);
    ViewSetRotate(plain, 90);
    ViewSetRotate(faded, 90);
    ViewSetAlpha(plain, 50);
    ViewSetAlpha(faded, 50);
    Frame();
    // Without an alpha plane the copy stays opaque; with one every opacity becomes 128.
    EXPECT_EQ(ScreenPixel(15, 15), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(105, 105), 0x7F7F7Fu);
    // Going back to 100 must restore full white, so the fade at 50 may not leave its lowered
    // opacities behind.
    ViewSetAlpha(faded, 100);
    Frame();
    EXPECT_EQ(ScreenPixel(105, 105), 0xFFFFFFu);
}

// Percentages outside 0 to 100 act like the nearest end. At 1 percent alpha is (255 + 50) / 100 =
// 3, the opacity stays 3, and 255 * 3 >> 8 gives 2. Full opacity is expected as plain 0xFF, where
// the blend formula alone would give 254.
TEST_F(ViewsTest, AlphaPercentMapping) {
    Start();
    int white = Solid(4, 4, 0xFFFFFF);
    // percent, then the pixel of white faded over black: alpha = (p * 255 + 50) / 100,
    // each opacity (255 * alpha + 128) / 255, then (255 * a) >> 8.
    struct Case {
        int percent;
        uint32_t pixel;
    } cases[] = {{150, 0xFFFFFF}, {100, 0xFFFFFF}, {50, 0x7F7F7F}, {1, 0x020202}, {0, 0}, {-5, 0}};
    // One view serves all the cases, so each percentage has to replace the one before; fades that
    // multiplied up would fail from the second faded case on.
    int v = ViewAdd(white, 0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(ViewSetAlpha(v, c.percent), v);
        Frame();
        EXPECT_EQ(ScreenPixel(1, 1), c.pixel) << c.percent;
    }
    // The picture keeps no alpha plane after its faded draws.
    EXPECT_EQ(ImageGetAlpha(white), nullptr);
}

// Fading a picture that has opacities scales each of them, so its two pixels must keep different
// strengths: (100 * 128 + 128) / 255 = 50 for the first and 128 for the second.
TEST_F(ViewsTest, FadedPictureWithItsOwnAlpha) {
    Start();
    PngRecipe s;
    s.colorType = 6;
    s.width = 2;
    s.height = 1;
    s.samples = {255, 255, 255, 100, 255, 255, 255, 255};
    std::string png = EncodePng(s);
    int img = ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png);
    int v = ViewAdd(img, 0, 0);
    ViewSetAlpha(v, 50);
    Frame();
    // 100 at alpha 128 gives 50, 255 gives 128; white over black then 49 and 127.
    EXPECT_EQ(ScreenPixel(0, 0), 0x313131u);
    EXPECT_EQ(ScreenPixel(1, 0), 0x7F7F7Fu);
    // Reading the plane after the frame guards against a fade that is left in the shared picture,
    // which would darken it further with each frame and in other views.
    EXPECT_EQ(ImageGetAlpha(img)[0], 100); // the picture's own plane is back
}

TEST_F(ViewsTest, MoveAllMovesEveryView) {
    Start();
    int img = Solid(2, 2, 0xFFFFFF);
    int a = ViewAdd(img, 0, 0), b = ViewAdd(img, -7, 40), t = ViewAddTextWin(123);
    // The result is 4 with three views added because entry 0 is counted as well. The text view
    // moves too, although no text window 123 was created.
    EXPECT_EQ(ViewMoveAll(5, -1), 4);
    EXPECT_EQ(ViewGetx(a), 5);
    EXPECT_EQ(ViewGety(a), -1);
    EXPECT_EQ(ViewGetx(b), -2);
    EXPECT_EQ(ViewGety(b), 39);
    EXPECT_EQ(ViewGetx(t), 5);
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(ViewSetStats(b, &x, &y, &w, &h), 1);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, 39);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ViewsTest, ImageSetImageUpdatesEveryViewOfTheImage) {
    WriteFile("Assets/a.png", EncodeRgbPng(3, 3, std::vector<uint32_t>(9, 0xFF0000)));
    WriteFile("Assets/b.png", EncodeRgbPng(6, 5, std::vector<uint32_t>(30, 0x00FF00)));
    Start();
    int img = ImageAdd("a.png");
    int v1 = ViewAdd(img, 0, 0), v2 = ViewAdd(img, 50, 50), other = ViewAdd(0, 100, 100);
    // A size of its own on the second view shows that replacing the image resets it to the new 6 x
    // 5, the same as for the view left alone.
    ViewSetSize(v2, 30, 30);
    EXPECT_EQ(ImageSetImage(img, "b.png"), img);
    for (int v : {v1, v2}) {
        EXPECT_EQ(ViewGetWidth(v), 6);
        EXPECT_EQ(ViewGetHeight(v), 5);
    }
    EXPECT_EQ(ViewGetWidth(other), 10);
    Frame();
    // (55, 54) is the last pixel of the 6 x 5 picture placed at (50, 50), and (56, 54) is just
    // outside it; with the old 30 x 30 size the second would be green.
    EXPECT_EQ(ScreenPixel(55, 54), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(56, 54), 0u);
    // A failed replacement leaves the views drawing nothing.
    EXPECT_EQ(ImageSetImage(img, "gone.png"), 0);
    // The message of the failed load is thrown away here, since this test is about the views only.
    TakeDiagnostics();
    Frame();
    EXPECT_EQ(ScreenPixel(1, 1), 0u);
    EXPECT_EQ(ScreenPixel(105, 105), 0xFF0000u); // image 0 still shows
}

// Storing a bad handle is silent, and so is composing it: the empty diagnostics at the end cover
// the frame as well as the calls.
TEST_F(ViewsTest, StoredHandlesOutsideTheirTablesDrawNothing) {
    Start();
    ViewAddTextWin(-3);
    ViewAddTextWin(5000);
    ViewAddDrawWin(-1);
    ViewAddDrawWin(10);
    ViewAddBitmapWin(99);
    ViewAdd(-5, 0, 0);  // not checked when stored
    ViewAdd(500, 0, 0); // not loaded yet: size 0
    int v = ViewAdd(0, 0, 0);
    ViewSetRotate(v, 45);
    ViewSetImage(v, 0);
    Frame();
    // View 7 is the one with image 500, counting the three kinds of window views and the two
    // pictures in the order they were added.
    EXPECT_EQ(ViewGetWidth(7), 0);
    // (5, 5) is the middle of the 10 x 10 square, so it stays covered whatever the angle.
    EXPECT_NE(ScreenPixel(5, 5), 0u); // only the turned red square
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ViewsTest, TableLimitMessages) {
    Start();
    // Handles 1 to 1999 can be given out; with entry 0 they fill the table of 2000, which is what
    // ViewCount reports at the end.
    for (int i = 1; i < 2000; ++i)
        ASSERT_EQ(ViewAdd(0, 0, 0), i);
    EXPECT_EQ(ViewAdd(0, 0, 0), 0);
    EXPECT_EQ(ViewAddTextWin(1), 0);
    EXPECT_EQ(ViewAddDrawWin(1), 0);
    EXPECT_EQ(ViewAddBitmapWin(1), 0);
    // Two messages come from this one call: the file is looked up first, and the view is still
    // tried after that has failed, so the order of the expected text matters.
    EXPECT_EQ(ViewAddFile("x.png", 0, 0), 0);
    EXPECT_EQ(TakeDiagnostics(), "ViewAdd - Maximum number of views exceeded\n"
                                 "ViewAddTextWin - Maximum number of views exceeded\n"
                                 "ViewAddDrawWin - Maximum number of views exceeded\n"
                                 "ViewAddBitmapWin - Maximum number of views exceeded\n"
                                 "ImageAdd - File not found: " +
                                     programDir() +
                                     "Assets/x.png\n"
                                     "ViewAdd - Maximum number of views exceeded\n");
    EXPECT_EQ(ViewCount(), 2000);
}

TEST_F(ViewsTest, InvalidHandleMessages) {
    Start();
    ViewAdd(0, 0, 0);
    int x, y, w, h;
    // With one view added, 2 is the first unused handle, while -1 and 2000 lie just outside the
    // table on either side.
    for (int bad : {-1, 2, 2000}) {
        EXPECT_EQ(ViewSetxy(bad, 1, 1), 0);
        EXPECT_EQ(ViewSetImage(bad, 0), 0);
        EXPECT_EQ(ViewSetVisible(bad, 1), 0);
        EXPECT_EQ(ViewGetx(bad), 0);
        EXPECT_EQ(ViewGety(bad), 0);
        EXPECT_EQ(ViewGetWidth(bad), 0);
        EXPECT_EQ(ViewGetHeight(bad), 0);
        EXPECT_EQ(ViewSetRotate(bad, 90), 0);
        EXPECT_EQ(ViewSetSize(bad, 1, 1), 0);
        EXPECT_EQ(ViewSetStats(bad, &x, &y, &w, &h), 0);
        EXPECT_EQ(ViewSetAlpha(bad, 50), 0);
        EXPECT_EQ(TakeDiagnostics(), "ViewSetxy - view does not exist\n"
                                     "ViewSetImage - view does not exist\n"
                                     "ViewSetVisible - view does not exist\n"
                                     "ViewGetx - view does not exist\n"
                                     "ViewGety - view does not exist\n"
                                     "ViewGetWidth - view does not exist\n"
                                     "ViewGetHeight - view does not exist\n"
                                     "ViewSetRotate - view does not exist\n"
                                     "ViewSetSize - view does not exist\n"
                                     "ViewSetStats - view does not exist\n"
                                     "ViewSetAlpha - view does not exist\n")
            << bad;
    }
    // ViewSetImage checks the image handle, unlike ViewAdd. No picture was added, so image 1 is
    // refused, while image 0 is accepted elsewhere in these tests.
    for (int badImage : {-1, 1, 1000}) {
        EXPECT_EQ(ViewSetImage(1, badImage), 0);
        EXPECT_EQ(TakeDiagnostics(), "ViewSetImage - image does not exist\n");
    }
    // Handle 0 is accepted and changes entry 0, which is never drawn.
    EXPECT_EQ(ViewSetxy(0, 3, 4), 0);
    EXPECT_EQ(ViewGetx(0), 3);
    EXPECT_EQ(TakeDiagnostics(), "");
}

// The frame's clear is paid by the composition: it leaves alone what opaque
// pictures are about to cover. Whatever the screen buffer held before (here
// noise), a frame must give exactly the picture of clearing the whole screen
// and drawing every view over it, for every kind of view that covers or
// only seems to.
TEST_F(ViewsTest, WhatAFrameLeftUnclearedIsAlwaysDrawnOver) {
    struct Case {
        const char* name;
        bool landscape;
        std::function<void()> views;
    };
    // Entry 0 gets the given opacity and entry 1, used by every seventh pixel, stays opaque, as
    // PNG treats entries past the end of the list. The value 255 writes no opacity list at all.
    auto palette = [](uint8_t trns) {
        PngRecipe r;
        r.width = 30;
        r.height = 20;
        r.colorType = 3;
        r.palette = {0x112233, 0xAA5500};
        if (trns != 255) r.trnsAlpha = {trns};
        for (int i = 0; i < 600; ++i)
            r.samples.push_back(static_cast<uint16_t>(i % 7 == 0));
        std::string png = EncodePng(r);
        return ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png);
    };
    // A picture without opacities whose colour changes from pixel to pixel, so a shifted or
    // wrongly scaled draw would differ as well.
    auto soft = [this](int w, int h) {
        return AddImage(w, h, [](int u, int v) { return 0x203040u + uint32_t(u * 7 + v); });
    };
    const Case cases[] = {
        {"one opaque picture inside the screen", false,
         [this] { ViewAdd(Solid(100, 80, 0x336699), 30, 40); }},
        {"opaque pictures past every edge", false,
         [this] {
             ViewAdd(Solid(200, 100, 0x00FF00), -50, -30);
             ViewAdd(Solid(200, 100, 0xFF0000), 250, 420);
         }},
        {"two opaque pictures with a column between", true,
         [this] {
             ViewAdd(Solid(240, 320, 0x102030), 0, 0);
             // The first picture ends at column 239 and the second starts at 241, so column 240
             // must be cleared on its own.
             ViewAdd(Solid(240, 320, 0x405060), 241, 0);
         }},
        {"overlapping opaque pictures and one over the whole screen", false,
         [this] {
             ViewAdd(Solid(60, 60, 0x111111), 10, 10);
             ViewAdd(Solid(60, 60, 0x222222), 40, 40);
             ViewAdd(Solid(500, 500, 0x333333), -10, -10);
             ViewAdd(Solid(20, 20, 0x444444), 100, 100);
         }},
        {"scaled up, scaled down, own size and no size", false,
         [this] {
             const int image = Solid(10, 10, 0x808080);
             // The sizes are no multiples of 10, so a covered area worked out one pixel larger
             // than what is drawn would leave a line of noise.
             ViewSetSize(ViewAdd(image, 5, 5), 95, 47);
             ViewSetSize(ViewAdd(image, 150, 5), 3, 2);
             ViewSetSize(ViewAdd(image, 200, 200), -1, -1);
             // Here and in the next line one side is 0 and the other 40: nothing is drawn, so the
             // area must still be cleared.
             ViewSetSize(ViewAdd(image, 250, 250), 0, 40);
             ViewSetSize(ViewAdd(image, 250, 300), 40, 0);
         }},
        {"pictures with opacities cover nothing", false,
         [this, soft] {
             PngRecipe r;
             r.width = 40;
             r.height = 30;
             r.colorType = 6;
             for (int i = 0; i < 1200; ++i)
                 r.samples.insert(r.samples.end(),
                                  {255, 128, 0, static_cast<uint16_t>(i % 3 == 0 ? 255 : 90)});
             std::string png = EncodePng(r);
             const int alpha =
                 ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png);
             ViewAdd(alpha, 20, 20);
             ViewAdd(soft(50, 50), 100, 100);
             ViewAdd(alpha, 110, 110);
         }},
        {"faded, turned and hidden opaque pictures cover nothing", false,
         [this] {
             const int image = Solid(80, 60, 0xC0C0C0);
             ViewSetAlpha(ViewAdd(image, 10, 10), 50);
             ViewSetRotate(ViewAdd(image, 100, 100), 30);
             ViewSetRotate(ViewAdd(image, 200, 200), 90);
             ViewSetVisible(ViewAdd(image, 10, 300), 0);
         }},
        {"a true-colour picture with a transparent colour", false,
         [] {
             PngRecipe r;
             r.width = 40;
             r.height = 40;
             r.colorType = 2;
             r.trnsColour = true;
             // Every fifth pixel has red 255 and the others 9, so holes are scattered through a
             // picture that has no opacity per pixel in its data.
             r.trnsRed = 255;
             for (int i = 0; i < 1600; ++i)
                 r.samples.insert(r.samples.end(), {static_cast<uint16_t>(i % 5 == 0 ? 255 : 9), 0, 0});
             std::string png = EncodePng(r);
             ViewAdd(
                 ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png),
                 30, 30);
         }},
        {"palette pictures, with and without a transparent entry", false,
         [palette] {
             ViewAdd(palette(255), 10, 10);
             ViewAdd(palette(0), 60, 10);
             ViewAdd(palette(100), 110, 10);
         }},
        {"views of other kinds below and above opaque pictures", false,
         [this] {
             BitmapAdd(0, 0, 100, 100);
             const int surface = DrawWinAdd(0, 0, 200, 200);
             DrawSetColor(surface, 0xFF00FF);
             DrawLine(surface, 0, 0, 199, 199);
             TextWinAdd(5, 5, "under", FontNativeAdd("Arial", "", 16, 0xFFFF00));
             ViewAdd(Solid(150, 150, 0x0000FF), 20, 20);
             BitmapAdd(50, 50, 100, 100);
             TextWinAdd(60, 60, "over", FontNativeAdd("Arial", "", 16, 0x00FFFF));
         }},
        {"an image handle never loaded and the built-in red square", false,
         [] {
             ViewAdd(999, 0, 0);
             ViewAdd(0, 30, 30);
         }},
        {"more opaque pictures than the clear keeps", true,
         [this] {
             const int image = Solid(12, 9, 0x556677);
             // The remainders scatter 60 pictures of 12 to 20 by 9 to 13 pixels: number 13, for
             // example, sits at (11, 69) and is 16 x 12.
             for (int i = 0; i < 60; ++i)
                 ViewSetSize(ViewAdd(image, (i * 37) % 470, (i * 53) % 310), 12 + i % 9, 9 + i % 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied so that the init hook holds its own value; the hook stays set after this pass of
        // the loop has ended.
        const bool landscape = c.landscape;
        // The hook must be in place before Start, and it is set for every case so that a portrait
        // case does not inherit landscape from the one before.
        testgame::hooks().init = [landscape] {
            if (landscape) LandscapeInit();
        };
        Start();
        c.views();
        // The frame itself, over noise left in the buffer by the game's frame.
        uint32_t seed = 1;
        testgame::hooks().frame = [&seed] {
            OffscreenBuffer& s = ScreenBuffer();
            for (size_t i = 0; i < static_cast<size_t>(s.stride) * s.side; ++i) {
                // Unsigned arithmetic wraps, so the noise is the same on every run and a failure
                // can be repeated; from seed 1 the first byte is 0xC6.
                seed = seed * 1103515245u + 12345u;
                s.bits[i] = static_cast<uint8_t>(seed >> 16);
            }
        };
        Frame();
        // The hook refers to the local seed, so it has to go before seed does; it also must not
        // add noise to later frames.
        testgame::hooks().frame = nullptr;
        const OffscreenBuffer& s = ScreenBuffer();
        // Limited to the side of the buffer so that the copy and the comparison stay inside it.
        const int w = std::min(Geometry().screenWidth, s.side), h = std::min(Geometry().screenHeight, s.side);
        std::vector<uint8_t> framed;
        // Rows are packed here at w * 4 bytes, while the screen buffer steps by its stride; the
        // comparison below therefore indexes the two differently.
        for (int y = 0; y < h; ++y)
            framed.insert(framed.end(), s.bits + size_t(y) * s.stride,
                          s.bits + size_t(y) * s.stride + size_t(w) * 4);
        // The picture of a cleared screen with every view drawn over it.
        std::memset(s.bits, 0, size_t(s.stride) * s.side);
        ViewRenderAll();
        // All four bytes of a pixel are compared, so a leftover fourth byte counts as a difference
        // even when the colour matches. The first mismatch ends the whole test, and the trace
        // gives the case's name.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(std::memcmp(&framed[(size_t(y) * w + x) * 4],
                                      s.bits + size_t(y) * s.stride + size_t(x) * 4, 4),
                          0)
                    << "at " << x << "," << y << ": " << ScreenPixel(x, y);
        EXPECT_EQ(TakeDiagnostics(), "");
        // Closes the run inside the loop, so that the next case can call Start again and build its
        // views from an empty table.
        Finish();
    }
}

} // namespace
