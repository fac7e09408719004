// The pictures built into the runtime by the art generator: the device skins
// must fit the device geometry, their outlines must hold the screen and the
// controls, the banners must have their sizes, and the generator must give the
// same bytes on every run.

#include "core/builtin_art.h"
#include "host/device.h"
#include "test_system.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using corvella::EmbeddedOutline;
using corvella::EmbeddedPng;
using corvella::OutlineRect;

namespace {

// A decoded PNG as its header says it is, with RGB rows when it is 8-bit RGB.
struct Decoded {
    // Set as the very last step of a decode, so it stays false after a libpng error and for a
    // picture that isn't 8-bit RGB. The header fields may be filled even then, which lets a failed
    // check print them.
    bool ok = false;
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
    bool hasTransparency = false;
    std::vector<uint8_t> rgb;

    // Packs a pixel as 0xRRGGBB, so comparing with 0 asks for pure black. There is no bounds
    // check, and rgb is empty unless the decode reached the RGB branch, so callers assert ok
    // first. In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

// The cursor libpng reads through. The bytes belong to the embedded picture, and at stays between
// 0 and size.
struct MemoryReader {
    const unsigned char* bytes;
    size_t size;
    size_t at;
};

// libpng's read callback. It must deliver exactly count bytes or fail.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Since at can't exceed size, the subtraction can't wrap, while at + count could. png_error
    // jumps back to the setjmp in DecodePng and doesn't return, so the copy below isn't reached.
    if (r->size - r->at < count) png_error(png, "read past the end");
    std::memcpy(out, r->bytes + r->at, count);
    r->at += count;
}

// Decodes straight from memory without asking libpng for any conversion, so the result shows the
// format the picture is really stored in. Errors come back as ok == false, and the caller decides
// whether that is fatal.
Decoded DecodePng(const EmbeddedPng& embedded) {
    Decoded d;
    MemoryReader reader{embedded.bytes, embedded.size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp because a libpng error jumps back there, and a jump must not skip the
    // destructor of a vector made after it.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, ReadFromMemory);
        png_read_info(png, info);
        d.width = static_cast<int>(png_get_image_width(png, info));
        d.height = static_cast<int>(png_get_image_height(png, info));
        d.bitDepth = png_get_bit_depth(png, info);
        d.colourType = png_get_color_type(png, info);
        // This catches a tRNS chunk. A picture with a full alpha channel has another colour type
        // and fails through ok instead.
        d.hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        // With 8 bits and three channels a row is exactly width * 3 bytes, which the buffer and
        // the row pointers rely on. Any other format would need a different row size.
        if (d.bitDepth == 8 && d.colourType == PNG_COLOR_TYPE_RGB) {
            // The buffer gets its full size before row pointers into it are taken, since a later
            // resize could move it and leave them dangling.
            d.rgb.resize(static_cast<size_t>(d.width) * d.height * 3);
            for (int y = 0; y < d.height; ++y)
                rows.push_back(&d.rgb[static_cast<size_t>(y) * d.width * 3]);
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            d.ok = true;
        }
    }
    // Reached both after a full read and after an error jump, so the libpng structures are freed
    // on either path.
    png_destroy_read_struct(&png, &info, nullptr);
    return d;
}

// The x ranges of one row that the outline covers, merged and in order.
std::vector<std::pair<int, int>> RowSpans(const EmbeddedOutline& outline, int y) {
    std::vector<std::pair<int, int>> spans;
    for (int i = 0; i < outline.count; ++i) {
        const OutlineRect& r = outline.rects[i];
        // Rectangles are half-open: top and left belong to them, bottom and right don't. One with
        // top 0 and bottom 10 covers rows 0 to 9.
        if (r.top <= y && y < r.bottom) spans.emplace_back(r.left, r.right);
    }
    // Merging looks just at the last span kept, so the spans must be ordered by their left edge
    // first.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& s : spans) {
        // Touching spans join as well as overlapping ones: (0, 5) and (5, 9) become (0, 9). The
        // max keeps the longer end when one span lies inside the other, as with (0, 9) and (2, 4).
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

// Tells whether the half-open range x0 to x1 on row y is covered without a gap. Testing one span
// at a time is enough because RowSpans has already joined neighbours; a range spread over two
// remaining spans has a hole in it.
bool Covers(const EmbeddedOutline& outline, int y, int x0, int x1) {
    for (const auto& s : RowSpans(outline, y))
        if (s.first <= x0 && x1 <= s.second) return true;
    return false;
}

struct SkinCase {
    const char* name;
    // These also index the picture and outline tables as [tablet][landscape], with false as 0 and
    // true as 1.
    bool tablet, landscape;
    OutlineRect limit; // the bounding rectangle every outline must stay in
};

// Limits are left, top, right, bottom, with right and bottom exclusive like the outline's own
// rectangles: 379 allows pixels up to column 378.
const SkinCase kSkinCases[] = {
    {"phone portrait", false, false, {1, 0, 379, 723}},
    {"phone landscape", false, true, {0, 4, 723, 382}},
    {"tablet portrait", true, false, {0, 0, 880, 1129}},
    {"tablet landscape", true, true, {0, 0, 1128, 880}},
};

TEST(BuiltinArt, SkinPicturesAreSkinSizedRgbWithABlackScreenInALitFrame) {
    for (const SkinCase& c : kSkinCases) {
        SCOPED_TRACE(c.name);
        const corvella::DeviceGeometry& g = corvella::GeometryFor(c.tablet, c.landscape);
        const EmbeddedPng& skin = corvella::kSkinPictures[c.tablet][c.landscape];
        EXPECT_EQ(skin.width, g.skinWidth);
        EXPECT_EQ(skin.height, g.skinHeight);
        const Decoded d = DecodePng(skin);
        // Fatal, because At below would index an empty buffer.
        ASSERT_TRUE(d.ok) << "bit depth " << d.bitDepth << ", colour type " << d.colourType;
        EXPECT_EQ(d.width, g.skinWidth);
        EXPECT_EQ(d.height, g.skinHeight);
        EXPECT_FALSE(d.hasTransparency);

        // Pixels are counted and checked once, so a wrong picture gives one failure with a total
        // instead of one per pixel.
        int lit = 0;
        for (int y = g.screenY; y < g.screenY + g.screenHeight; ++y)
            for (int x = g.screenX; x < g.screenX + g.screenWidth; ++x)
                if (d.At(x, y) != 0) ++lit;
        EXPECT_EQ(lit, 0) << "pixels of the screen rectangle that are not black";

        // The ring of pixels just outside the screen belongs to the device.
        const int left = g.screenX - 1, right = g.screenX + g.screenWidth;
        // All four are the first row or column beyond the screen: a screen starting at 20 and 320
        // wide has its ring at 19 and 340. The ring must lie within the skin, as At doesn't check.
        // Corners are counted twice, which doesn't matter when zero is expected.
        const int top = g.screenY - 1, bottom = g.screenY + g.screenHeight;
        int black = 0;
        for (int x = left; x <= right; ++x)
            black += (d.At(x, top) == 0) + (d.At(x, bottom) == 0);
        for (int y = top; y <= bottom; ++y)
            black += (d.At(left, y) == 0) + (d.At(right, y) == 0);
        EXPECT_EQ(black, 0) << "black pixels around the screen";
    }
}

TEST(BuiltinArt, OutlinesRunTopDownInsideTheirLimitsAndHoldScreenAndControls) {
    for (const SkinCase& c : kSkinCases) {
        SCOPED_TRACE(c.name);
        const corvella::DeviceGeometry& g = corvella::GeometryFor(c.tablet, c.landscape);
        const EmbeddedOutline& o = corvella::kSkinOutlines[c.tablet][c.landscape];
        ASSERT_GT(o.count, 0);
        // Starts inside out, so the first rectangle replaces all four edges. 1 << 30 is far beyond
        // any skin coordinate and still fits an int.
        OutlineRect bounds{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        for (int i = 0; i < o.count; ++i) {
            const OutlineRect& r = o.rects[i];
            SCOPED_TRACE(i);
            EXPECT_LT(r.left, r.right);
            EXPECT_LT(r.top, r.bottom);
            EXPECT_GE(r.left, c.limit.left);
            EXPECT_GE(r.top, c.limit.top);
            EXPECT_LE(r.right, c.limit.right);
            EXPECT_LE(r.bottom, c.limit.bottom);
            // Checking neighbours is enough to order the whole list, as each rectangle is held
            // against the one before it. Within a band the gap must be real, p.right < r.left, so
            // two touching rectangles fail and have to be given as one.
            if (i > 0) {
                const OutlineRect& p = o.rects[i - 1];
                // Top down; rectangles of one band share their rows and run left to right.
                EXPECT_TRUE(p.top < r.top || (p.top == r.top && p.bottom == r.bottom && p.right < r.left));
                // A new band may start right at the previous one's bottom or leave empty rows
                // between, but the two may not share rows. Rectangles of the same band are left
                // out because they share theirs by design.
                if (p.top < r.top) {
                    EXPECT_LE(p.bottom, r.top);
                }
            }
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
        }
        // The stored bounds must be the exact union, not merely large enough to hold it.
        EXPECT_EQ(o.bounds.left, bounds.left);
        EXPECT_EQ(o.bounds.top, bounds.top);
        EXPECT_EQ(o.bounds.right, bounds.right);
        EXPECT_EQ(o.bounds.bottom, bounds.bottom);

        // Each row has to lie in a single merged span, so a hole anywhere in the screen fails. The
        // assert ends the test at the first bad row instead of repeating the message for hundreds.
        for (int y = g.screenY; y < g.screenY + g.screenHeight; ++y)
            ASSERT_TRUE(Covers(o, y, g.screenX, g.screenX + g.screenWidth)) << "screen row " << y;
        for (int y = g.homeY; y < g.homeY + g.homeSize; ++y)
            ASSERT_TRUE(Covers(o, y, g.homeX, g.homeX + g.homeSize)) << "home row " << y;
        // A range one pixel wide, which asks just for the point itself to be inside.
        EXPECT_TRUE(Covers(o, g.rotateY, g.rotateX, g.rotateX + 1));
        EXPECT_TRUE(Covers(o, g.tiltY, g.tiltX, g.tiltX + 1));
        // A drag on the rim outside the body rectangle needs rim to drag by.
        EXPECT_TRUE(Covers(o, (g.bodyTop + g.bodyBottom) / 2, g.bodyLeft - 2, g.bodyRight + 3));
        // The same need at the top: the pixel two rows above the body, at its middle column.
        EXPECT_TRUE(
            Covers(o, g.bodyTop - 2, (g.bodyLeft + g.bodyRight) / 2, (g.bodyLeft + g.bodyRight) / 2 + 1));
    }
}

TEST(BuiltinArt, SkinPicturesAreBlackOutsideTheirOutlines) {
    for (const SkinCase& c : kSkinCases) {
        SCOPED_TRACE(c.name);
        const Decoded d = DecodePng(corvella::kSkinPictures[c.tablet][c.landscape]);
        ASSERT_TRUE(d.ok);
        const EmbeddedOutline& o = corvella::kSkinOutlines[c.tablet][c.landscape];
        int lit = 0, inside = 0;
        for (int y = 0; y < d.height; ++y) {
            // x walks the row once, through the gap before each span and then past the span, so
            // just the uncovered pixels are looked at. This relies on RowSpans returning sorted
            // spans that don't overlap.
            int x = 0;
            for (const auto& s : RowSpans(o, y)) {
                for (; x < s.first; ++x)
                    lit += d.At(x, y) != 0;
                inside += s.second - s.first;
                x = s.second;
            }
            for (; x < d.width; ++x)
                lit += d.At(x, y) != 0;
        }
        EXPECT_EQ(lit, 0) << "pixels outside the outline that are not black";
        // Without this an entirely black picture with a tiny outline would pass.
        EXPECT_GT(inside, d.width * d.height / 2);
    }
}

TEST(BuiltinArt, BannersAreDarkBarsOfTheScreenWidths) {
    // In the order of kBannerPictures, width before height.
    const int sizes[4][2] = {{320, 50}, {480, 32}, {768, 66}, {1024, 66}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const EmbeddedPng& banner = corvella::kBannerPictures[i];
        EXPECT_EQ(banner.width, sizes[i][0]);
        EXPECT_EQ(banner.height, sizes[i][1]);
        const Decoded d = DecodePng(banner);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, sizes[i][0]);
        EXPECT_EQ(d.height, sizes[i][1]);
        EXPECT_FALSE(d.hasTransparency);
        // Mostly dark, with light lettering on it.
        long dark = 0, light = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                const uint32_t p = d.At(x, y);
                // A whole-number brightness from 0 to 255 with weights 3, 6 and 1 for red, green
                // and blue. White gives 255 and pure green 153, which counts as neither dark nor
                // light.
                const int luma = (((p >> 16) & 0xff) * 3 + ((p >> 8) & 0xff) * 6 + (p & 0xff)) / 10;
                dark += luma < 80;
                light += luma > 200;
            }
        // For the 320 x 50 banner, of 16000 pixels, more than 12000 must be dark and more than 160
        // light.
        EXPECT_GT(dark, d.width * d.height * 3 / 4);
        EXPECT_GT(light, d.width * d.height / 100);
    }
}

// A file that can't be opened gives an empty vector, not an error, so callers have to check for
// emptiness or size themselves.
std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file under dir, by its path relative to dir.
std::vector<std::string> FilesUnder(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).string());
    // Directory iteration has no fixed order, and the lists of two folders are compared element by
    // element.
    std::sort(files.begin(), files.end());
    return files;
}

// Gives each test a temporary folder of its own for the generator's output and removes it with
// everything in it afterwards.
class ArtgenRun : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "the art generator is a tool of the Linux build, which a Windows program cannot run";
#endif
        const std::string made = testsys::MakeTemporaryFolder("corvella-artgen");
        // A fatal failure here keeps the test body from running, so the generator isn't pointed at
        // paths under an empty folder name.
        ASSERT_NE(made, "");
        dir_ = made;
    }
    void TearDown() override {
        // With an error code a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs the generator with the arguments (each quoted); returns its exit code.
    int Run(const std::string& args) {
        // The arguments go into the command line as they are, so a caller must quote its own
        // paths.
        return testsys::RunCommand(testsys::Quote(CORVELLA_ARTGEN) + " " + args);
    }
    fs::path dir_;
};

TEST_F(ArtgenRun, TwoRunsWriteTheSameBytes) {
    // Both runs use the same names below their folder, so the relative paths from FilesUnder can
    // be compared directly.
    for (const char* run : {"a", "b"}) {
        const fs::path out = dir_ / run;
        ASSERT_EQ(
            Run("runtime '" + (out / "builtin_art.cpp").string() + "' '" + (out / "pictures").string() + "'"),
            0);
        ASSERT_EQ(Run("sample '" + (out / "sample").string() + "'"), 0);
        ASSERT_EQ(Run("tintfall '" + (out / "tintfall").string() + "'"), 0);
    }
    const std::vector<std::string> files = FilesUnder(dir_ / "a");
    EXPECT_EQ(files, FilesUnder(dir_ / "b"));
    // 134 files in all: the 1 is builtin_art.cpp, 95 are the glyphs for codes 32 to 126, 2 the
    // button looks and 28 the block game's pictures. A generator that gains or loses a file needs
    // this sum changed too.
    EXPECT_EQ(files.size(), 1u + 4 + 4 + 95 + 2 + 28);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        const std::vector<char> a = ReadAll(dir_ / "a" / f);
        // ReadAll turns an unreadable file into an empty one, and two of those would compare
        // equal.
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadAll(dir_ / "b" / f));
    }
    // The pictures built into this program are the generator's current ones.
    const char* names[2][2] = {{"phone_portrait", "phone_landscape"},
                               {"tablet_portrait", "tablet_landscape"}};
    for (int t = 0; t < 2; ++t)
        for (int l = 0; l < 2; ++l) {
            const std::vector<char> png =
                ReadAll(dir_ / "a" / "pictures" / (std::string("skin_") + names[t][l] + ".png"));
            // A mismatch here means the program was built with art that differs from what the
            // generator writes now. Sizes are compared first, so memcmp doesn't run past the
            // shorter one.
            const EmbeddedPng& built = corvella::kSkinPictures[t][l];
            EXPECT_TRUE(png.size() == built.size && std::memcmp(png.data(), built.bytes, built.size) == 0)
                << names[t][l];
        }
}

// Width and height from a PNG header (bytes 16 to 23, big-endian), or from
// the frame header of a baseline or progressive JPEG; 0 x 0 when neither.
std::pair<int, int> PictureSize(const fs::path& path) {
    const std::vector<char> b = ReadAll(path);
    // Reads past the end give 0, so a cut-off file can't cause an access outside the buffer. The
    // step through uint8_t matters where char is signed, as 0xff would otherwise widen to a huge
    // value.
    auto byte = [&](size_t at) { return at < b.size() ? uint32_t(uint8_t(b[at])) : 0u; };
    auto be16 = [&](size_t at) { return int((byte(at) << 8) | byte(at + 1)); };
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A width of 480 is stored as 00 00 01 e0: the high half gives 0 and the low half 0x01e0,
    // which is 480.
    if (b.size() > 24 && std::memcmp(b.data(), kPng, 8) == 0)
        return {be16(16) << 16 | be16(18), be16(20) << 16 | be16(22)};
    if (byte(0) == 0xff && byte(1) == 0xd8) {
        size_t at = 2;
        // Walks the JPEG segments from just after the two-byte start marker until a frame header
        // turns up. It stops at a byte that isn't 0xff or near the end of the file, and then the
        // size is 0 x 0.
        while (at + 9 < b.size() && byte(at) == 0xff) {
            const uint32_t marker = byte(at + 1);
            // A frame header holds marker, length, one byte of precision, then height before
            // width, so the width is at offset 7 and the height at 5.
            if (marker == 0xc0 || marker == 0xc2) return {be16(at + 7), be16(at + 5)};
            // The stored length counts its own two bytes but not the marker's two. A segment at 2
            // with length 16 leads to the next one at 20.
            at += 2 + be16(at + 2);
        }
    }
    return {0, 0};
}

TEST_F(ArtgenRun, SampleFontGlyphsShareOneHeightAndButtonsOneSize) {
    ASSERT_EQ(Run("sample '" + dir_.string() + "'"), 0);
    int height = 0;
    for (int code = 32; code <= 126; ++code) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.png", code);
        const auto s = PictureSize(dir_ / "Fonts" / "Sample" / name);
        SCOPED_TRACE(name);
        EXPECT_GT(s.first, 0);
        // The first glyph, the space, sets the height that all the others must match.
        if (code == 32) height = s.second;
        EXPECT_EQ(s.second, height);
    }
    EXPECT_GT(height, 10);
    // Wide letters are wider than narrow ones: the layout follows the glyph widths.
    EXPECT_GT(PictureSize(dir_ / "Fonts/Sample/F087.png").first,
              PictureSize(dir_ / "Fonts/Sample/F105.png").first);
    const auto normal = PictureSize(dir_ / "Buttons/Ok1.png");
    EXPECT_EQ(normal, PictureSize(dir_ / "Buttons/Ok2.png"));
    // A missing file has size 0 x 0, so these minimums also catch the case where both looks are
    // absent and compare equal.
    EXPECT_GE(normal.first, 100);
    EXPECT_GE(normal.second, 40);
}

// The block game's pictures are sized so that its fixed touch rectangles fall
// on them: each picture placed at its view's position covers the rectangle.
TEST_F(ArtgenRun, BlockGamePicturesCoverTheirTouchRectangles) {
    ASSERT_EQ(Run("tintfall '" + dir_.string() + "'"), 0);
    struct Picture {
        const char* path;
        int x, y;                     // where the game shows it
        int left, top, right, bottom; // what it must cover, edges included; right -1: nothing
        int width, height;            // 0: only the covering matters
    };
    // For example, GameBar.png is shown at (27, 120) and must cover x up to 451 and y up to 172,
    // so it has to be at least 425 x 53. Background.jpg starts 100 rows above the screen and so
    // needs a height of at least 420 to reach row 319.
    const Picture kPictures[] = {
        {"Images/Background.jpg", 0, -100, 0, 0, 479, 319, 0, 0},
        {"Images/EmptyBlock.png", 28, 121, 28, 121, 79, 172, 52, 52},
        {"Images/BlockRed.png", 28, 121, 28, 121, 79, 172, 52, 52},
        {"Images/BlockYellow.png", 28, 121, 28, 121, 79, 172, 52, 52},
        {"Images/BlockGreen.png", 28, 121, 28, 121, 79, 172, 52, 52},
        {"Images/BlockPurple.png", 28, 121, 28, 121, 79, 172, 52, 52},
        {"Images/GameBar.png", 27, 120, 28, 121, 451, 172, 0, 0},
        {"Images/Slider.png", -5, 117, 0, 0, -1, 0, 11, 60},
        {"Images/GameButtonRed1.png", 0, 265, 1, 266, 119, 319, 120, 55},
        {"Images/GameButtonRed2.png", 0, 265, 1, 266, 119, 319, 120, 55},
        {"Images/GameButtonYellow1.png", 120, 265, 121, 266, 239, 319, 120, 55},
        {"Images/GameButtonYellow2.png", 120, 265, 121, 266, 239, 319, 120, 55},
        {"Images/GameButtonGreen1.png", 240, 265, 241, 266, 359, 319, 120, 55},
        {"Images/GameButtonGreen2.png", 240, 265, 241, 266, 359, 319, 120, 55},
        {"Images/GameButtonPurple1.png", 360, 265, 361, 266, 479, 319, 120, 55},
        {"Images/GameButtonPurple2.png", 360, 265, 361, 266, 479, 319, 120, 55},
        {"Images/topGUI.png", 0, 0, 0, 0, 479, 20, 0, 0},
        {"Images/exit.png", 457, 3, 458, 4, 477, 23, 0, 0},
        {"Images/yes.png", 75, 250, 76, 251, 170, 299, 0, 0},
        {"Images/no.png", 325, 250, 326, 251, 420, 299, 0, 0},
        {"Images/quit.png", 325, 250, 326, 251, 420, 299, 0, 0},
        {"Images/MenuScreen.png", 0, 0, 0, 0, 479, 319, 480, 320},
        {"Images/menuButtonStart.png", 50, 200, 51, 201, 186, 244, 0, 0},
        {"Images/menuButtonStart2.png", 50, 200, 51, 201, 186, 244, 0, 0},
        {"Images/menuButtonOptions.png", 300, 200, 301, 201, 436, 244, 0, 0},
        {"Images/menuButtonOptions2.png", 300, 200, 301, 201, 436, 244, 0, 0},
        {"Images/end Lvl Screen.png", 0, 0, 0, 0, 479, 319, 480, 320},
        // The quit question's words over the panel, between its tiles.
        {"Images/quit question.png", 110, 134, 0, 0, -1, 0, 260, 56},
    };
    // Ties the table to the generator: a picture added without a row here fails, and the loop
    // below finds rows whose file is missing.
    EXPECT_EQ(FilesUnder(dir_).size(), std::size(kPictures));
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.path);
        const auto size = PictureSize(dir_ / p.path);
        ASSERT_GT(size.first, 0);
        if (p.width) {
            EXPECT_EQ(size.first, p.width);
            EXPECT_EQ(size.second, p.height);
        }
        if (p.right < 0) continue;
        EXPECT_LE(p.x, p.left);
        EXPECT_LE(p.y, p.top);
        // Strict, because the covered edges are inclusive while position plus size is one past the
        // last pixel. A red button at 0 and 120 wide ends at 120, which just covers column 119.
        EXPECT_GT(p.x + size.first, p.right);
        EXPECT_GT(p.y + size.second, p.bottom);
    }
    // Pressed and normal looks of a button have one size.
    EXPECT_EQ(PictureSize(dir_ / "Images/menuButtonStart.png"),
              PictureSize(dir_ / "Images/menuButtonStart2.png"));
    EXPECT_EQ(PictureSize(dir_ / "Images/menuButtonOptions.png"),
              PictureSize(dir_ / "Images/menuButtonOptions2.png"));
}

} // namespace
