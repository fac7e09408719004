// Bitmap fonts and text objects: layout of the character views, the fixed
// number of positions, slot 0, the table limits and every message. The
// glyphs are tiny pictures written by the test: the glyph of code c is
// 1 + c % 4 pixels wide, 5 high, and filled with the colour 0x0000cc, so the
// screen tells which glyph stands where.
#include "core/png_writer.h"
#include "corvella.h"
#include "runtime_fixture.h"
#include "text/texts.h"

#include <functional>
#include <string>
#include <vector>

using namespace corvella;

namespace {

// Neighbouring codes get different widths, so a character laid out with another glyph's width
// shifts what follows it. For example 'H' (72) is 1 pixel wide, 'i' (105) is 2 and 'o' (111) is 4.
int GlyphWidth(int code) { return 1 + code % 4; }
constexpr uint32_t kPlaceholder = 0xff0000; // image 0, 10 x 10
constexpr int kPlaceholderWidth = 10;

// The fonts have to be on disk before StartWith, since the init hook is where the tests load them.
class TextsTest : public RuntimeTest {
  protected:
    // Writes F032.png .. F126.png into Assets/<folder>, leaving out `skip`.
    void WriteFont(const std::string& folder, int skip = -1) {
        std::string dir = programDir() + "Assets/" + folder + "/";
        WriteFile("Assets/" + folder + "/.keep", "");
        for (int code = 32; code <= 126; ++code) {
            if (code == skip) continue;
            // The rows carry no padding, so pixel i of the whole picture begins at byte i * 3 and
            // one flat loop can fill it. Adding padding would mean filling row by row.
            int w = GlyphWidth(code), h = 5, stride = w * 3;
            std::vector<uint8_t> bgr(static_cast<size_t>(stride) * h);
            for (int i = 0; i < w * h; ++i) {
                // The bytes run blue, green, red, so the code lands in the low byte of the colour
                // that ScreenPixel returns: 'a' gives 0x000061. Row depends on red and green
                // staying 0.
                bgr[i * 3 + 0] = static_cast<uint8_t>(code);
                bgr[i * 3 + 1] = 0;
                bgr[i * 3 + 2] = 0;
            }
            char name[16];
            // The code is padded to three digits, so 32 becomes F032.png. That is 8 characters and
            // a terminator, well within the 16 bytes.
            snprintf(name, sizeof name, "F%03d.png", code);
            ASSERT_TRUE(WritePngBgr((dir + name).c_str(), bgr.data(), w, h, stride));
        }
    }

    void StartWith(std::function<void()> init) {
        // The hook must be in place before Start, which runs it: the tests read the handles set by
        // it as soon as StartWith returns. Locals captured by reference must outlive that run.
        testgame::hooks().init = std::move(init);
        Start();
    }

    // What the screen shows along row y from x on, one entry per glyph: the
    // code of each glyph met (read from its colour), 0 for the placeholder.
    static std::string Row(int x, int y, int glyphs) {
        // Only the leftmost pixel of a glyph is looked at, then x jumps by that glyph's full
        // width. The walk therefore stays in step only if the glyphs touch: a gap shows up as '?'
        // entries, one for each background pixel. The result is shorter than `glyphs` if x reaches
        // 480 first.
        std::string codes;
        while (static_cast<int>(codes.size()) < glyphs && x < 480) {
            uint32_t c = ScreenPixel(x, y);
            if (c == kPlaceholder) {
                // A zero byte is an ordinary character in a std::string and adds to its size.
                // Expected values with placeholders must be built with an explicit length or by
                // appending, because a plain literal would end at the first zero.
                codes += '\0';
                x += kPlaceholderWidth;
            } else if ((c & 0xffff00) == 0 && (c & 0xff) >= 32) {
                codes += static_cast<char>(c & 0xff);
                x += GlyphWidth(static_cast<int>(c & 0xff));
            } else {
                codes += '?';
                ++x;
            }
        }
        return codes;
    }
};

TEST_F(TextsTest, BitmapTextIsOneViewPerCharacterSideBySide) {
    WriteFont("Fonts/T");
    int font = 0, text = 0;
    StartWith([&] {
        font = FontAdd("Fonts/T");
        text = TextAdd(10, 20, "Hi, you!", font);
    });
    // The first font and the first text both get handle 1, because slot 0 of each table is never
    // handed out.
    ASSERT_EQ(font, 1);
    ASSERT_EQ(text, 1);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(TextAllocated(text), 8);
    // With the widths 1, 2, 1, 1, 2, 4, 2, 2 the characters start at x = 10, 11, 13, 14, 15, 17,
    // 21 and 23.
    int pen = 10;
    for (int i = 0; i < 8; ++i) {
        int v = TextCharView(text, i);
        ASSERT_NE(v, 0);
        EXPECT_EQ(ViewGetx(v), pen) << i;
        EXPECT_EQ(ViewGety(v), 20) << i;
        pen += GlyphWidth("Hi, you!"[i]);
    }
    // The views have their places as soon as the text is added, but the pixels can be read only
    // after a frame has been drawn. Row 22 lies inside the glyphs, which cover y = 20 to 24.
    RunUntilFrame(1);
    EXPECT_EQ(Row(10, 22, 8), "Hi, you!");
    EXPECT_EQ(TextGetx(text), 10);
    EXPECT_EQ(TextGety(text), 20);
}

TEST_F(TextsTest, TextAddKeepsAtMost100PositionsAndReportsLongerTexts) {
    WriteFont("Fonts/T");
    struct Case {
        int length;
        int allocated;
        std::string messages;
    };
    // 99 characters is the longest text kept, since the 100 bytes also have to hold the
    // terminator.
    const std::string cut(99, 'a');
    // Positions and stored characters have separate limits. A text of 100 gets 100 positions but
    // stores 99 characters, so its last position shows code 0. A text of 150 ends up the same,
    // with the same two messages, and 99 is the longest that passes silently.
    const Case cases[] = {
        {99, 99, ""},
        {100, 100,
         "StrLength - string len greater than 100\nStrCopy - string len greater than 100, chopped: " + cut +
             "\n"},
        {150, 100,
         "StrLength - string len greater than 100\nStrCopy - string len greater than 100, chopped: " + cut +
             "\n"},
    };
    for (const Case& c : cases) {
        int text = 0;
        StartWith([&] {
            int font = FontAdd("Fonts/T");
            // The temporary string is gone after this statement, so the text read back below has
            // to come from a copy.
            text = TextAdd(0, 40, std::string(c.length, 'a').c_str(), font);
        });
        EXPECT_EQ(TakeDiagnostics(), c.messages) << c.length;
        EXPECT_EQ(TextAllocated(text), c.allocated);
        char stored[100];
        TextGetText(text, stored);
        EXPECT_EQ(std::string(stored), cut.substr(0, std::min(c.length, 99)));
        RunUntilFrame(1);
        // Glyph 'a' (97) is 2 pixels wide; a hundredth position shows code 0, the placeholder.
        std::string expected(std::min(c.length, 99), 'a');
        if (c.allocated == 100) expected += '\0';
        EXPECT_EQ(Row(0, 42, c.allocated), expected) << c.length;
        // The run is ended inside the loop so that the next length begins with a new Start.
        Finish();
    }
}

TEST_F(TextsTest, ShorterTextsShowSpacesOnTheirRemainingPositionsAlsoAfterAMove) {
    WriteFont("Fonts/T");
    int text = 0;
    StartWith([&] { text = TextAdd(10, 20, "Hello", FontAdd("Fonts/T")); });
    // The five positions stay allocated, and the three that "Hi" does not use are filled with the
    // space glyph. "Hello" starts its characters at 10, 11, 13, 14 and 15. "Hi" and three 1-pixel
    // spaces need exactly the same places, so Row can read them without a gap.
    EXPECT_EQ(TextSetText(text, "Hi"), 1);
    RunUntilFrame(1);
    EXPECT_EQ(Row(10, 21, 5), "Hi   ");
    EXPECT_EQ(TextSetxy(text, 100, 200), 1);
    RunUntilFrame(2);
    EXPECT_EQ(Row(100, 201, 5), "Hi   ");
    EXPECT_EQ(Row(10, 21, 1), "?") << "nothing is left at the old place";
    // A letter's colour equals its code because red and green are 0, so a pixel can be compared
    // with 'l' directly. The whole picture is searched, as a leftover could lie anywhere, and
    // ASSERT stops at the first one found.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x) {
            uint32_t c = ScreenPixel(x, y);
            ASSERT_TRUE(c != 'l' && c != 'o' && c != 'e') << "old letters at " << x << "," << y;
        }
    char stored[100];
    TextGetText(text, stored);
    EXPECT_STREQ(stored, "Hi");
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(TextsTest, TextsLongerThanTheirPositionsAreRefused) {
    WriteFont("Fonts/T");
    int text = 0, empty = 0;
    StartWith([&] {
        int font = FontAdd("Fonts/T");
        text = TextAdd(10, 20, "abc", font);
        // An empty text is valid and gets a handle, but it has no positions. Even one character is
        // then too long for it, while setting "" still succeeds.
        empty = TextAdd(10, 40, "", font);
    });
    EXPECT_EQ(TextSetText(text, "abcd"), 0);
    EXPECT_EQ(TakeDiagnostics(), "TextSetText - text is longer than TextAdd allocated: abcd\n");
    EXPECT_EQ(TextSetText(empty, "x"), 0);
    EXPECT_EQ(TakeDiagnostics(), "TextSetText - text is longer than TextAdd allocated: x\n");
    EXPECT_EQ(TextSetText(empty, ""), 1);
    // TextSetTextKern refuses the same four characters, but with its "does not exist" message and
    // not the one about the length.
    EXPECT_EQ(TextSetTextKern(text, "abcd", 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "TextSetTextKern - text does not exist: abcd\n");
    char stored[100];
    TextGetText(text, stored);
    // A refused call changes neither the stored text nor the characters on the screen.
    EXPECT_STREQ(stored, "abc");
    RunUntilFrame(1);
    EXPECT_EQ(Row(10, 21, 3), "abc");
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(TextsTest, KerningSpacesEveryCharacterAndBlanksKeepTheirPlaces) {
    WriteFont("Fonts/T");
    int text = 0;
    StartWith([&] { text = TextAdd(10, 20, "ABCDE", FontAdd("Fonts/T")); });
    // The places are copied now because the next call lays the text out anew. "ABCDE" has the
    // widths 2, 3, 4, 1, 2 and so starts at 10, 12, 15, 19 and 20.
    std::vector<int> before;
    for (int i = 0; i < 5; ++i)
        before.push_back(ViewGetx(TextCharView(text, i)));
    // The spacing is added after each glyph's width: 'x' stands at 10, 'y' at 10 + 1 + 3 = 14 and
    // 'z' at 14 + 2 + 3 = 19. The two unused positions turn into spaces but stay at 19 and 20.
    EXPECT_EQ(TextSetTextKern(text, "xyz", 3), 1);
    int pen = 10;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ViewGetx(TextCharView(text, i)), pen) << i;
        pen += GlyphWidth("xyz"[i]) + 3;
    }
    EXPECT_EQ(ViewGetx(TextCharView(text, 3)), before[3]);
    EXPECT_EQ(ViewGetx(TextCharView(text, 4)), before[4]);
    EXPECT_EQ(ViewGetWidth(TextCharView(text, 3)), GlyphWidth(' '));
    // A negative spacing moves the characters closer.
    EXPECT_EQ(TextSetTextKern(text, "xy", -1), 1);
    // 'x' is 1 pixel wide, so a spacing of -1 puts 'y' at 10 as well, on top of it.
    EXPECT_EQ(ViewGetx(TextCharView(text, 1)), 10 + GlyphWidth('x') - 1);
    // TextSetxy lays out again without the spacing.
    TextSetxy(text, 10, 20);
    // The spacing belongs to the one call and is not remembered by the text, so 'y' is back at 11
    // although the text was moved to where it already stood.
    EXPECT_EQ(ViewGetx(TextCharView(text, 1)), 10 + GlyphWidth('x'));
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(TextsTest, CodesWithoutGlyphsShowThePlaceholder) {
    WriteFont("Fonts/T");
    // Code 32 is also what fills unused positions, so without its picture the blanks become
    // visible placeholders.
    WriteFont("Fonts/NoSpace", 32);
    int text = 0, nospace = 0;
    StartWith([&] {
        // The codes 1, 127 and 0xe9 lie outside the 32 to 126 that WriteFont covers. Where char is
        // signed, 0xe9 arrives as -23, so a code below zero is covered too.
        text = TextAdd(0, 20, "a\x01\x7f\xe9z", FontAdd("Fonts/T"));
        nospace = TextAdd(0, 60, "abcd", FontAdd("Fonts/NoSpace"));
    });
    TakeDiagnostics(); // the image store reports the missing F032.png
    TextSetText(nospace, "ab");
    RunUntilFrame(1);
    EXPECT_EQ(Row(0, 21, 5), std::string("a\0\0\0z", 5));
    EXPECT_EQ(Row(0, 61, 4), std::string("ab\0\0", 4));
}

TEST_F(TextsTest, VisibilityHidesEveryCharacter) {
    WriteFont("Fonts/T");
    int text = 0;
    StartWith([&] { text = TextAdd(10, 20, "abc", FontAdd("Fonts/T")); });
    // Hiding does not give up the characters or their places: showing the text again brings "abc"
    // back at the same x.
    EXPECT_EQ(TextSetVisible(text, 0), 1);
    RunUntilFrame(1);
    EXPECT_EQ(ScreenPixel(10, 21), 0u);
    EXPECT_EQ(TextSetVisible(text, 1), 1);
    RunUntilFrame(2);
    EXPECT_EQ(Row(10, 21, 3), "abc");
    EXPECT_EQ(TextSetColor(text, 0xffffff), 0);
    EXPECT_EQ(TakeDiagnostics(),
              "TextSetColor - only supported for native fonts, not bitmapped font folders\n");
}

TEST_F(TextsTest, SlotZeroIsAnInertBitmapTextWithoutPositions) {
    StartWith([] {});
    int views = ViewAdd(0, 0, 0); // the next free view handle, to see that no view is made or moved
    EXPECT_EQ(TextGetx(0), 0);
    EXPECT_EQ(TextGety(0), 0);
    EXPECT_EQ(TextSetVisible(0, 0), 1);
    // Slot 0 has no characters to move, yet it stores the position, which the two getters then
    // return.
    EXPECT_EQ(TextSetxy(0, 12, 34), 1);
    EXPECT_EQ(TextGetx(0), 12);
    EXPECT_EQ(TextGety(0), 34);
    // The filler shows that the buffer is written: slot 0 is a real text whose content is "". For
    // a refused handle the buffer keeps its filler.
    char stored[100] = "untouched";
    EXPECT_EQ(TextGetText(0, stored), 0);
    EXPECT_STREQ(stored, "");
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(TextSetText(0, "x"), 0);
    EXPECT_EQ(TakeDiagnostics(), "TextSetText - text is longer than TextAdd allocated: x\n");
    EXPECT_EQ(TextSetText(0, ""), 1);
    EXPECT_EQ(TextSetColor(0, 1), 0);
    EXPECT_EQ(TakeDiagnostics(),
              "TextSetColor - only supported for native fonts, not bitmapped font folders\n");
    EXPECT_EQ(ViewAdd(0, 0, 0), views + 1) << "no view was made";
}

TEST_F(TextsTest, FontSlotsWithoutAFontActAsBitmapFontsWithoutGlyphs) {
    int inSlotZero = 0, inEmptySlot = 0, failedNative = 0;
    StartWith([&] {
        inSlotZero = TextAdd(0, 10, "ab", 0);
        inEmptySlot = TextAdd(0, 30, "ab", 7);
        // These 99 calls fill the native font table without a message. The one message expected
        // below comes from the FontAdd after them, which needs a native font too.
        for (int i = 1; i < 100; ++i)
            FontNativeAdd("Arial", "", 10, 0);
        failedNative = TextAdd(0, 50, "ab", FontAdd("Arial", "Regular", 18, 0xffffff));
    });
    EXPECT_EQ(TakeDiagnostics(), "FontNativeAdd - Maximum number of fonts exceeded\n");
    RunUntilFrame(1);
    for (int y : {11, 31, 51})
        EXPECT_EQ(Row(0, y, 2), std::string("\0\0", 2)) << y;
    // No text window was made for the failed native font, so the text is drawn with placeholders
    // like the other two.
    EXPECT_EQ(TextWinOfNativeText(failedNative), 0);
    (void)inSlotZero;
    (void)inEmptySlot;
}

TEST_F(TextsTest, TheTenthFontAndThe2000thTextFail) {
    std::vector<int> fonts;
    int lastText = 0, refusedBitmap = -1, refusedNative = -1, afterwards = -1;
    StartWith([&] {
        for (int i = 0; i < 10; ++i)
            fonts.push_back(FontAdd("Verdana", "Regular", 18, 0xffff00));
        // Empty texts in font 0 are enough to use up the handles 1 to 1999, as they need neither a
        // font nor positions.
        for (int i = 1; i < 2000; ++i)
            lastText = TextAdd(0, 0, "", 0);
        refusedBitmap = TextAdd(0, 0, "", 0);
        // Font 1 is a native font, and a full table is reported there in slightly different words
        // than for a bitmap font.
        refusedNative = TextAdd(0, 0, "abc", 1);
        // Folder fonts share the nine slots with native ones. The folder does not exist, but only
        // the full table is reported.
        afterwards = FontAdd("Fonts/Any");
    });
    EXPECT_EQ(fonts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(lastText, 1999);
    EXPECT_EQ(refusedBitmap, 0);
    EXPECT_EQ(refusedNative, 0);
    EXPECT_EQ(afterwards, 0);
    EXPECT_EQ(TakeDiagnostics(), "FontAdd - Maximum number of fonts exceeded\n"
                                 "TextAdd - Maximum number of texts exceeded\n"
                                 "TextAdd - Maximum number of Text exceeded\n"
                                 "FontAdd - Maximum number of fonts exceeded\n");
}

TEST_F(TextsTest, NativeTextsForwardToTheirTextWindow) {
    int text = 0;
    StartWith([&] { text = TextAdd(30, 40, "Level 1", FontAdd("Verdana", "Regular", 18, 0xffff00)); });
    ASSERT_EQ(text, 1);
    int win = TextWinOfNativeText(text);
    ASSERT_NE(win, 0);
    // For a native text these setters return 0 even when they work. The proof of success is the
    // changed state and the lack of messages, not the result.
    EXPECT_EQ(TextSetText(text, "Level 2"), 0);
    char stored[100];
    EXPECT_EQ(TextGetText(text, stored), 0);
    EXPECT_STREQ(stored, "Level 2");
    EXPECT_EQ(TextSetxy(text, 50, 60), 0);
    EXPECT_EQ(TextGetx(text), 50);
    EXPECT_EQ(TextGety(text), 60);
    EXPECT_EQ(TextWinGetx(win), 50);
    EXPECT_EQ(TextSetColor(text, 0x00ffff), 0);
    EXPECT_EQ(TextSetVisible(text, 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
    RunUntilFrame(1);
    // Only pixels of exactly the new colour are counted, so blended edges are left out. Asking for
    // just more than 20 of the 4500 keeps the test independent of exact letter shapes.
    int cyan = 0;
    for (int y = 60; y < 90; ++y)
        for (int x = 50; x < 200; ++x)
            cyan += ScreenPixel(x, y) == 0x00ffff;
    EXPECT_GT(cyan, 20);
    // A native text has no positions of its own.
    EXPECT_EQ(TextSetTextKern(text, "Level 3", 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "TextSetTextKern - text does not exist: Level 3\n");
    EXPECT_EQ(TextSetTextKern(text, "", 1), 1);
}

TEST_F(TextsTest, HandlesOutsideTheTablesAreRefused) {
    StartWith([] {});
    char buffer[100] = "untouched";
    struct Call {
        std::function<int(int)> call;
        const char* message;
    };
    const Call calls[] = {
        {[](int h) { return TextSetText(h, "ab"); }, "TextSetText - text does not exist\n"},
        {[](int h) { return TextSetTextKern(h, "ab", 0); }, "TextSetTextKern - text does not exist: ab\n"},
        {[&](int h) { return TextGetText(h, buffer); }, "TextGetText - text does not exist\n"},
        {[](int h) { return TextSetVisible(h, 1); }, "TextSetVisible - text does not exist\n"},
        {[](int h) { return TextSetxy(h, 1, 1); }, "TextSetxy - text does not exist\n"},
        {[](int h) { return TextSetColor(h, 1); }, "TextSetColor - text does not exist\n"},
        {[](int h) { return TextGetx(h); }, "TextGetx - text does not exist\n"},
        {[](int h) { return TextGety(h); }, "TextGety - text does not exist\n"},
    };
    // 1 and 1999 are inside the table but not in use, the others are negative. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    for (int bad : {1, 1999, -1, -2147483647 - 1}) {
        for (const Call& c : calls) {
            EXPECT_EQ(c.call(bad), 0);
            EXPECT_EQ(TakeDiagnostics(), c.message) << bad;
        }
    }
    EXPECT_STREQ(buffer, "untouched");
    // Past the end of the table TextSetTextKern has a message of its own, unlike for an unused
    // handle.
    for (int bad : {2000, 5000}) {
        EXPECT_EQ(TextSetTextKern(bad, "ab", 0), 0);
        EXPECT_EQ(TakeDiagnostics(), "TextSetTextKern - Maximum number of texts exceeded\n");
    }
    // Only numbers outside 0 to 9 are refused. Font 9 in the last check is an empty slot and still
    // accepted.
    for (int font : {10, -1, 1 << 20}) {
        EXPECT_EQ(TextAdd(0, 0, "ab", font), 0);
        EXPECT_EQ(TakeDiagnostics(), "TextAdd - font does not exist\n") << font;
    }
    // This has to stay last: it puts handle 1 into use, which the loop above expects to be free.
    EXPECT_EQ(TextAdd(0, 0, "ab", 9), 1) << "a refused call takes no handle";
}

} // namespace
