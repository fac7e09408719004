// Native fonts: the face table, the font table's limits, the installed faces
// behind the face names, and the glyph engine's pixels on small targets.
#include "core/png_writer.h"
#include "corvella.h"
#include "runtime_fixture.h"
#include "text/face_lookup.h"
#include "text/glyph_cache.h"
#include "text/native_fonts.h"

#include <string>
#include <vector>

using namespace corvella;

namespace {

// Checks font handling from the outside in: the table that turns a family and style into a face
// name, the lookup that finds an installed font behind that name, and the engine that measures and
// draws glyphs. Tests on the fixture run inside a started runtime and read its messages with
// TakeDiagnostics, which also empties them, so each comparison sees just what was reported since
// the last one. The lookup and engine tests need no runtime; the engine tests draw into a Canvas
// in memory and inspect its pixels and guard bytes.
class NativeFontsTest : public RuntimeTest {
  protected:
    // The base set-up comes before Start, so every test body finds a running runtime with the
    // default font already at index 0.
    void SetUp() override {
        RuntimeTest::SetUp();
        Start();
    }
};

struct FaceCase {
    const char* family;
    const char* style;
    const char* face;
};

// Two rules meet here: an unknown family gives plain Arial and drops its style (Comic Sans Bold
// becomes Arial), while a known family with an unknown style keeps the family and loses just the
// style (Arial Oblique becomes Arial).
TEST_F(NativeFontsTest, FaceTableChoosesByLoweredFamilyAndStyle) {
    const FaceCase cases[] = {
        {"Helvetica", "Bold", "Arial Bold"},
        {"Comic Sans", "Bold", "Arial"},
        {"NoSuchFamily", "BoldItalic", "Arial"},
        {"VERDANA", "BoldItalic", "Verdana Bold Italic"},
        {"Verdana", "Regular", "Verdana"},
        {"verdana", "", "Verdana"},
        {"Arial", "Oblique", "Arial"},
        {"arial", "ITALIC", "Arial Italic"},
        {"Courier", "bold", "Courier New Bold"},
        {"Georgia", "Italic", "Georgia Italic"},
        {"Times", "BoldItalic", "Times New Roman Bold Italic"},
        {"Trebuchet", "Bold", "Trebuchet MS Bold"},
        {"Times New Roman", "Bold", "Arial"},  // the table knows "times", not the full name
        {"Verdana", "Bold Italic", "Verdana"}, // only the one-word style counts
    };
    for (const FaceCase& c : cases) {
        int index = FontNativeAdd(c.family, c.style, 18, 0x123456);
        // 0 is both the answer of a refused add and the index of the default font, so going on
        // with it would check the default's face instead of the new one's.
        ASSERT_NE(index, 0);
        EXPECT_STREQ(FontNativeFaceName(index), c.face) << c.family << " / " << c.style;
        EXPECT_EQ(FontNativeGetColor(index), 0x123456);
    }
    EXPECT_EQ(TakeDiagnostics(), "");
}

// Index 0 is usable without any add; its colour 0 is black, not a sign of failure.
TEST_F(NativeFontsTest, DefaultFontIsArialBlackAndExists) {
    EXPECT_STREQ(FontNativeFaceName(0), "Arial");
    EXPECT_EQ(FontNativeGetColor(0), 0);
    ASSERT_NE(FontNativeGetFont(0), nullptr);
    EXPECT_EQ(FontFaceEm(FontNativeGetFont(0)), 18);
    EXPECT_EQ(TakeDiagnostics(), "");
}

// The default font holds slot 0, so added fonts get 1 to 99. Each one's colour is its own index;
// the refused add brings colour 7, and slot 99 still answering 99 shows that it did not overwrite
// the last entry.
TEST_F(NativeFontsTest, TableHoldsNinetyNineFontsAndRefusesTheHundredth) {
    for (int i = 1; i <= 99; ++i)
        ASSERT_EQ(FontNativeAdd("Arial", "Regular", 12, i), i);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(FontNativeAdd("Arial", "Regular", 12, 7), 0);
    EXPECT_EQ(TakeDiagnostics(), "FontNativeAdd - Maximum number of fonts exceeded\n");
    EXPECT_EQ(FontNativeGetColor(99), 99);
}

TEST_F(NativeFontsTest, IndexesOutsideTheTableAreReported) {
    int added = FontNativeAdd("Arial", "Bold", 20, 0xff0000);
    ASSERT_EQ(added, 1);
    // The limit is the number of fonts added, not the table's size: with one font added, 2 is
    // already outside. 100 lies just past the last possible index, and 1 << 30 would reach far
    // beyond the table if it were used unchecked.
    for (int bad : {2, 100, -1, 1 << 30}) {
        // Colour 0 is also what a black font answers, so only the message tells a bad index from a
        // black one.
        EXPECT_EQ(FontNativeGetColor(bad), 0);
        EXPECT_EQ(TakeDiagnostics(), "FontNativeGetColor - font does not exist\n") << bad;
        EXPECT_EQ(FontNativeGetFont(bad), nullptr);
        EXPECT_EQ(TakeDiagnostics(), "FontNativeGetFont - font does not exist\n") << bad;
    }
}

// The destination holds 100 bytes, which leaves 99 characters and the terminator.
TEST_F(NativeFontsTest, StrCopyLowerLowersAndCutsLikeStrCopy) {
    char dest[100];
    StrCopyLower(dest, "VerDana BOLD 18");
    EXPECT_STREQ(dest, "verdana bold 18");
    EXPECT_EQ(TakeDiagnostics(), "");

    std::string fits(99, 'Q');
    StrCopyLower(dest, fits.c_str());
    EXPECT_EQ(std::string(dest), std::string(99, 'q'));
    EXPECT_EQ(TakeDiagnostics(), "");

    // 100 is the shortest length that gets cut, since the terminator needs the last byte: 100
    // letters become 99. The message quotes the text as stored, already lowered and cut.
    for (int length : {100, 150}) {
        std::string tooLong(length, 'Z');
        StrCopyLower(dest, tooLong.c_str());
        EXPECT_EQ(std::string(dest), std::string(99, 'z'));
        EXPECT_EQ(TakeDiagnostics(),
                  "StrCopyLower - string len greater than 100, chopped: " + std::string(99, 'z') + "\n");
    }
}

// The faces that stand behind the desktop names on a machine with the
// Liberation and DejaVu fonts installed.
struct LookupCase {
    const char* face;
    // The family the found font reports about itself, which may differ from the one asked for.
    const char* family;
    bool bold;
    bool italic;
};

#ifdef _WIN32
// Windows' font mapper answers every desktop name with a face it calls by
// that name, and hands over the face's bytes instead of a file's name. A
// name it does not know gives a face of its own choosing, read like any
// other (null family here: any name).
TEST(FaceLookup, DesktopNamesFindMetricCompatibleOrSansFaces) {
    const LookupCase cases[] = {
        {"Arial", "Arial", false, false},
        {"Arial Bold", "Arial", true, false},
        {"Arial Bold Italic", "Arial", true, true},
        {"Times New Roman Italic", "Times New Roman", false, true},
        {"Courier New", "Courier New", false, false},
        {"Verdana", "Verdana", false, false},
        {"Verdana Bold", "Verdana", true, false},
        {"No Such Face Anywhere", nullptr, false, false},
    };
    for (const LookupCase& c : cases) {
        const FaceFile& f = FaceLookup(c.face);
        // A null family means any name will do, so it must not reach the comparison.
        if (c.family)
            EXPECT_EQ(f.family, c.family) << c.face;
        else
            EXPECT_NE(f.family, "") << c.face;
        EXPECT_EQ(f.path, "") << c.face;
        // Stops the test here when there are no bytes, because the next line reads through the
        // pointer.
        ASSERT_TRUE(f.data) << c.face;
        EXPECT_GT(f.data->size(), 10000u) << c.face;
        // Boldness may come from the font's own style or from the embolden flag, which asks for it
        // to be added. The comparison works both ways: a plain face must have neither.
        EXPECT_EQ(f.style.find("Bold") != std::string::npos || f.embolden, c.bold)
            << c.face << ": " << f.style;
        bool slanted =
            f.style.find("Italic") != std::string::npos || f.style.find("Oblique") != std::string::npos;
        EXPECT_EQ(slanted || f.oblique, c.italic) << c.face << ": " << f.style;
    }
    EXPECT_TRUE(FaceLookupSans().Found());
}
#else
TEST(FaceLookup, DesktopNamesFindMetricCompatibleOrSansFaces) {
    const LookupCase cases[] = {
        {"Arial", "Liberation Sans", false, false},
        {"Arial Bold", "Liberation Sans", true, false},
        {"Arial Bold Italic", "Liberation Sans", true, true},
        {"Times New Roman Italic", "Liberation Serif", false, true},
        {"Courier New", "Liberation Mono", false, false},
        {"Verdana", "DejaVu Sans", false, false},
        {"Verdana Bold", "DejaVu Sans", true, false},
        {"No Such Face Anywhere", "DejaVu Sans", false, false},
    };
    for (const LookupCase& c : cases) {
        const FaceFile& f = FaceLookup(c.face);
        EXPECT_EQ(f.family, c.family) << c.face;
        EXPECT_FALSE(f.path.empty()) << c.face;
        EXPECT_EQ(f.style.find("Bold") != std::string::npos || f.embolden, c.bold)
            << c.face << ": " << f.style;
        // Slant is accepted under either style name, as sans families often say Oblique where
        // others say Italic; the oblique flag counts as well.
        bool slanted =
            f.style.find("Italic") != std::string::npos || f.style.find("Oblique") != std::string::npos;
        EXPECT_EQ(slanted || f.oblique, c.italic) << c.face << ": " << f.style;
    }
    EXPECT_FALSE(FaceLookupSans().path.empty());
}
#endif

// A small picture to draw text on: 32-bit rows (the window's pixels) with a
// guard band after each row and after the last, which drawing must never touch.
struct Canvas {
    // In bytes, so four pixels' worth.
    static constexpr int kGuard = 16;
    int width, height, stride;
    // Must stay declared after stride: members are initialised in order of declaration, and the
    // size of this one is computed from stride. A 30 by 20 canvas has a stride of 136 and 21 rows,
    // 2856 bytes in all.
    std::vector<uint8_t> bytes;
    Canvas(int w, int h, uint32_t rgb)
        : width(w), height(h), stride(w * 4 + kGuard), bytes((h + 1) * stride, 0xAB) {
        // Fills just the picture, so the guard bytes keep their 0xAB.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &bytes[y * stride + x * 4];
                // Bytes lie in the order blue, green, red, unused; At puts them back together as
                // 0xRRGGBB and ignores the fourth.
                p[0] = rgb & 0xff;
                p[1] = (rgb >> 8) & 0xff;
                p[2] = (rgb >> 16) & 0xff;
                p[3] = 0;
            }
    }
    // The target points into this canvas and owns nothing, so it must not outlive it.
    TextTarget Target() { return {bytes.data(), stride, width, height}; }
    uint32_t At(int x, int y) const {
        const uint8_t* p = &bytes[y * stride + x * 4];
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    // x counts bytes here, not pixels. For 30 by 20 it checks bytes 120 to 135 of rows 0 to 19,
    // then the whole of row 20. A write just left of a row shows up in the band of the row above.
    bool GuardsIntact() const {
        for (int y = 0; y <= height; ++y)
            for (int x = (y < height ? width * 4 : 0); x < stride; ++x)
                if (bytes[y * stride + x] != 0xAB) return false;
        return true;
    }
    void Save(const std::string& name) const {
        WritePngBgrx((::testing::TempDir() + name).c_str(), bytes.data(), width, height, stride);
    }
};

TEST(GlyphEngine, YellowTextLandsInItsCellBox) {
    FontFace* font = FontFaceCreate("Arial", -18);
    ASSERT_NE(font, nullptr);
    // With an ascent of 17 and the text placed at y 5, the last inked row must be 5 + 17 - 1 = 21.
    const int ascent = FontFaceAscent(font), descent = FontFaceDescent(font);
    EXPECT_EQ(ascent, 17); // Arial's Windows ascent at 18 pixels, rounded up
    EXPECT_EQ(descent, 4);
    const char* text = "Hello";
    const int width = FontFaceMeasure(font, text);
    EXPECT_GT(width, 30);
    EXPECT_LT(width, 60);

    Canvas canvas(80, 40, 0x000000);
    const int x = 7, y = 5;
    FontFaceDraw(font, text, x, y, 0xffff00, canvas.Target());
    int yellow = 0, minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    bool onlyYellowish = true;
    for (int py = 0; py < canvas.height; ++py)
        for (int px = 0; px < canvas.width; ++px) {
            uint32_t c = canvas.At(px, py);
            if (c == 0) continue;
            // Coverage blends yellow over black: red equals green, blue stays 0.
            if ((c & 0xff) != 0 || ((c >> 16) & 0xff) != ((c >> 8) & 0xff)) onlyYellowish = false;
            if (c == 0xffff00) ++yellow;
            // Without any ink minX stays 1000 and passes its check, but yellow stays 0 and maxY
            // stays -1, and those fail.
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    if (!onlyYellowish || yellow < 20) canvas.Save("yellow_text_actual.png");
    EXPECT_TRUE(onlyYellowish);
    EXPECT_GE(yellow, 20) << "the stems are fully covered";
    EXPECT_GE(minX, x);
    EXPECT_LE(maxX, x + width);
    EXPECT_GE(minY, y);
    // "Hello" has no descenders: the ink ends on the baseline's row above.
    EXPECT_EQ(maxY, y + ascent - 1);
    EXPECT_TRUE(canvas.GuardsIntact());
    FontFacesRelease();
}

TEST(GlyphEngine, EdgesBlendOverTheBackground) {
    FontFace* font = FontFaceCreate("Arial", -18);
    ASSERT_NE(font, nullptr);
    Canvas canvas(60, 30, 0x0000ff);
    FontFaceDraw(font, "Ow", 2, 2, 0xff0000, canvas.Target());
    int full = 0, mixed = 0;
    for (int py = 0; py < canvas.height; ++py)
        for (int px = 0; px < canvas.width; ++px) {
            uint32_t c = canvas.At(px, py);
            // Full coverage must give the text colour exactly; untouched background counts as
            // neither full nor mixed.
            if (c == 0xff0000)
                ++full;
            else if (c != 0x0000ff) {
                ++mixed;
                // A blend of red over blue keeps green at 0 and sums to about 255.
                int r = (c >> 16) & 0xff, b = c & 0xff;
                EXPECT_EQ((c >> 8) & 0xff, 0u);
                // The two channels are rounded separately, hence the tolerance of 1: half coverage
                // may give 128 and 127.
                EXPECT_NEAR(r + b, 255, 1);
            }
        }
    EXPECT_GT(full, 0);
    EXPECT_GT(mixed, 0) << "anti-aliased edges";
    FontFacesRelease();
}

TEST(GlyphEngine, ClipsAtEveryEdgeWithoutWritingOutside) {
    FontFace* font = FontFaceCreate("Verdana Bold", -30);
    ASSERT_NE(font, nullptr);
    // The first three cut the text at different edges, the next three put it wholly outside, and
    // the last lies within 4000 of the smallest int, where careless arithmetic on the position
    // would wrap around. Only the guards are checked, not the ink.
    const int positions[][2] = {
        {-12, 3}, {20, -15}, {25, 10}, {-400, 0}, {5000, 5}, {0, 100}, {-2147480000, -2147480000}};
    for (const auto& p : positions) {
        Canvas canvas(30, 20, 0x000000);
        FontFaceDraw(font, "Wjg\xC9", p[0], p[1], 0xffffff, canvas.Target());
        EXPECT_TRUE(canvas.GuardsIntact()) << p[0] << "," << p[1];
    }
    FontFacesRelease();
}

TEST(GlyphEngine, MeasuresBySummingAdvancesOfWindows1252Bytes) {
    FontFace* font = FontFaceCreate("Arial", -18);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(FontFaceMeasure(font, ""), 0);
    // Holds only while no kerning is applied between letters.
    EXPECT_EQ(FontFaceMeasure(font, "ab"), FontFaceMeasure(font, "a") + FontFaceMeasure(font, "b"));
    EXPECT_LT(FontFaceMeasure(font, "iiii"), FontFaceMeasure(font, "WWWW"));
    // 0x80 is the euro sign and 0xE9 e-acute: real glyphs, drawn with ink.
    for (const char* s : {"\x80", "\xE9", "\x93"}) {
        // 0x80 and 0x93 are control codes in Latin-1, so reading the bytes in that code page would
        // not give these glyphs.
        EXPECT_GT(FontFaceMeasure(font, s), 3) << int(static_cast<unsigned char>(s[0]));
        Canvas canvas(30, 30, 0);
        FontFaceDraw(font, s, 5, 2, 0xffffff, canvas.Target());
        int ink = 0;
        for (int py = 0; py < 30; ++py)
            for (int px = 0; px < 30; ++px)
                ink += canvas.At(px, py) != 0;
        EXPECT_GT(ink, 3) << int(static_cast<unsigned char>(s[0]));
    }
    FontFacesRelease();
}

TEST(GlyphEngine, HeightsFollowTheDesktopConvention) {
    // Negative: character height; positive: cell height; 0: a default.
    FontFace* em = FontFaceCreate("Arial", -20);
    FontFace* cell = FontFaceCreate("Arial", 22);
    FontFace* fallback = FontFaceCreate("Arial", 0);
    FontFace* huge = FontFaceCreate("Arial", -100000);
    ASSERT_TRUE(em && cell && fallback && huge);
    EXPECT_EQ(FontFaceEm(em), 20);
    // 22 / 1.12 is about 19.6, which rounds to 20.
    EXPECT_EQ(FontFaceEm(cell), 20); // Arial's cell is about 1.12 em
    EXPECT_EQ(FontFaceEm(fallback), 16);
    // Oversized requests are held to 400 instead of being refused.
    EXPECT_EQ(FontFaceEm(huge), 400);
    FontFacesRelease();
}

TEST_F(NativeFontsTest, TextWidthMeasuresWithTheMeasuringFont) {
    ASSERT_NE(MeasuringFont(), nullptr);
    EXPECT_EQ(TextWidth(""), 0);
    // Null measures like an empty text and leaves no message.
    EXPECT_EQ(TextWidth(nullptr), 0);
    EXPECT_EQ(TextWidth("Hello"), FontFaceMeasure(FontNativeGetFont(0), "Hello"));
    EXPECT_GT(TextWidth("Hello"), 30);
    EXPECT_EQ(TakeDiagnostics(), "");
}

} // namespace
