// Bitmaps: the table and its messages, the two buffers, images copied in,
// the blend into the screen buffer and its cut at the square buffer.
#include "core/screen.h"
#include "corvella.h"
#include "display/bitmaps.h"
#include "display/image_store.h"
#include "display/views.h"
#include "host/host.h"
#include "pixel_art.h"
#include "runtime_fixture.h"

#include <cstring>

using namespace corvella;
using namespace displaytest;

namespace {

// A bitmap pixel value from its four bytes (colours already premultiplied).
int Pixel(int a, int r, int g, int b) {
    return static_cast<int>(uint32_t(b) << 24 | uint32_t(g) << 16 | uint32_t(r) << 8 | uint32_t(a));
}

class BitmapsTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Start();
        TakeDiagnostics();
    }
    // Paints the whole screen buffer one colour.
    static void PaintScreen(uint32_t rgb) {
        OffscreenBuffer& s = ScreenBuffer();
        for (int y = 0; y < s.side; ++y)
            for (int x = 0; x < s.side; ++x) {
                uint8_t* p = s.bits + static_cast<size_t>(y) * s.stride + x * kPixelBytes;
                p[0] = static_cast<uint8_t>(rgb), p[1] = static_cast<uint8_t>(rgb >> 8),
                p[2] = static_cast<uint8_t>(rgb >> 16);
            }
    }
    static int Image(int w, int h, const std::vector<uint32_t>& rgb) {
        std::string png = EncodeRgbPng(w, h, rgb);
        return ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png);
    }
};

TEST_F(BitmapsTest, TheBlendRuleOverATableOfPixelsAndTargets) {
    struct Case {
        const char* what;
        int a, r, g, b;  // the bitmap pixel
        uint32_t target; // the screen before
        uint32_t expected;
    } cases[] = {
        // A new bitmap lightens: min(255, 153 + (t * 102 + 128) / 255).
        {"untouched 153s over black", 153, 153, 153, 153, 0x000000, 0x999999},
        {"untouched 153s over grey", 153, 153, 153, 153, 0x404080, 0xB3B3CC},
        {"untouched 153s over white", 153, 153, 153, 153, 0xFFFFFF, 0xFFFFFF},
        {"all zero leaves the screen", 0, 0, 0, 0, 0x123456, 0x123456},
        {"opaque red", 255, 255, 0, 0, 0x00FF00, 0xFF0000},
        {"opaque dark", 255, 1, 2, 3, 0xFFFFFF, 0x010203},
        // A colour above its alpha adds light, capped at 255.
        {"alpha 0 red 200", 0, 200, 0, 0, 0x808080, 0xFF8080},
        {"alpha 0 red 200 over black", 0, 200, 0, 0, 0x000000, 0xC80000},
        {"half white over black", 128, 128, 128, 128, 0x000000, 0x808080},
        {"half blue over white", 128, 0, 0, 128, 0xFFFFFF, 0x7F7FFF},
        {"alpha 1 over white", 1, 0, 0, 0, 0xFFFFFF, 0xFEFEFE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BitmapsReset();
        const int b = BitmapAdd(3, 4, 2, 1);
        BitmapSetPixel(b, 1, 0, Pixel(k.a, k.r, k.g, k.b));
        if (k.a != 153 || k.r != 153) BitmapSetPixel(b, 0, 0, Pixel(k.a, k.r, k.g, k.b));
        BitmapUpdate(b);
        PaintScreen(k.target);
        BitmapRender(b);
        EXPECT_EQ(ScreenPixel(3, 4), k.expected);
        EXPECT_EQ(ScreenPixel(4, 4), k.expected);
        EXPECT_EQ(ScreenPixel(5, 4), k.target);
        EXPECT_EQ(ScreenPixel(3, 5), k.target);
        // The rule, channel by channel.
        const int c[3] = {k.r, k.g, k.b};
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ((k.expected >> (16 - 8 * ch)) & 255,
                      BitmapRuleMixed(c[ch], (k.target >> (16 - 8 * ch)) & 255, k.a));
    }
}

TEST_F(BitmapsTest, ANewBitmapShowsItsBuffersThroughItsView) {
    int b = 0;
    testgame::hooks().init = [&] { b = BitmapAdd(10, 20, 4, 3); };
    Finish();
    Start();
    RunUntilFrame(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ViewCount(), 2); // its view
    // Every byte 153 over the black screen: 153 in every channel.
    EXPECT_TRUE(SameCanvas(ScreenPart(9, 19, 6, 5),
                           Art({"......", ".####.", ".####.", ".####.", "......"}, 0x999999), "bitmap-new"));
    // Writing the work buffer changes nothing until BitmapUpdate.
    unsigned int* bits = BitmapGetBits(b);
    ASSERT_NE(bits, nullptr);
    for (int i = 0; i < 12; ++i)
        bits[i] = static_cast<unsigned int>(Pixel(255, 0, 0, 255));
    BitmapSetPixelRGBA(b, 0, 0, 255, 0, 0, 255);
    RunUntilFrame(2);
    EXPECT_EQ(ScreenPixel(10, 20), 0x999999u);
    EXPECT_EQ(BitmapUpdate(b), 1);
    RunUntilFrame(3);
    EXPECT_EQ(ScreenPixel(10, 20), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(13, 22), 0x0000FFu);
    // Moved and hidden.
    BitmapSetxy(b, 0, 0);
    RunUntilFrame(4);
    EXPECT_EQ(ScreenPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(10, 20), 0u);
    BitmapSetVisible(b, 0);
    RunUntilFrame(5);
    EXPECT_EQ(ScreenPixel(0, 0), 0u);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(BitmapsTest, SetPixelRgbaPremultipliesWithRounding) {
    const int b = BitmapAdd(0, 0, 1, 1);
    struct Case {
        int r, g, b, a;
        uint8_t bytes[4]; // memory order: alpha, red, green, blue
    } cases[] = {
        {255, 255, 255, 255, {255, 255, 255, 255}},
        {255, 128, 0, 128, {128, 128, 64, 0}}, // (128 * 128 + 128) / 255 = 64
        {200, 100, 1, 0, {0, 0, 0, 0}},
        {1, 2, 3, 200, {200, 1, 2, 2}},
        {255, 255, 255, 1, {1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        BitmapSetPixelRGBA(b, 0, 0, k.r, k.g, k.b, k.a);
        EXPECT_EQ(std::memcmp(BitmapGetBits(b), k.bytes, 4), 0)
            << k.r << " " << k.g << " " << k.b << " " << k.a;
    }
    BitmapSetPixel(b, 0, 0, Pixel(1, 2, 3, 4));
    const uint8_t direct[4] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(BitmapGetBits(b), direct, 4), 0);
}

TEST_F(BitmapsTest, PixelsOutsideTheBitmapAreRefused) {
    const int b = BitmapAdd(0, 0, 4, 3);
    const int after = BitmapAdd(0, 0, 1, 1); // its buffer must stay untouched too
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(BitmapGetBits(b)),
                                reinterpret_cast<uint8_t*>(BitmapGetBits(b)) + 48);
    // Outside the buffer's 12 pixels by the index x + y * width, including
    // ones whose index would wrap into range in 32-bit arithmetic.
    const int points[][2] = {{-1, 0},        {12, 0},
                             {0, 3},         {0, -1},
                             {3, 3},         {1 << 30, 1 << 30},
                             {1, 1 << 30},   {-2147483647 - 1, 0},
                             {2147483647, 0}};
    for (auto& p : points) {
        BitmapSetPixel(b, p[0], p[1], -1);
        BitmapSetPixelRGBA(b, p[0], p[1], 1, 2, 3, 4);
    }
    std::string expected;
    for (size_t i = 0; i < std::size(points); ++i)
        expected +=
            "BitmapSetPixel - pixel outside the bitmap\nBitmapSetPixelRGBA - pixel outside the bitmap\n";
    EXPECT_EQ(TakeDiagnostics(), expected);
    EXPECT_EQ(std::memcmp(BitmapGetBits(b), before.data(), 48), 0);
    EXPECT_EQ(BitmapGetBits(after)[0], 0x99999999u);
    // A handle that was never handed out, negative or beyond the table.
    for (int bad : {0, 3, -1, 10, 1000}) {
        BitmapSetPixel(bad, 0, 0, 0);
        BitmapSetPixelRGBA(bad, 0, 0, 0, 0, 0, 0);
    }
    expected.clear();
    for (int i = 0; i < 5; ++i)
        expected +=
            "BitmapSetPixel - not a valid bitmap handle\nBitmapSetPixelRGBA - not a valid bitmap handle\n";
    EXPECT_EQ(TakeDiagnostics(), expected);
    // The corners themselves are inside.
    BitmapSetPixel(b, 3, 2, Pixel(9, 9, 9, 9));
    EXPECT_EQ(BitmapGetBits(b)[11], static_cast<unsigned int>(Pixel(9, 9, 9, 9)));
    EXPECT_EQ(TakeDiagnostics(), "");
}

// The pixel is the one at index x + y * width, so a game may write linear
// indices with y = 0, or a column past the row's end that lands in the next
// row; every index of the buffer is reachable and only those are.
TEST_F(BitmapsTest, PixelCallsWriteTheLinearIndex) {
    struct Case {
        int x, y;
        int index; // into the 4 x 3 work buffer
    };
    const Case cases[] = {{0, 0, 0},  {5, 0, 5},  {11, 0, 11}, {-1, 1, 3}, {-4, 3, 8},
                          {3, 2, 11}, {7, -1, 3}, {1, 1, 5},   {0, 2, 8}};
    const int b = BitmapAdd(0, 0, 4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        std::memset(BitmapGetBits(b), 0x99, 48);
        BitmapSetPixel(b, c.x, c.y, Pixel(1, 2, 3, 4));
        std::vector<unsigned int> expected(12, 0x99999999u);
        expected[c.index] = static_cast<unsigned int>(Pixel(1, 2, 3, 4));
        EXPECT_EQ(std::vector<unsigned int>(BitmapGetBits(b), BitmapGetBits(b) + 12), expected);
        BitmapSetPixelRGBA(b, c.x, c.y, 255, 0, 0, 255);
        EXPECT_EQ(BitmapGetBits(b)[c.index], static_cast<unsigned int>(Pixel(255, 255, 0, 0)));
        EXPECT_EQ(TakeDiagnostics(), "");
    }
}

TEST_F(BitmapsTest, InvalidHandlesAndAFullTable) {
    EXPECT_EQ(BitmapGetBits(1), nullptr);
    EXPECT_EQ(BitmapUpdate(1), 0);
    EXPECT_EQ(BitmapSetxy(-1, 0, 0), 0);
    EXPECT_EQ(BitmapSetVisible(0, 1), 0);
    EXPECT_EQ(BitmapSetImage(9, 0), 0);
    BitmapRender(1);
    EXPECT_EQ(TakeDiagnostics(), "BitmapGetBits - not a valid bitmap handle\n"
                                 "BitmapUpdate - not a valid bitmap handle\n"
                                 "BitmapSetxy - not a valid bitmap handle\n"
                                 "BitmapSetVisible - not a valid bitmap handle\n"
                                 "BitmapSetImage - not a valid bitmap handle\n"
                                 "BitmapRender - not a valid bitmap handle\n");
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(BitmapAdd(0, 0, 1, 1), i);
    EXPECT_EQ(BitmapAdd(0, 0, 1, 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "BitmapAdd - Maximum number of bitmaps exceeded\n");
    EXPECT_EQ(ViewCount(), 10);
}

TEST_F(BitmapsTest, ABitmapWithoutBuffersKeepsItsHandleAndItsView) {
    // A negative size is said as such; the bitmap exists but holds nothing.
    const int b = BitmapAdd(5, 5, -4, 4);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(TakeDiagnostics(), "Bitmap.Init - size must not be negative\n");
    EXPECT_EQ(ViewCount(), 2);
    EXPECT_EQ(BitmapGetBits(b), nullptr);
    EXPECT_EQ(BitmapUpdate(b), 1);
    EXPECT_EQ(BitmapSetImage(b, 0), 0);
    BitmapSetPixel(b, 0, 0, 0);
    BitmapSetPixelRGBA(b, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(TakeDiagnostics(), "BitmapSetImage - image won't fit in bitmap\n"
                                 "BitmapSetPixel - bitmap has no pixels\n"
                                 "BitmapSetPixelRGBA - bitmap has no pixels\n");
    RunUntilFrame(1);
    EXPECT_EQ(ScreenPixel(5, 5), 0u);
    // Sizes whose product is positive but whose sides are not are refused alike.
    EXPECT_EQ(BitmapAdd(0, 0, -2, -3), 2);
    EXPECT_EQ(BitmapGetBits(2), nullptr);
    EXPECT_EQ(TakeDiagnostics(), "Bitmap.Init - size must not be negative\n");
    // Buffers that cannot be had: the bitmap says it has no pixels, not that
    // the pixel lies outside it.
    EXPECT_EQ(BitmapAdd(0, 0, 1 << 20, 1 << 20), 3);
    EXPECT_EQ(TakeDiagnostics(), "Bitmap.Init - malloc failed\n");
    EXPECT_EQ(BitmapGetBits(3), nullptr);
    BitmapSetPixel(3, 0, 0, 0);
    EXPECT_EQ(TakeDiagnostics(), "BitmapSetPixel - bitmap has no pixels\n");
}

// The bitmaps' buffers come out of the memory budget the pictures and the
// turned views share: a bitmap beyond it is refused with the allocation
// line, and the room it takes is gone for pictures. The budget is lowered to
// 100,000 bytes so that small bitmaps reach it.
TEST_F(BitmapsTest, BitmapsShareThePictureMemoryBudget) {
    PictureMemorySetBudget(100000);
    // Image 0 holds 320 bytes; a 100 x 100 bitmap takes two buffers of 40,000.
    const int big = BitmapAdd(0, 0, 100, 100);
    EXPECT_NE(BitmapGetBits(big), nullptr);
    EXPECT_EQ(TakeDiagnostics(), "");
    // 19,680 bytes are left: 50 x 50 needs 20,000, 49 x 49 needs 19,208.
    const int refused = BitmapAdd(0, 0, 50, 50);
    EXPECT_EQ(TakeDiagnostics(), "Bitmap.Init - malloc failed\n");
    EXPECT_EQ(BitmapGetBits(refused), nullptr);
    const int fits = BitmapAdd(0, 0, 49, 49);
    EXPECT_NE(BitmapGetBits(fits), nullptr);
    EXPECT_EQ(TakeDiagnostics(), "");
    // What is left (472 bytes) is too little to turn even the 10 x 10 image 0.
    const int view = ViewAdd(0, 0, 0);
    EXPECT_EQ(ViewSetRotate(view, 33), 0);
    EXPECT_EQ(TakeDiagnostics(), "ViewSetRotate - not enough picture memory to turn the view\n");
}

TEST_F(BitmapsTest, SetImageCopiesUprightIntoTheCornerAndClearsTheRest) {
    // A 5-pixel-wide picture (stored rows of 16 bytes), no alpha plane:
    // pixel (u, v) has red 40 u, green 50 v, blue 7.
    std::vector<uint32_t> rgb;
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 5; ++u)
            rgb.push_back(uint32_t(40 * u) << 16 | uint32_t(50 * v) << 8 | 7);
    const int image = Image(5, 3, rgb);
    const int b = BitmapAdd(0, 0, 7, 4);
    EXPECT_EQ(BitmapSetImage(b, image), 0);
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(BitmapGetBits(b));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint8_t* p = bits + (y * 7 + x) * 4;
            if (x < 5 && y < 3) {
                const uint8_t want[4] = {255, uint8_t(40 * x), uint8_t(50 * y), 7};
                EXPECT_EQ(std::memcmp(p, want, 4), 0) << x << "," << y;
            } else {
                EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0) << x << "," << y;
            }
        }

    // With an alpha plane the colours are premultiplied: (c a + 128) / 255.
    PngRecipe s;
    s.colorType = 6;
    s.width = 2;
    s.height = 1;
    s.samples = {255, 128, 10, 128, 200, 200, 200, 0};
    std::string png = EncodePng(s);
    const int withAlpha =
        ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png);
    EXPECT_EQ(BitmapSetImage(b, withAlpha), 0);
    const uint8_t want[8] = {128, 128, 64, 5, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bits, want, 8), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(BitmapsTest, AnImageThatDoesNotFitLeavesTheWorkBufferClear) {
    const int big = Image(30, 10, std::vector<uint32_t>(300, 0xFFFFFF));
    const int b = BitmapAdd(0, 0, 20, 20);
    EXPECT_EQ(BitmapSetImage(b, big), 0);
    EXPECT_EQ(TakeDiagnostics(), "BitmapSetImage - image won't fit in bitmap\n");
    const unsigned int* bits = BitmapGetBits(b);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(bits[i], 0u) << i;
    // A 10 x 10 image fills the top-left quarter; image 0 is the red square.
    EXPECT_EQ(BitmapSetImage(b, 0), 0);
    EXPECT_EQ(bits[0], static_cast<unsigned int>(Pixel(255, 255, 0, 0)));
    EXPECT_EQ(bits[9 * 20 + 9], static_cast<unsigned int>(Pixel(255, 255, 0, 0)));
    EXPECT_EQ(bits[9 * 20 + 10], 0u);
    EXPECT_EQ(bits[10 * 20 + 9], 0u);
    // An invalid image copies nothing; the image query says why.
    BitmapSetImage(b, 999);
    EXPECT_EQ(bits[0], 0u);
    EXPECT_NE(TakeDiagnostics(), "");
}

TEST_F(BitmapsTest, ABitmapIsCutAtTheSquareScreenBufferInBothProfiles) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        Finish();
        Start(tablet);
        OffscreenBuffer& screen = ScreenBuffer();
        const int d = tablet ? 1024 : 480;
        ASSERT_EQ(screen.side, d);
        PaintScreen(0x000000);
        // Left of the buffer: shows from its column 10 on.
        const int left = BitmapAdd(-10, 0, 12, 1);
        unsigned int* bits = BitmapGetBits(left);
        for (int j = 0; j < 12; ++j)
            bits[j] = static_cast<unsigned int>(Pixel(255, j * 20, 0, 0));
        BitmapUpdate(left);
        BitmapRender(left);
        EXPECT_EQ(ScreenPixel(0, 0), 200u << 16);
        EXPECT_EQ(ScreenPixel(1, 0), 220u << 16);
        EXPECT_EQ(ScreenPixel(2, 0), 0u);
        // Across the right and bottom edges of the square buffer, beyond the
        // screen: what lies inside the buffer is drawn, nothing beyond it.
        const int corner = BitmapAdd(d - 2, d - 2, 5, 5);
        for (int i = 0; i < 25; ++i)
            BitmapGetBits(corner)[i] = static_cast<unsigned int>(Pixel(255, 255, 0, 0));
        BitmapUpdate(corner);
        const size_t bytes = static_cast<size_t>(screen.stride) * screen.side;
        std::vector<uint8_t> copy(screen.bits, screen.bits + bytes);
        BitmapRender(corner);
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                const bool inside = x >= d - 2 && y >= d - 2;
                const uint8_t* was = copy.data() + static_cast<size_t>(y) * screen.stride + x * kPixelBytes;
                const uint32_t before = uint32_t(was[2]) << 16 | uint32_t(was[1]) << 8 | was[0];
                ASSERT_EQ(ScreenPixel(x, y), inside ? 0xFF0000u : before) << x << "," << y;
            }
        // Wholly outside: nothing at all.
        BitmapSetxy(corner, d, 0);
        BitmapRender(corner);
        BitmapSetxy(corner, 0, -5);
        BitmapRender(corner);
        EXPECT_EQ(ScreenPixel(0, 0), 200u << 16);
    }
}

} // namespace
