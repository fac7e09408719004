// Buttons: pictures by name, the pressed picture while held, the callback at
// a release over the button (or at the press), and buttons that move and hide.
#include "core/png_writer.h"
#include "corvella.h"
#include "display/views.h"
#include "runtime_fixture.h"
#include "touch/touch.h"

#include <string>
#include <vector>

using namespace corvella;

namespace {

// Each call: the value and the width of the first button's view at the
// moment of the call, which tells which picture it showed.
struct Call {
    int value;
    int shownWidth;
    // The comparison lets EXPECT_EQ check a whole list of calls at once, including their order.
    bool operator==(const Call&) const = default;
};
// The button callback is a plain function that gets only the value, so the list and the view to
// look at have to be globals.
std::vector<Call> g_calls;
int g_view = 1;

void Record(int value) { g_calls.push_back({value, ViewGetWidth(g_view)}); }

class ButtonsTest : public RuntimeTest {
  protected:
    // The globals outlive a test and must be reset here. The base class goes first because the
    // pictures are written below programDir(), and Start comes last so that they are there when
    // the program runs.
    void SetUp() override {
        RuntimeTest::SetUp();
        g_calls.clear();
        g_view = 1;
        // Normal pictures are 40 x 20; the pressed ones 44 x 24, or 60 x 30
        // for the big button.
        WritePicture("Assets/Images/Red1.png", 40, 20, 0xC00000);
        WritePicture("Assets/Images/Red2.png", 44, 24, 0x600000);
        WritePicture("Assets/Images/Big1.png", 40, 20, 0x00C000);
        WritePicture("Assets/Images/Big2.png", 60, 30, 0x006000);
        WritePicture("Assets/Ok/1.png", 30, 30, 0x0000C0);
        WritePicture("Assets/Ok/2.png", 30, 30, 0x000060);
        Start();
    }

    void WritePicture(const std::string& relative, int w, int h, uint32_t rgb) {
        WriteFile(relative, "");
        // Rows are rounded up to a multiple of 4 bytes: a width of 30 needs 90 bytes and takes 92,
        // while 40 needs exactly 120. The loop therefore finds each row through the stride and not
        // through w * 3.
        int stride = (w * 3 + 3) & ~3;
        std::vector<uint8_t> px(static_cast<size_t>(stride) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[static_cast<size_t>(y) * stride + x * 3];
                // The bytes are stored blue first, so the lowest byte of rgb goes to p[0].
                p[0] = rgb & 0xFF;
                p[1] = (rgb >> 8) & 0xFF;
                p[2] = (rgb >> 16) & 0xFF;
            }
        ASSERT_TRUE(WritePngBgr((programDir() + relative).c_str(), px.data(), w, h, stride));
    }

    // A whole touch: press, optional move, release.
    void Tap(int x, int y) {
        TouchDown(x, y);
        TouchUp(x, y);
    }
};

using Calls = std::vector<Call>;

TEST_F(ButtonsTest, PicturesAreFoundByPrefix) {
    int b = ButtonAdd("Images/Red", 100, 100, Record, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ImageGetWidth(1), 40); // Images/Red1.png
    EXPECT_EQ(ImageGetWidth(2), 44); // Images/Red2.png
    // The digit and ".png" are appended to the prefix as it is, so one ending in a slash picks
    // Ok/1.png and Ok/2.png.
    EXPECT_EQ(ButtonAdd("Ok/", 0, 0, Record, 2), 2);
    EXPECT_EQ(ImageGetWidth(3), 30);
    EXPECT_EQ(TakeDiagnostics(), "");

    // Missing pictures are reported by the image store; the button shows the
    // 10 x 10 red square and its region has that size.
    g_view = 3;
    EXPECT_EQ(ButtonAdd("Images/None", 200, 300, Record, 3), 3);
    EXPECT_EQ(TakeDiagnostics(), "ImageAdd - File not found: " + programDir() + "Assets/Images/None1.png\n" +
                                     "ImageAdd - File not found: " + programDir() +
                                     "Assets/Images/None2.png\n");
    EXPECT_EQ(ViewGetWidth(3), 10);
    // The region covers x = 200 to 209 and y = 300 to 309. The first tap is outside it, the second
    // hits its last pixel.
    Tap(215, 305);
    EXPECT_TRUE(g_calls.empty());
    Tap(209, 309);
    EXPECT_EQ(g_calls, (Calls{{3, 10}}));
}

TEST_F(ButtonsTest, TooLongANameIsCutAndReported) {
    std::string prefix(96, 'p');
    ButtonAdd(prefix.c_str(), 0, 0, Record, 1);
    // 96 + 5 characters are cut to 99 (not at the dot, which Windows refuses at a name's end).
    std::string first = prefix + "1.p", second = prefix + "2.p";
    // The messages alternate because the first name is built and loaded before the second one is
    // built.
    EXPECT_EQ(TakeDiagnostics(), "StrAppend - string len greater than 100, chopped: " + first + "\n" +
                                     "ImageAdd - File not found: " + programDir() + "Assets/" + first + "\n" +
                                     "StrAppend - string len greater than 100, chopped: " + second + "\n" +
                                     "ImageAdd - File not found: " + programDir() + "Assets/" + second +
                                     "\n");
}

TEST_F(ButtonsTest, ReleaseOverTheButtonCallsBackWithTheNormalPictureShown) {
    ButtonAdd("Images/Red", 100, 100, Record, 42);
    TouchDown(110, 110);
    EXPECT_EQ(ViewGetWidth(1), 44) << "the pressed picture while held";
    TouchMove(300, 400);
    EXPECT_EQ(ViewGetWidth(1), 44) << "still pressed after leaving the button";
    // The finger comes back before the release. Having left the button does not cancel the press,
    // as only the place of the release counts.
    TouchMove(139, 119);
    EXPECT_TRUE(g_calls.empty());
    TouchUp(139, 119); // the normal picture's last pixel
    // A recorded width of 40 means the normal picture was put back before the callback ran, not
    // after it.
    EXPECT_EQ(g_calls, (Calls{{42, 40}}));
    EXPECT_EQ(ViewGetWidth(1), 40);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ButtonsTest, ReleaseElsewhereOnlyRestoresTheNormalPicture) {
    ButtonAdd("Images/Red", 100, 100, Record, 1);
    // Points just outside the normal picture's rectangle, one inside the
    // larger pressed picture's.
    const int outside[][2] = {{140, 110}, {110, 120}, {99, 110}, {110, 99}, {142, 122}, {300, 400}};
    for (const auto& p : outside) {
        // The trace number holds both coordinates: 140110 stands for (140, 110).
        SCOPED_TRACE(p[0] * 1000 + p[1]);
        TouchDown(110, 110);
        TouchUp(p[0], p[1]);
        EXPECT_EQ(ViewGetWidth(1), 40);
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ButtonsTest, PressButtonCallsBackAtThePress) {
    ButtonAddPress("Images/Red", 100, 100, Record, 7);
    TouchDown(105, 105);
    // The picture changes before the callback here too, so the width seen is 44. The release only
    // restores the picture and adds no call.
    EXPECT_EQ(g_calls, (Calls{{7, 44}})) << "called with the pressed picture shown";
    TouchUp(105, 105);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(ViewGetWidth(1), 40);
}

TEST_F(ButtonsTest, PressedPictureEnlargesTheRegionWhileHeld) {
    ButtonAddPress("Images/Big", 100, 100, Record, 1);
    TouchDown(105, 105);
    // While held, the region has the pressed picture's 60 x 30.
    TouchDown(150, 125);
    EXPECT_EQ(g_calls.size(), 2u);
    TouchUp(150, 125);
    TouchDown(150, 125);
    EXPECT_EQ(g_calls.size(), 2u) << "back to 40 x 20 after the release";
}

TEST_F(ButtonsTest, LaterButtonGetsThePress) {
    ButtonAdd("Images/Red", 100, 100, Record, 1);
    ButtonAdd("Images/Red", 100, 100, Record, 2);
    Tap(110, 110);
    // The width is that of view 1, the button underneath, which was never pressed. The second
    // button's own view is checked in the next line.
    EXPECT_EQ(g_calls, (Calls{{2, 40}}));
    EXPECT_EQ(ViewGetWidth(2), 40);
}

TEST_F(ButtonsTest, MovedAndHiddenButtons) {
    int b = ButtonAdd("Images/Red", 100, 100, Record, 1);
    // Both setters return the button's handle on success and 0 for a bad one.
    EXPECT_EQ(ButtonSetxy(b, 200, 300), b);
    Tap(110, 110);
    EXPECT_TRUE(g_calls.empty()) << "the old place no longer reacts";
    Tap(210, 310);
    EXPECT_EQ(g_calls, (Calls{{1, 40}}));

    g_calls.clear();
    EXPECT_EQ(ButtonSetVisible(b, 0), b);
    Tap(210, 310);
    EXPECT_TRUE(g_calls.empty()) << "a hidden button does not react";
    EXPECT_EQ(ButtonSetVisible(b, 1), b);
    Tap(210, 310);
    EXPECT_EQ(g_calls, (Calls{{1, 40}}));
    EXPECT_EQ(TakeDiagnostics(), "");
}

// The call is recorded before the button is hidden, so the noted width is the one shown when the
// callback began.
void HideFirst(int value) {
    Record(value);
    ButtonSetVisible(1, 0);
}

TEST_F(ButtonsTest, ButtonHiddenWhileHeldStillGetsItsRelease) {
    ButtonAdd("Images/Red", 100, 100, HideFirst, 1);
    TouchDown(110, 110);
    // Hiding stops new presses but not a touch already held, so the release still reaches the
    // callback. The tap that follows finds no button.
    ButtonSetVisible(1, 0);
    TouchUp(110, 110);
    EXPECT_EQ(g_calls, (Calls{{1, 40}}));
    Tap(110, 110);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ButtonsTest, BadHandlesAndAFullTable) {
    int b = ButtonAdd("Images/Red", 0, 0, Record, 1);
    struct Case {
        int handle;
        int result;
        const char* visibleMessage;
        const char* xyMessage;
    };
    const Case cases[] = {
        {2, 0, "ButtonSetVisible - button does not exist\n", "ButtonSetxy - button does not exist\n"},
        {-1, 0, "ButtonSetVisible - button does not exist\n", "ButtonSetxy - button does not exist\n"},
        {b, b, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(ButtonSetVisible(c.handle, 1), c.result);
        EXPECT_EQ(TakeDiagnostics(), c.visibleMessage);
        EXPECT_EQ(ButtonSetxy(c.handle, 0, 0), c.result);
        EXPECT_EQ(TakeDiagnostics(), c.xyMessage);
    }

    // Button 1 exists already, so the loop fills the remaining handles 2 to 999.
    for (int i = 2; i <= 999; ++i)
        ASSERT_EQ(ButtonAdd("Images/Red", 0, 0, Record, i), i);
    // Counting the views before the two refused calls shows that a full table is noticed before a
    // view is made. Both kinds of button report it under the name ButtonAdd.
    int views = ViewCount();
    EXPECT_EQ(ButtonAdd("Images/Red", 0, 0, Record, 1000), 0);
    EXPECT_EQ(ButtonAddPress("Images/Red", 0, 0, Record, 1000), 0);
    EXPECT_EQ(TakeDiagnostics(), "ButtonAdd - Maximum number of buttons exceeded\n"
                                 "ButtonAdd - Maximum number of buttons exceeded\n");
    EXPECT_EQ(ViewCount(), views);
}

} // namespace
