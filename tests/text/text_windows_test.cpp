// Text windows: the table and its messages, and what the composition draws
// into the screen buffer.
#include "core/png_writer.h"
#include "core/screen.h"
#include "corvella.h"
#include "host/device.h"
#include "host/host.h"
#include "runtime_fixture.h"
#include "text/glyph_cache.h"
#include "text/native_fonts.h"
#include "text/text_windows.h"

#include <functional>
#include <string>

using namespace corvella;

namespace {

// Runs small programs whose init adds text windows, then reads the screen buffer to see what the
// composition drew. StartWith stores the init, starts the runtime and runs the first frame, so
// handles set inside the init can be read once it returns. Setters change only the window table;
// their effect reaches the pixels with the next frame, which is why tests call RunUntilFrame
// between a change and a look at the screen. Tests that start the runtime several times call
// Finish at the end of each turn.
class TextWindowsTest : public RuntimeTest {
  protected:
    // Starts the runtime with the given AppInit and runs one frame.
    void StartWith(std::function<void()> init) {
        // The hook has to be in place before Start, or the windows would be missing from the first
        // frame.
        testgame::hooks().init = std::move(init);
        Start();
        RunUntilFrame(1);
    }

    // The bounding box of the screen pixels that are not black.
    struct Box {
        // An empty box has its minimum above its maximum, so the first inked pixel replaces all
        // four limits.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    };
    // Black text counts as no ink, so callers draw in other colours.
    static Box InkBox(int width, int height) {
        Box b;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ScreenPixel(x, y) != 0) {
                    b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                    b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                    ++b.count;
                }
        return b;
    }

    void SaveScreen(const std::string& name) {
        const OffscreenBuffer& s = ScreenBuffer();
        // The stride comes from the buffer, as its rows can be longer than the screen is wide.
        WritePngBgrx((::testing::TempDir() + name).c_str(), s.bits, Geometry().screenWidth,
                     Geometry().screenHeight, s.stride);
    }
};

TEST_F(TextWindowsTest, YellowTextLandsInItsBox) {
    int win = 0;
    StartWith([&] {
        int font = FontNativeAdd("Verdana", "Regular", 18, 0xffff00);
        win = TextWinAdd(40, 100, "Score 120", font);
    });
    ASSERT_EQ(win, 1);
    // The default font has index 0, so the one added in the init is 1.
    FontFace* font = FontNativeGetFont(1);
    const int width = FontFaceMeasure(font, "Score 120");
    const int cell = FontFaceAscent(font) + FontFaceDescent(font);
    Box box = InkBox(Geometry().screenWidth, Geometry().screenHeight);
    int yellow = 0, notYellowish = 0;
    for (int y = 0; y < Geometry().screenHeight; ++y)
        for (int x = 0; x < Geometry().screenWidth; ++x) {
            uint32_t c = ScreenPixel(x, y);
            yellow += c == 0xffff00;
            // Blends of yellow over black keep blue at 0 and red equal to green. The shift has no
            // mask, so it relies on ScreenPixel returning nothing above the red byte.
            notYellowish += c != 0 && ((c & 0xff) != 0 || (c >> 16) != ((c >> 8) & 0xff));
        }
    if (yellow < 30 || box.minX < 40) SaveScreen("text_window_yellow_actual.png");
    EXPECT_GE(yellow, 30);
    EXPECT_EQ(notYellowish, 0);
    EXPECT_GE(box.minX, 40);
    // Strictly less: column 40 + width is the first one past the text.
    EXPECT_LT(box.maxX, 40 + width);
    EXPECT_GE(box.minY, 100);
    EXPECT_LT(box.maxY, 100 + cell);
    // Capital letters reach from the baseline nearly to the ascent.
    EXPECT_EQ(box.maxY, 100 + FontFaceAscent(font) - 1);
    EXPECT_LE(box.minY, 100 + 6);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(TextWindowsTest, LaterWindowsDrawOverEarlierOnesAndHidingShowsTheOneBelow) {
    struct Case {
        uint32_t first, second;
    };
    // Both colour orders are run, so the result must follow from the order of the windows and not
    // from their colours.
    for (Case c : {Case{0xff0000, 0x00ff00}, Case{0x00ff00, 0xff0000}}) {
        int a = 0, b = 0;
        StartWith([&] {
            a = TextWinAdd(30, 50, "MMMM", FontNativeAdd("Arial", "Bold", 30, static_cast<int>(c.first)));
            // Same place, text, face and size as the first window, so its fully covered pixels
            // hide exactly those of the other.
            b = TextWinAdd(30, 50, "MMMM", FontNativeAdd("Arial", "Bold", 30, static_cast<int>(c.second)));
        });
        // Counts exact matches only, which leaves the blended edges out.
        auto count = [](uint32_t colour) {
            int n = 0;
            for (int y = 40; y < 100; ++y)
                for (int x = 20; x < 200; ++x)
                    n += ScreenPixel(x, y) == colour;
            return n;
        };
        EXPECT_GT(count(c.second), 50);
        EXPECT_EQ(count(c.first), 0) << "the earlier window is covered where the glyphs are full";
        TextWinSetVisible(b, 0);
        // The argument is a frame number, not a count of frames: frame 1 has already run, so this
        // draws one more.
        RunUntilFrame(2);
        EXPECT_GT(count(c.first), 50);
        EXPECT_EQ(count(c.second), 0);
        EXPECT_EQ(TakeDiagnostics(), "");
        (void)a;
        Finish();
    }
}

TEST_F(TextWindowsTest, ColourIsCopiedAtCreationAndChangedOnlyByTextWinSetColor) {
    int win = 0;
    StartWith([&] { win = TextWinAdd(10, 10, "IIII", FontNativeAdd("Arial", "Bold", 24, 0x0000ff)); });
    auto count = [](uint32_t colour) {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                n += ScreenPixel(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(0x0000ff), 20);
    // Setters answer 0 here and for a bad handle alike, so success shows only in the absence of a
    // message.
    EXPECT_EQ(TextWinSetColor(win, 0x00ffff), 0);
    EXPECT_GT(count(0x0000ff), 20) << "nothing is drawn by the setter itself";
    RunUntilFrame(2);
    EXPECT_EQ(count(0x0000ff), 0);
    EXPECT_GT(count(0x00ffff), 20);
    // The window's new colour must not flow back into the font it was copied from.
    EXPECT_EQ(FontNativeGetColor(1), 0x0000ff);
}

TEST_F(TextWindowsTest, TextIsClippedToTheScreenInBothOrientations) {
    for (bool landscape : {false, true}) {
        StartWith([&] {
            // Has to come before Geometry is read, because the positions below depend on the
            // screen's size in the chosen orientation.
            if (landscape) LandscapeInit();
            int font = FontNativeAdd("Arial", "Bold", 40, 0xffffff);
            const DeviceGeometry& d = Geometry();
            // The three windows cross the right, the bottom and the top left edges: 30 columns of
            // the first and 20 rows of the second remain on the screen.
            TextWinAdd(d.screenWidth - 30, 100, "WWWWWW", font);
            TextWinAdd(50, d.screenHeight - 20, "Wjgy", font);
            TextWinAdd(-25, -12, "Wjgy", font);
        });
        const DeviceGeometry& d = Geometry();
        const OffscreenBuffer& s = ScreenBuffer();
        int inside = 0, outside = 0;
        // Walks the whole square buffer, of which the screen takes the top left part. Text that is
        // clipped only to the buffer would leave ink in the rest.
        for (int y = 0; y < s.side; ++y)
            for (int x = 0; x < s.side; ++x) {
                const uint8_t* p = s.bits + static_cast<size_t>(y) * s.stride + x * kPixelBytes;
                bool ink = p[0] || p[1] || p[2];
                if (x < d.screenWidth && y < d.screenHeight)
                    inside += ink;
                else
                    outside += ink;
            }
        EXPECT_GT(inside, 100) << landscape;
        EXPECT_EQ(outside, 0) << landscape;
        // The parts on the screen reach its edges.
        EXPECT_NE(ScreenPixel(d.screenWidth - 1, 100 + 20) | ScreenPixel(d.screenWidth - 2, 100 + 20) |
                      ScreenPixel(d.screenWidth - 3, 100 + 20),
                  0u);
        Finish();
    }
}

TEST_F(TextWindowsTest, SettersAndGettersKeepTheirValues) {
    int win = 0;
    StartWith([&] { win = TextWinAdd(5, 6, "first", 0); });
    // The getter is given no size, so the buffer needs room for the longest stored text, 99
    // characters and the terminator.
    char text[100] = "untouched";
    EXPECT_EQ(TextWinGetText(win, text), 0);
    EXPECT_STREQ(text, "first");
    EXPECT_EQ(TextWinSetText(win, "second"), 0);
    TextWinGetText(win, text);
    EXPECT_STREQ(text, "second");
    // Positions off the screen are kept as given, not clamped.
    EXPECT_EQ(TextWinSetxy(win, -7, 300), 0);
    EXPECT_EQ(TextWinGetx(win), -7);
    EXPECT_EQ(TextWinGety(win), 300);
    EXPECT_NE(TextWinView(win), 0);
    EXPECT_EQ(TakeDiagnostics(), "");

    // The text is cut when it is stored: of 150 characters the window keeps 99, and the getter
    // returns those.
    std::string long150(150, 'x');
    TextWinSetText(win, long150.c_str());
    TextWinGetText(win, text);
    EXPECT_EQ(std::string(text), std::string(99, 'x'));
    EXPECT_EQ(TakeDiagnostics(),
              "StrCopy - string len greater than 100, chopped: " + std::string(99, 'x') + "\n");
}

TEST_F(TextWindowsTest, BadHandlesAreReportedAndChangeNothing) {
    int win = 0;
    StartWith([&] { win = TextWinAdd(5, 6, "kept", 0); });
    ASSERT_EQ(win, 1);
    struct Call {
        // A std::function rather than a plain function pointer, because the TextWinGetText entry
        // captures the buffer.
        std::function<int(int)> call;
        const char* message;
    };
    char buffer[100] = "untouched";
    const Call calls[] = {
        {[](int h) { return TextWinSetText(h, "new"); }, "TextWinSetText - text obj does not exist\n"},
        {[&](int h) { return TextWinGetText(h, buffer); }, "TextWinGetText - text obj does not exist\n"},
        {[](int h) { return TextWinSetxy(h, 1, 2); }, "TextWinSetxy - text obj does not exist\n"},
        {[](int h) { return TextWinGetx(h); }, "TextWinGetx - text obj does not exist\n"},
        {[](int h) { return TextWinGety(h); }, "TextWinGety - text obj does not exist\n"},
        {[](int h) { return TextWinSetVisible(h, 0); }, "TextWinSetVisible - text obj does not exist\n"},
        {[](int h) { return TextWinSetColor(h, 0xffffff); }, "TextWinSetColor - text obj does not exist\n"},
    };
    // With one window, 2 is the first handle not yet given out, 0 is the answer of a refused add,
    // and 2000 is past the last possible handle. The smallest int is written as a subtraction
    // because 2147483648 does not fit in an int.
    for (int bad : {0, 2, -1, 2000, -2147483647 - 1}) {
        for (const Call& c : calls) {
            EXPECT_EQ(c.call(bad), 0);
            EXPECT_EQ(TakeDiagnostics(), c.message) << bad;
        }
    }
    EXPECT_STREQ(buffer, "untouched");
    char text[100];
    TextWinGetText(win, text);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(TextWinGetx(win), 5);
    EXPECT_EQ(TextWinGety(win), 6);
}

TEST_F(TextWindowsTest, TableHolds1999WindowsAndRefusesThe2000th) {
    // refused starts at -1 so that a 0 can only come from the call.
    int last = 0, refused = -1;
    StartWith([&] {
        for (int i = 0; i < 1999; ++i)
            last = TextWinAdd(0, 0, "", 0);
        // Handles run from 1 to 1999, so 0 is free to mean refusal.
        refused = TextWinAdd(0, 0, "", 0);
    });
    EXPECT_EQ(last, 1999);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(TakeDiagnostics(), "TextWinAdd - Maximum number of texts exceeded\n");
}

TEST_F(TextWindowsTest, AMissingFontIsReportedEveryFrameAndTheTextStillDraws) {
    int win = 0;
    // The two messages have different sources: adding the window asks for the font's colour once,
    // and drawing frame 1 asks for the font itself.
    StartWith([&] { win = TextWinAdd(20, 20, "WWW", 42); });
    EXPECT_EQ(TakeDiagnostics(),
              "FontNativeGetColor - font does not exist\nFontNativeGetFont - font does not exist\n");
    // The missing font gave colour 0, black on a black screen, so the text needs another colour
    // before its ink can be counted.
    TextWinSetColor(win, 0xffffff);
    // Frames 2 and 3 are drawn, one message each; the colour is not looked up again, since the
    // window holds its own.
    RunUntilFrame(3);
    EXPECT_EQ(TakeDiagnostics(),
              "FontNativeGetFont - font does not exist\nFontNativeGetFont - font does not exist\n");
    EXPECT_GT(InkBox(120, 60).count, 20) << "drawn in the font the context holds";
}

} // namespace
