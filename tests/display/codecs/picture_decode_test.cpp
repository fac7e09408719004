// Decoding: every PNG colour type and depth, JPEG colour and grey, the TGA
// variants, content recognition and the size limit.
#include "display_support.h"

#include <chrono>

using namespace corvella;
using namespace displaytest;

namespace {

// The string serves as a byte container: its size is passed along, so zero bytes inside a picture
// file do not cut it short. Tests look at the result and at *out, since a refused file must leave
// the picture as it was.
bool Decode(const std::string& bytes, ImageFormat format, Picture* out) {
    return PictureDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), format, out);
}

// Draws a picture over a background and returns the pixels, top row first.
std::vector<uint32_t> Drawn(const Picture& p, uint32_t background) {
    // The canvas is exactly as large as the picture, so the result has width * height entries in
    // the order of the expected lists. Pixels that the draw leaves alone keep the background
    // colour, which is how transparency becomes visible.
    Canvas canvas(p.width, p.height, background);
    PictureDraw(p, canvas.target(), 0, 0, -1, -1, nullptr);
    std::vector<uint32_t> out;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            out.push_back(canvas.at(x, y));
    return out;
}

// g must be at most 255, or it would run into the next channel. Grey(85) is 0x555555.
uint32_t Grey(unsigned g) { return (g << 16) | (g << 8) | g; }

// The cases fill this struct by position, so its field order must not change on its own. bpp is
// the depth of the decoded picture, not of the file: a 2-bit PNG gives 4. The flags tell apart an
// alpha plane, one transparent colour and opacity per palette entry.
struct PngCase {
    const char* name;
    PngRecipe recipe;
    int bpp;
    bool alpha;
    bool transparent;
    bool paletteAlpha;
    // Cases with alpha set are compared over black, the others over blue, so an undrawn pixel in
    // those others is listed as 0x0000FF.
    std::vector<uint32_t> overBlack; // what the picture shows drawn over black
};

std::vector<PngCase> PngCases() {
    std::vector<PngCase> cases;
    // type is the PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. samples
    // holds one value per channel, pixel after pixel. Palette, transparency and interlacing keep
    // the recipe's defaults until a case sets them.
    auto recipe = [](int type, int depth, int w, int h, std::vector<uint16_t> samples) {
        PngRecipe s;
        s.colorType = type;
        s.depth = depth;
        s.width = w;
        s.height = h;
        s.samples = std::move(samples);
        return s;
    };
    cases.push_back(
        {"grey 1", recipe(0, 1, 3, 1, {0, 1, 1}), 1, false, false, false, {0, Grey(255), Grey(255)}});
    // Two-bit greys are stretched over the full range, g * 255 / 3, so 1 becomes 85 and 2 becomes
    // 170.
    cases.push_back({"grey 2",
                     recipe(0, 2, 4, 1, {0, 1, 2, 3}),
                     4,
                     false,
                     false,
                     false,
                     {0, Grey(85), Grey(170), Grey(255)}});
    cases.push_back(
        {"grey 4", recipe(0, 4, 3, 1, {0, 1, 15}), 4, false, false, false, {0, Grey(17), Grey(255)}});
    cases.push_back(
        {"grey 8", recipe(0, 8, 3, 1, {0, 100, 255}), 8, false, false, false, {0, Grey(100), Grey(255)}});
    cases.push_back(
        {"grey 16", recipe(0, 16, 2, 1, {0x1234, 0xFFFF}), 8, false, false, false, {Grey(0x12), Grey(255)}});
    {
        PngCase c{"grey 8 with transparent grey", recipe(0, 8, 3, 1, {10, 20, 10}), 8, false, true, false,
                  {0x0000FF, Grey(20), 0x0000FF}};
        c.recipe.trnsColour = true;
        c.recipe.trnsGrey = 10;
        cases.push_back(c);
    }
    // The opaque pixel keeps its value. At alpha 128 the result over black is 200 * 128 >> 8 =
    // 100.
    cases.push_back({"grey+alpha 8",
                     recipe(4, 8, 2, 1, {200, 255, 200, 128}),
                     8,
                     true,
                     false,
                     false,
                     {Grey(200), Grey(100)}});
    cases.push_back(
        {"grey+alpha 16", recipe(4, 16, 1, 1, {0xC8FF, 0x8000}), 8, true, false, false, {Grey(100)}});
    cases.push_back({"rgb 8",
                     recipe(2, 8, 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3}),
                     24,
                     false,
                     false,
                     false,
                     {0xFF0000, 0x00FF00, 0x0000FF, 0x010203}});
    // Sixteen-bit samples keep their high byte, cut and not rounded: 0xEFFF gives 0xEF.
    cases.push_back(
        {"rgb 16", recipe(2, 16, 1, 1, {0xAB00, 0xCD11, 0xEFFF}), 24, false, false, false, {0xABCDEF}});
    {
        PngCase c{"rgb 8 with transparent colour",
                  recipe(2, 8, 2, 1, {1, 2, 3, 4, 5, 6}),
                  24,
                  false,
                  true,
                  false,
                  {0x0000FF, 0x040506}};
        c.recipe.trnsColour = true;
        c.recipe.trnsRed = 1;
        c.recipe.trnsGreen = 2;
        c.recipe.trnsBlue = 3;
        cases.push_back(c);
    }
    {
        // Nine by nine goes one pixel past the 8 x 8 interlace pattern in both directions, so a
        // partial second block is covered too.
        PngCase c{"rgb 8 interlaced", recipe(2, 8, 9, 9, {}), 24, false, false, false, {}};
        c.recipe.interlace = true;
        // Red counts the pixels, so no two share a colour and a misplaced one shows up.
        for (int i = 0; i < 81; ++i) {
            c.recipe.samples.insert(c.recipe.samples.end(),
                                    {uint16_t(i), uint16_t(255 - i), uint16_t(i * 3 & 255)});
            c.overBlack.push_back((uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i * 3 & 255));
        }
        cases.push_back(c);
    }
    // White at alpha 128 shows as 255 * 128 >> 8 = 127, not 128.
    cases.push_back({"rgba 8",
                     recipe(6, 8, 2, 1, {255, 255, 255, 128, 10, 20, 30, 255}),
                     24,
                     true,
                     false,
                     false,
                     {Grey(127), 0x0A141E}});
    cases.push_back({"rgba 16",
                     recipe(6, 16, 1, 1, {0xFFFF, 0x0000, 0x0000, 0x8000}),
                     24,
                     true,
                     false,
                     false,
                     {0x7F0000}});
    // Index 0 is not black, so a pixel of that index cannot be mistaken for a zeroed one.
    const std::vector<uint32_t> pal = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
    {
        // Eight one-bit pixels fill a byte, so the ninth tests the step into the second byte.
        PngCase c{"palette 1", recipe(3, 1, 9, 1, {0, 1, 1, 0, 0, 0, 0, 0, 1}), 1, false, false, false, {}};
        c.recipe.palette = {pal[0], pal[1]};
        for (int i : {0, 1, 1, 0, 0, 0, 0, 0, 1})
            c.overBlack.push_back(pal[i]);
        cases.push_back(c);
    }
    {
        // Four two-bit pixels fill a file byte and the fifth starts the next. The decoded picture
        // has 4 bits per pixel.
        PngCase c{"palette 2", recipe(3, 2, 5, 1, {3, 2, 1, 0, 3}),     4, false, false,
                  false,       {pal[3], pal[2], pal[1], pal[0], pal[3]}};
        c.recipe.palette = pal;
        cases.push_back(c);
    }
    {
        PngCase c{"palette 4", recipe(3, 4, 3, 1, {1, 3, 2}), 4, false, false,
                  false,       {pal[1], pal[3], pal[2]}};
        c.recipe.palette = pal;
        cases.push_back(c);
    }
    {
        PngCase c{"palette 8", recipe(3, 8, 3, 1, {2, 0, 1}), 8, false, false,
                  false,       {pal[2], pal[0], pal[1]}};
        c.recipe.palette = pal;
        cases.push_back(c);
    }
    {
        // One transparency entry: index 0 is the transparent colour.
        PngCase c{"palette 8, one tRNS entry", recipe(3, 8, 3, 1, {0, 1, 0}), 8, false, true, false,
                  {0x0000FF, pal[1], 0x0000FF}};
        c.recipe.palette = pal;
        // PNG treats palette entries beyond the tRNS list as opaque, so pal[1] is drawn. One fully
        // transparent entry is reported as the transparent colour, not as palette opacity.
        c.recipe.trnsAlpha = {0};
        cases.push_back(c);
    }
    {
        // Several entries: palette opacity, a = (255 * (e + 1)) >> 8.
        PngCase c{
            "palette 8, several tRNS entries",       recipe(3, 8, 4, 1, {0, 1, 2, 3}), 8, false, false, true,
            {0x0000FF, 0x7E007F, 0x00FF00, 0x0000FF}};
        c.recipe.palette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
        // Index 1 has e = 127, so a = 255 * 128 >> 8 = 127. Red over blue then gives 255 * 127 >>
        // 8 = 126 (0x7E) of red and 255 * 128 >> 8 = 127 (0x7F) of blue. Index 3 has no entry and
        // counts as opaque.
        c.recipe.trnsAlpha = {0, 127, 255};
        cases.push_back(c);
    }
    return cases;
}

// The layout is checked before the pixels. A refused decode ends the whole test, later cases
// included, because there would be no picture to compare.
TEST(PictureDecode, EveryPngColourTypeAndDepth) {
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.name);
        std::string bytes = EncodePng(c.recipe);
        Picture p;
        ASSERT_TRUE(Decode(bytes, ImageFormat::Png, &p));
        EXPECT_EQ(p.width, c.recipe.width);
        EXPECT_EQ(p.height, c.recipe.height);
        EXPECT_EQ(p.bpp, c.bpp);
        // Rows are padded to four bytes: a single 24-bit pixel needs 3, but its row takes at least
        // 4.
        EXPECT_EQ(p.stride % 4, 0);
        EXPECT_EQ(!p.alpha.empty(), c.alpha);
        EXPECT_EQ(p.hasTransparent, c.transparent);
        EXPECT_EQ(p.paletteAlpha, c.paletteAlpha);
        // Over blue, so that left-alone pixels are told apart from black ones.
        std::vector<uint32_t> shown = Drawn(p, 0x0000FF);
        std::vector<uint32_t> expected = c.overBlack;
        if (c.alpha) {
            // Pictures with an alpha plane were worked out over black.
            shown = Drawn(p, 0);
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(PictureDecode, JpegColourAndGrey) {
    std::vector<uint32_t> rgb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            rgb.push_back(x < 12 ? 0xC83214 : 0x1E64C8);
    Picture colour;
    ASSERT_TRUE(Decode(EncodeJpeg(24, 16, rgb, false, 100), ImageFormat::Jpeg, &colour));
    EXPECT_EQ(colour.width, 24);
    EXPECT_EQ(colour.height, 16);
    EXPECT_EQ(colour.bpp, 24);
    EXPECT_TRUE(colour.alpha.empty());
    // JPEG is lossy even at quality 100, so each channel may be off by up to 6: for 0xC8 (200)
    // that allows 194 to 206.
    auto near = [](uint32_t a, uint32_t b) {
        for (int s : {0, 8, 16})
            if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > 6) return false;
        return true;
    };
    // Both sample points lie at least nine columns from the colour border at x = 12, where coding
    // may blur the two colours.
    EXPECT_TRUE(near(PixelOf(colour, 2, 2), 0xC83214)) << std::hex << PixelOf(colour, 2, 2);
    EXPECT_TRUE(near(PixelOf(colour, 21, 13), 0x1E64C8)) << std::hex << PixelOf(colour, 21, 13);

    std::vector<uint32_t> grey(8 * 8, Grey(90));
    Picture g;
    ASSERT_TRUE(Decode(EncodeJpeg(8, 8, grey, true, 100), ImageFormat::Jpeg, &g));
    EXPECT_EQ(g.bpp, 8);
    EXPECT_EQ(g.paletteSize, 256);
    EXPECT_TRUE(near(PixelOf(g, 4, 4), Grey(90)));
}

// A TGA file: header, optional colour map, pixels (already in file order).
std::string Tga(int type, int depth, int w, int h, int descriptor, const std::vector<uint8_t>& pixels,
                const std::vector<uint8_t>& map = {}, int mapDepth = 0) {
    // Header bytes not set below stay 0, among them the length of the identification field, so the
    // map or the pixels begin right at byte 18.
    std::string s(18, '\0');
    // A map depth of 0 stands for no map and must not reach the division. Twelve map bytes at 24
    // bits give 12 / 3 = 4 entries.
    int mapEntries = mapDepth ? int(map.size()) / (mapDepth / 8) : 0;
    s[1] = char(map.empty() ? 0 : 1);
    s[2] = char(type);
    s[5] = char(mapEntries & 255);
    s[6] = char(mapEntries >> 8);
    s[7] = char(mapDepth);
    // Sizes are stored low byte first: 4097 (0x1001) becomes 0x01, 0x10.
    s[12] = char(w & 255);
    s[13] = char(w >> 8);
    s[14] = char(h & 255);
    s[15] = char(h >> 8);
    s[16] = char(depth);
    // The low four bits count the alpha bits, 0x10 means right to left and 0x20 top row first.
    s[17] = char(descriptor);
    s.append(map.begin(), map.end());
    s.append(pixels.begin(), pixels.end());
    return s;
}

TEST(PictureDecode, TgaVariants) {
    // A 2 x 2 picture: top row red, green; bottom row blue, white.
    const std::vector<uint32_t> expected = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Pixels in blue, green, red order, bottom row first and top row first.
    const std::vector<uint8_t> bottomUp24 = {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0};
    const std::vector<uint8_t> topDown24 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    std::vector<uint8_t> bottomUp32, topDown16;
    for (size_t i = 0; i < 4; ++i) {
        bottomUp32.insert(bottomUp32.end(), bottomUp24.begin() + i * 3, bottomUp24.begin() + i * 3 + 3);
        bottomUp32.push_back(uint8_t(i * 80));
    }
    // 5-5-5: red 0x7C00, green 0x03E0, blue 0x001F, white 0x7FFF.
    for (int v : {0x7C00, 0x03E0, 0x001F, 0x7FFF})
        topDown16.insert(topDown16.end(), {uint8_t(v & 255), uint8_t(v >> 8)});
    // Run-length: the bottom row as a run of two blues... then raw packets.
    const std::vector<uint8_t> rle24 = {0x00, 255, 0, 0, 0x00, 255, 255, 255, 0x01, 0, 0, 255, 0, 255, 0};
    // The top bit of a packet head marks a run and the low seven bits hold the count less one, so
    // 0x83 repeats the pixel 4 times. With rows of two pixels the run has to carry on into the
    // next row.
    const std::vector<uint8_t> rleRun = {0x83, 9, 8, 7}; // four pixels of one colour, across rows
    // Entries are blue, green, red, so the indexes 0 to 3 stand for red, green, blue and white.
    const std::vector<uint8_t> map = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}; // 24-bit entries
    // pixels lists top left, top right, bottom left, bottom right, whatever the file order. The
    // same bottomUp32 bytes appear with descriptors 0x08 and 0x00: the descriptor decides whether
    // there is an alpha plane. In the mapped run-length file, 0x81, 3 is a run of two whites for
    // the bottom row and 0x01, 0, 1 a raw packet of red and green for the top.
    struct Case {
        const char* name;
        std::string file;
        std::vector<uint32_t> pixels;
        bool alpha;
        int bpp;
    } cases[] = {
        {"24 bottom-up", Tga(2, 24, 2, 2, 0, bottomUp24), expected, false, 24},
        {"24 top-down", Tga(2, 24, 2, 2, 0x20, topDown24), expected, false, 24},
        {"32 with alpha", Tga(2, 32, 2, 2, 0x08, bottomUp32), expected, true, 24},
        {"32 without alpha bits", Tga(2, 32, 2, 2, 0x00, bottomUp32), expected, false, 24},
        {"16 top-down", Tga(2, 16, 2, 2, 0x20, topDown16), expected, false, 24},
        {"24 run-length", Tga(10, 24, 2, 2, 0, rle24), expected, false, 24},
        {"24 run across rows",
         Tga(10, 24, 2, 2, 0, rleRun),
         {0x070809, 0x070809, 0x070809, 0x070809},
         false,
         24},
        {"colour-mapped", Tga(1, 8, 2, 2, 0x20, {0, 1, 2, 3}, map, 24), expected, false, 8},
        {"colour-mapped run-length",
         Tga(9, 8, 2, 2, 0, {0x81, 3, 0x01, 0, 1}, map, 24),
         {0xFF0000, 0x00FF00, 0xFFFFFF, 0xFFFFFF},
         false,
         8},
        {"grey", Tga(3, 8, 2, 2, 0, {10, 20, 30, 40}), {Grey(30), Grey(40), Grey(10), Grey(20)}, false, 8},
        {"grey run-length",
         Tga(11, 8, 2, 2, 0x20, {0x83, 77}),
         {Grey(77), Grey(77), Grey(77), Grey(77)},
         false,
         8},
        {"24 right-to-left", Tga(2, 24, 2, 2, 0x30, {0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0}),
         expected, false, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        ASSERT_TRUE(Decode(c.file, ImageFormat::Tga, &p));
        EXPECT_EQ(p.width, 2);
        EXPECT_EQ(p.height, 2);
        EXPECT_EQ(p.bpp, c.bpp);
        EXPECT_EQ(!p.alpha.empty(), c.alpha);
        // PixelOf does not apply the alpha plane, so the 32-bit case shows that colours stay as
        // stored: the pixel with alpha 0 still reads 0x0000FF.
        std::vector<uint32_t> got = {PixelOf(p, 0, 0), PixelOf(p, 1, 0), PixelOf(p, 0, 1), PixelOf(p, 1, 1)};
        EXPECT_EQ(got, c.pixels);
        if (c.alpha) {
            // The alpha plane is bottom row first: file order for a bottom-up file.
            EXPECT_EQ(std::vector<uint8_t>(p.alpha.begin(), p.alpha.end()),
                      (std::vector<uint8_t>{0, 80, 160, 240}));
        }
    }
}

TEST(PictureDecode, ContentRecognitionAndWrongFormats) {
    std::string png = EncodeRgbPng(2, 1, {0x112233, 0x445566});
    std::string jpeg = EncodeJpeg(8, 8, std::vector<uint32_t>(64, 0x808080), false, 90);
    std::string tga = Tga(2, 24, 1, 1, 0, {1, 2, 3});
    Picture p;
    EXPECT_FALSE(Decode(png, ImageFormat::Jpeg, &p));
    EXPECT_FALSE(Decode(png, ImageFormat::Tga, &p));
    EXPECT_FALSE(Decode(jpeg, ImageFormat::Png, &p));
    EXPECT_FALSE(Decode(tga, ImageFormat::Png, &p));
    EXPECT_TRUE(p.empty()); // failed decodes leave the picture alone
    ASSERT_TRUE(Decode(png, ImageFormat::Unknown, &p));
    EXPECT_EQ(PixelOf(p, 1, 0), 0x445566u);
    ASSERT_TRUE(Decode(jpeg, ImageFormat::Unknown, &p));
    EXPECT_EQ(p.width, 8);
    ASSERT_TRUE(Decode(tga, ImageFormat::Unknown, &p));
    EXPECT_EQ(PixelOf(p, 0, 0), 0x030201u);
    // p holds the 1 x 1 TGA at this point, so the width check below shows that a refusal keeps an
    // earlier result.
    EXPECT_FALSE(Decode("", ImageFormat::Unknown, &p));
    EXPECT_FALSE(Decode("plain text, not a picture at all", ImageFormat::Unknown, &p));
    EXPECT_EQ(p.width, 1); // still the TGA
}

// A suffix counts in lower case, at the very end of the path and after at least one character of
// name.
TEST(PictureDecode, SuffixRule) {
    struct Case {
        const char* path;
        ImageFormat format;
    } cases[] = {
        {"a.png", ImageFormat::Png},         {"a.jpg", ImageFormat::Jpeg},
        {"a.tga", ImageFormat::Tga},         {"Title.PNG", ImageFormat::Unknown},
        {"a.jpeg", ImageFormat::Unknown},    {".png", ImageFormat::Unknown},
        {"x.png.bak", ImageFormat::Unknown}, {"dir.png/a", ImageFormat::Unknown},
        {"b.JPG", ImageFormat::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFromSuffix(c.path), c.format) << c.path;
}

TEST(PictureDecode, HugeDimensionsFailWithoutAllocating) {
    // Headers claiming 100000 x 100000 (or more than the pixel limit) fail at
    // once; a giant allocation would take far longer or abort.
    PngRecipe s;
    s.width = 1;
    s.height = 1;
    s.samples = {1, 2, 3};
    std::string png = EncodePng(s);
    // The size fields follow the 8-byte signature, the 4-byte chunk length and the 4-byte chunk
    // type: width at 16, height at 20, high byte first. 100000 is 00 01 86 A0. bytes is a copy, so
    // png itself stays valid.
    auto setSize = [&](std::string bytes, uint32_t w, uint32_t h) {
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = char(w >> (24 - 8 * i));
            bytes[20 + i] = char(h >> (24 - 8 * i));
        }
        return bytes; // the IHDR CRC is now wrong too; libpng checks the size first either way
    };
    Picture p;
    EXPECT_FALSE(Decode(setSize(png, 100000, 100000), ImageFormat::Png, &p));
    EXPECT_FALSE(Decode(Tga(2, 24, 65535, 65535, 0, {1, 2, 3}), ImageFormat::Tga, &p));
    // One row over the limit checked below: it fails on the pixel count although each side alone
    // is allowed.
    EXPECT_FALSE(Decode(Tga(10, 24, 16384, 4097, 0, {0xFF, 1, 2, 3}), ImageFormat::Tga, &p));
    // A JPEG whose frame header claims 60000 x 60000.
    std::string jpeg = EncodeJpeg(8, 8, std::vector<uint32_t>(64, 0), false, 50);
    size_t sof = jpeg.find("\xFF\xC0");
    // Without the marker the offsets below would wrap round, so the test stops here.
    ASSERT_NE(sof, std::string::npos);
    // Two marker bytes, two length bytes and the precision byte come first, then height and width,
    // high byte first. 60000 is 0xEA60.
    jpeg[sof + 5] = char(60000 >> 8);
    jpeg[sof + 6] = char(60000 & 255);
    jpeg[sof + 7] = char(60000 >> 8);
    jpeg[sof + 8] = char(60000 & 255);
    EXPECT_FALSE(Decode(jpeg, ImageFormat::Jpeg, &p));
    EXPECT_TRUE(p.empty());
    // Two limits apply. 16384 x 4096 is just allowed and one more row is not, while 16385 x 1
    // fails on its side length despite having few pixels.
    EXPECT_TRUE(PictureSizeAllowed(16384, 4096));
    EXPECT_FALSE(PictureSizeAllowed(16384, 4097));
    EXPECT_FALSE(PictureSizeAllowed(16385, 1));
    EXPECT_FALSE(PictureSizeAllowed(0, 1));
}

} // namespace
