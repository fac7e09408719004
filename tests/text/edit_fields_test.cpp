// Edit fields: focus and caret, typing, Backspace, the length limit, Enter
// and its callback, the visible tail, visibility and every message. A white
// picture behind the field lets the screen show the grey label and the black
// content.
#include "core/png_writer.h"
#include "corvella.h"
#include "host/device.h"
#include "platform/platform.h"
#include "runtime_fixture.h"
#include "text/edit_fields.h"
#include "text/edit_input.h"
#include "touch/touch.h"

#include <functional>
#include <string>
#include <vector>

using namespace corvella;

namespace {

// Where the main field and its white background lie on the screen; Count looks at exactly this
// rectangle, 31 pixels high.
constexpr int kX = 20, kY = 100, kWidth = 200;
// Count compares for equality, so only pixels of exactly this grey count as label.
constexpr uint32_t kLabelGrey = 0xB4B4B4;

// field_ is the handle of the field StartWithField makes, and frame_ is the last frame Count asked
// for.
class EditFieldsTest : public RuntimeTest {
  protected:
    // The base runs first because it makes the folder that programDir() names.
    void SetUp() override {
        RuntimeTest::SetUp();
        std::vector<uint8_t> white(static_cast<size_t>(kWidth) * 3 * 31, 0xff);
        // Writing an empty file makes the Assets folder; the picture then replaces the file.
        WriteFile("Assets/white.png", "");
        ASSERT_TRUE(
            WritePngBgr((programDir() + "Assets/white.png").c_str(), white.data(), kWidth, 31, kWidth * 3));
    }

    // Starts with a white field background and one field on it, then runs
    // whatever else the test's set-up needs.
    void StartWithField(std::function<void()> more = nullptr) {
        // The hook outlives this call, so it holds its own copy of more. The picture is added
        // before the field so that it lies behind it, and more runs last so that it can use
        // field_.
        testgame::hooks().init = [this, more] {
            ViewAdd(ImageAdd("white.png"), kX, kY);
            field_ = EditAdd(kX, kY, kWidth);
            if (more) more();
        };
        // Start runs the init hook, so field_ is set once this returns.
        Start();
    }

    // The text as displayed: cut to the field's width and with the caret bar while focused. Text()
    // below gives the stored text instead.
    std::string Content(int edit) {
        char text[100];
        TextWinGetText(EditContentWin(edit), text);
        return text;
    }
    std::string Text(int edit) {
        // The preset shows up in a comparison if EditGetText writes nothing.
        char text[100] = "untouched";
        EditGetText(edit, text);
        return text;
    }
    void Type(const std::string& keys) {
        // Unsigned, so that bytes above 127 reach EditKey as 128 to 255 and not as negative codes.
        for (unsigned char c : keys)
            EditKey(c);
    }

    // Pixels of one colour inside the field after the next frame.
    int Count(uint32_t colour) {
        // A change becomes visible only once a frame is drawn, so each count runs one. frame_
        // starts at 0 and moves only here; a test that also runs frames by other means would put
        // it out of step.
        RunUntilFrame(++frame_);
        int n = 0;
        for (int y = kY; y < kY + 31; ++y)
            for (int x = kX; x < kX + kWidth; ++x)
                n += ScreenPixel(x, y) == colour;
        return n;
    }
    int LabelPixels() { return Count(kLabelGrey); }
    int ContentPixels() { return Count(0x000000); }

    int field_ = 0;
    int frame_ = 0;
};

TEST_F(EditFieldsTest, ANewFieldShowsItsLabelAndTheCaretComesWithAPress) {
    StartWithField([this] { EditSetLabel(field_, "Your name"); });
    ASSERT_EQ(field_, 1);
    // The pixel counts are loose lower bounds, so the tests do not hang on the exact shapes of the
    // letters.
    EXPECT_GT(LabelPixels(), 20);
    EXPECT_EQ(ContentPixels(), 0);
    EXPECT_EQ(Content(field_), "");

    // A press on the field's region gives it the focus.
    TouchDown(kX + 5, kY + 5);
    TouchUp(kX + 5, kY + 5);
    EXPECT_EQ(EditFocused(), field_);
    EXPECT_EQ(Content(field_), "|");
    EXPECT_GT(LabelPixels(), 20) << "the label stays until the first character";
    EXPECT_GT(ContentPixels(), 5) << "the caret is drawn over the label";
    EXPECT_EQ(Text(field_), "");

    Type("A");
    EXPECT_EQ(Content(field_), "A|");
    EXPECT_EQ(LabelPixels(), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(EditFieldsTest, BackspaceRemovesTypedCharactersAndBringsTheLabelBack) {
    StartWithField([this] { EditSetLabel(field_, "Label"); });
    EditSetFocus(field_, 1);
    Type("ab");
    EXPECT_EQ(Content(field_), "ab|");
    EXPECT_EQ(Text(field_), "ab");
    EXPECT_EQ(LabelPixels(), 0);
    EditKey(8);
    EXPECT_EQ(Content(field_), "a|");
    EXPECT_EQ(LabelPixels(), 0);
    EditKey(8);
    EXPECT_EQ(Content(field_), "|");
    EXPECT_GT(LabelPixels(), 20);
    // The field is already empty here, so this key must not eat the caret.
    EditKey(8);
    EXPECT_EQ(Content(field_), "|") << "nothing but the caret: Backspace does nothing";
    EXPECT_EQ(EditFocused(), field_);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(EditFieldsTest, AFieldTakes95CharactersUntilBackspaceMakesRoom) {
    StartWithField([this] { EditSetFocus(field_, 1); });
    std::string typed;
    for (int i = 0; i < 100; ++i)
        typed += static_cast<char>('a' + i % 26);
    // 100 characters are offered and the last 5 must be dropped, not wrapped or swapped in.
    Type(typed);
    EXPECT_EQ(Text(field_), typed.substr(0, 95));
    EditKey(8);
    Type("XY");
    // One Backspace leaves 94 characters, so X fits as the 95th and Y is refused.
    EXPECT_EQ(Text(field_), typed.substr(0, 94) + "X");
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(EditFieldsTest, EnterRunsTheCallbackWithTheCaretStillInThenEndsTheEntry) {
    // The callback is a lambda without captures, so it can reach only static variables. They are
    // reset below because they keep their values if the test runs again in the same process.
    static std::string seen;
    static int focusedInCallback;
    static int calls;
    seen.clear();
    // No field has the handle -1, so a callback that never ran cannot pass for one that saw no
    // focus.
    focusedInCallback = -1;
    calls = 0;
    StartWithField([this] {
        EditSetEnterCallback([] {
            char text[100];
            // field_ cannot be captured here; the first field added has the handle 1.
            EditGetText(1, text);
            seen = text;
            focusedInCallback = EditFocused();
            ++calls;
        });
        EditSetFocus(field_, 1);
    });
    Type("go");
    EditKey(13);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "go");
    EXPECT_EQ(focusedInCallback, field_);
    EXPECT_EQ(EditFocused(), 0);
    EXPECT_EQ(Content(field_), "go");
    EXPECT_EQ(Text(field_), "go");
    // Keys without a focused field are dropped, Enter included.
    Type("x\r");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Text(field_), "go");
    // Without a callback Enter only ends the entry.
    EditSetEnterCallback(nullptr);
    EditSetFocus(field_, 1);
    EditKey(13);
    EXPECT_EQ(EditFocused(), 0);
    EXPECT_EQ(Content(field_), "go");
}

TEST_F(EditFieldsTest, AWideTextShowsItsEndWithTheCaret) {
    int narrow = 0;
    // Capturing by reference works because the hook runs inside Start, while narrow is still
    // alive.
    StartWithField([&] { narrow = EditAdd(10, 300, 60); });
    EditSetFocus(narrow, 1);
    const std::string typed = "abcdefghijklmnopqrstuvwxyz";
    Type(typed);
    const std::string full = typed + "|";
    std::string shown = Content(narrow);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(full.substr(full.size() - shown.size()), shown) << "an end part of the text";
    EXPECT_LT(TextWidth(shown.c_str()), 60);
    // One more character to the left would reach the 60 pixels, so together with the check above
    // this pins the cut exactly. It needs a text too wide for the field: otherwise the start index
    // would drop below zero.
    EXPECT_GE(TextWidth(full.substr(full.size() - shown.size() - 1).c_str()), 60) << "the longest such part";
    EXPECT_EQ(Text(narrow), typed);
    // After the entry ends the tail is taken without the caret.
    EditTakeFocus();
    // Compared with typed, not full: without the bar the visible part is an end of the plain text.
    shown = Content(narrow);
    EXPECT_EQ(typed.substr(typed.size() - shown.size()), shown);
    EXPECT_LT(TextWidth(shown.c_str()), 60);
}

TEST_F(EditFieldsTest, AFieldWithoutWidthShowsNothing) {
    int none = 0;
    StartWithField([&] { none = EditAdd(10, 300, 0); });
    EditSetText(none, "abc");
    EXPECT_EQ(Content(none), "");
    // The width limits only what is displayed; the stored text stays whole.
    EXPECT_EQ(Text(none), "abc");
}

TEST_F(EditFieldsTest, HidingAFieldHidesItsPartsAndDisablesItsRegion) {
    StartWithField([this] { EditSetLabel(field_, "Label"); });
    EditSetVisible(field_, 0);
    // Counting runs a frame, so the hidden state has been drawn before the press is tried.
    EXPECT_EQ(LabelPixels(), 0);
    TouchDown(kX + 5, kY + 5);
    TouchUp(kX + 5, kY + 5);
    EXPECT_EQ(EditFocused(), 0);
    EditSetVisible(field_, 1);
    EXPECT_GT(LabelPixels(), 20);
    TouchDown(kX + 5, kY + 5);
    TouchUp(kX + 5, kY + 5);
    EXPECT_EQ(EditFocused(), field_);
    Type("abc");
    EditSetVisible(field_, 0);
    // Hidden again, now with text in it: both parts must vanish, and only the content may return.
    EXPECT_EQ(ContentPixels(), 0);
    EXPECT_EQ(LabelPixels(), 0);
    EditSetVisible(field_, 1);
    EXPECT_GT(ContentPixels(), 20);
    EXPECT_EQ(LabelPixels(), 0) << "the label shows only while the field is empty";
}

TEST_F(EditFieldsTest, OnlyTheFocusedFieldCarriesACaret) {
    int other = 0;
    StartWithField([&] { other = EditAdd(10, 300, 150); });
    EditSetText(field_, "one");
    EditSetText(other, "two");

    EditSetFocus(field_, 1);
    // A second request must not add a second bar.
    EditSetFocus(field_, 1); // given twice
    EXPECT_EQ(Content(field_), "one|");
    EditSetFocus(other, 1); // taken over by another field
    EXPECT_EQ(Content(field_), "one");
    EXPECT_EQ(Content(other), "two|");
    EXPECT_EQ(EditFocused(), other);
    // Taking the focus from a field that lacks it must leave the real owner alone.
    EditSetFocus(field_, 0); // taken from a field that lacks it
    EXPECT_EQ(Content(field_), "one");
    EXPECT_EQ(Content(other), "two|");
    EXPECT_EQ(EditFocused(), other);
    EditSetText(other, "three"); // replaced while focused
    EXPECT_EQ(Content(other), "three|");
    EXPECT_EQ(Text(other), "three");
    Type("!");
    EXPECT_EQ(Text(other), "three!");
    // A press anywhere first ends the entry; a press on the field starts it again.
    EditTakeFocus();
    EXPECT_EQ(Content(other), "three!");
    EXPECT_EQ(EditFocused(), 0);
    // With no entry left to end, a second call must not strip the last character as if it were the
    // caret.
    EditTakeFocus();
    EXPECT_EQ(Content(other), "three!");
    // Inside the other field, whose corner is at 10, 300.
    TouchDown(15, 305);
    TouchUp(15, 305);
    EXPECT_EQ(Content(other), "three!|");
    EditSetFocus(other, 0);
    EXPECT_EQ(Content(other), "three!");
    EXPECT_EQ(EditFocused(), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(EditFieldsTest, CharactersAreStoredAsSingleBytes) {
    StartWithField([this] { EditSetFocus(field_, 1); });
    // Tab, Shift+Tab, a mapped control character and Windows-1252 letters are
    // inserted like letters; a zero byte and codes beyond a byte are dropped.
    for (int code : {9, 11, 129, 0xE9, 0, 256, -5, int('z')})
        EditKey(code);
    // 129 is stored as 0x81; 0, 256 and -5 leave no trace. The z can follow the escape directly
    // because it is no hex digit; a letter from a to f would be read as part of it.
    EXPECT_EQ(Text(field_), "\x09\x0b\x81\xe9z");
}

// The caret is drawn with the same character a user can type, so ending the entry must remove
// exactly one bar, and reading the text during it must not lose the typed one.
TEST_F(EditFieldsTest, ATypedBarAtTheEndIsKeptOnceTheEntryEnds) {
    StartWithField([this] { EditSetFocus(field_, 1); });
    Type("a|");
    EXPECT_EQ(Text(field_), "a|");
    EditKey(13);
    EXPECT_EQ(Text(field_), "a|");
}

TEST_F(EditFieldsTest, MovingAFieldMovesItsRegionAndTexts) {
    StartWithField();
    EditSetxy(field_, 40, 250);
    EXPECT_EQ(EditGetx(field_), 40);
    EXPECT_EQ(EditGety(field_), 250);
    EXPECT_EQ(TextWinGetx(EditContentWin(field_)), 40);
    // Both text windows sit one pixel below the field's top: 250 gives 251.
    EXPECT_EQ(TextWinGety(EditContentWin(field_)), 251);
    EXPECT_EQ(TextWinGety(EditLabelWin(field_)), 251);
    int x = 0, y = 0;
    TouchGetxy(EditTouchRegion(field_), &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 250);
    // This point lies in the moved field and outside the old place, so the focus proves that the
    // region moved too.
    TouchDown(45, 255);
    TouchUp(45, 255);
    EXPECT_EQ(EditFocused(), field_);
}

TEST_F(EditFieldsTest, TheWindowsPressesAndCharactersReachTheField) {
    StartWithField();
    // Takes window coordinates, so the callers add the screen's offset in the window. Nothing is
    // handled until the next frame runs.
    auto post = [](EventType type, int x, int y, int code) {
        PlatformEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.code = code;
        HostPostEvent(e);
    };
    const DeviceGeometry& d = Geometry();
    post(EventType::MouseDown, d.screenX + kX + 4, d.screenY + kY + 4, 0);
    post(EventType::MouseUp, d.screenX + kX + 4, d.screenY + kY + 4, 0);
    for (int code : {int('O'), int('k'), int('x'), 8, 1})
        post(EventType::Char, 0, 0, code);
    // One frame handles the whole queue in order: the press gives the focus, O, k and x are typed,
    // 8 deletes the x and 1 becomes 0x81.
    RunUntilFrame(1);
    EXPECT_EQ(EditFocused(), field_);
    EXPECT_EQ(Text(field_), "Ok\x81") << "Ctrl+A arrives as 129";
    // A press outside the field ends the entry before it is dispatched.
    post(EventType::MouseDown, d.screenX + 5, d.screenY + 400, 0);
    post(EventType::MouseUp, d.screenX + 5, d.screenY + 400, 0);
    RunUntilFrame(2);
    EXPECT_EQ(EditFocused(), 0);
    EXPECT_EQ(Content(field_), "Ok\x81");
    // A press on the focused field drops the caret and puts it back: still one.
    post(EventType::MouseDown, d.screenX + kX + 4, d.screenY + kY + 4, 0);
    post(EventType::MouseUp, d.screenX + kX + 4, d.screenY + kY + 4, 0);
    post(EventType::MouseDown, d.screenX + kX + 4, d.screenY + kY + 4, 0);
    post(EventType::MouseUp, d.screenX + kX + 4, d.screenY + kY + 4, 0);
    // Enter ends the entry, so a caret that had been doubled by the repeated presses would leave a
    // bar in the content below.
    post(EventType::Char, 0, 0, 13);
    RunUntilFrame(3);
    EXPECT_EQ(EditFocused(), 0);
    EXPECT_EQ(Content(field_), "Ok\x81");
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(EditFieldsTest, TheHundredthFieldAndBadHandlesAreReported) {
    int last = 0, refused = -1;
    testgame::hooks().init = [&] {
        // Handles run from 1 to 99; the hundredth request returns 0, which is no valid handle.
        for (int i = 1; i < 100; ++i)
            last = EditAdd(0, 0, 10);
        refused = EditAdd(0, 0, 10);
    };
    Start();
    EXPECT_EQ(last, 99);
    EXPECT_EQ(refused, 0);
    // The single line also shows that the 99 accepted fields reported nothing.
    EXPECT_EQ(TakeDiagnostics(), "EditAdd - Maximum number of texts exceeded\n");

    char buffer[100] = "untouched";
    // Brings calls with different parameters down to one that takes just the handle, paired with
    // the message it must print.
    struct Call {
        std::function<int(int)> call;
        const char* message;
    };
    const Call calls[] = {
        {[](int h) { return EditSetText(h, "x"); }, "EditSetText - edit does not exist\n"},
        {[](int h) { return EditSetLabel(h, "x"); }, "EditSetLabel - edit does not exist\n"},
        {[&](int h) { return EditGetText(h, buffer); }, "EditGetText - edit does not exist\n"},
        {[](int h) { return EditSetxy(h, 1, 1); }, "EditSetxy - edit does not exist\n"},
        {[](int h) { return EditGetx(h); }, "EditGetx - edit does not exist\n"},
        {[](int h) { return EditGety(h); }, "EditGety - edit does not exist\n"},
        {[](int h) { return EditSetVisible(h, 1); }, "EditSetVisible - edit does not exist\n"},
        {[](int h) { return EditSetFocus(h, 1); }, "EditSetFocus - edit does not exist\n"},
    };
    // The handle of a refused field, the first one past the end, a negative one and one far out of
    // range.
    for (int bad : {0, 100, -1, 1 << 30}) {
        for (const Call& c : calls) {
            EXPECT_EQ(c.call(bad), 0);
            // Taking the diagnostics empties them, so each call is checked against its own message
            // alone.
            EXPECT_EQ(TakeDiagnostics(), c.message) << bad;
        }
    }
    // None of the failed EditGetText calls may write to the caller's buffer.
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(EditFocused(), 0);
}

} // namespace
