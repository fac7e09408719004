// Misuse is never fatal: every call of the interface, given bad handles at
// and around the ends of its table, null pointers and very long texts, prints
// its one diagnostic line (or none) and returns its neutral result. One table
// drives it; a family adds its calls as one row each. Run in the sanitizer
// build, a row that reads or writes out of bounds or overflows fails there.
#include "corvella.h"
#include "core/limits.h"
#include "runtime_fixture.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace corvella;

namespace {

// One row: the call made, what it must return (a pointer result counts as
// 1 when not null, a call without a result as 0) and the exact diagnostic.
struct Misuse {
    std::string call;
    std::function<int64_t()> make;
    int64_t result;
    std::string diagnostic;
};

// A 100-byte destination that the sanitizer guards on both sides; every row
// that writes a text writes here.
char* g_dest = nullptr;
const std::string kLong100(100, 'a'), kLong4096(4096, 'a'), kLong100k(100000, 'a');
const std::string kCut = std::string(99, 'a'); // what a 100-byte buffer keeps

// Handles at and around the ends of a table of `size` entries.
std::vector<int> BadHandles(int size, bool zeroIsBad) {
    std::vector<int> h = {-1, size, size + 1, INT_MIN, INT_MAX};
    if (zeroIsBad) h.push_back(0);
    return h;
}

std::string WithHandle(std::string text, int handle) {
    size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(handle));
    return text;
}

// Adds one row per bad handle; "%d" in the diagnostic stands for the handle.
void ForBadHandles(std::vector<Misuse>& rows, const char* call, int size, bool zeroIsBad,
                   std::function<int64_t(int)> make, int64_t result, const std::string& diagnostic) {
    for (int h : BadHandles(size, zeroIsBad))
        rows.push_back({std::string(call) + "(" + std::to_string(h) + ")", [make, h] { return make(h); }, result,
                        WithHandle(diagnostic, h)});
}

// Adds one row per long text: 100, 4096 and 100,000 characters.
void ForLongTexts(std::vector<Misuse>& rows, const char* call, std::function<int64_t(const char*)> make,
                  int64_t result, const std::string& diagnostic) {
    for (const std::string* text : {&kLong100, &kLong4096, &kLong100k})
        rows.push_back({std::string(call) + "(" + std::to_string(text->size()) + " chars)",
                        [make, text] { return make(text->c_str()); }, result, diagnostic});
}

int64_t Ptr(const void* p) { return p != nullptr; }

std::vector<Misuse> Table() {
    std::vector<Misuse> t;
    auto h = [&](const char* call, int size, bool zeroIsBad, std::function<int64_t(int)> make, int64_t result,
                 const std::string& diag) { ForBadHandles(t, call, size, zeroIsBad, make, result, diag); };
    auto txt = [&](const char* call, std::function<int64_t(const char*)> make, int64_t result,
                   const std::string& diag) { ForLongTexts(t, call, make, result, diag); };
    auto row = [&](const char* call, std::function<int64_t()> make, int64_t result, const std::string& diag) {
        t.push_back({call, make, result, diag});
    };

    // Images.
    h("ImageSetImage", kMaxImages, false, [](int i) { return ImageSetImage(i, "a.png"); }, 0,
      "ImageSetImage - Invalid image handle: %d\n");
    h("ImageGetWidth", kMaxImages, false, [](int i) { return ImageGetWidth(i); }, 0, "ImageGetWidth - image does not exist\n");
    h("ImageGetHeight", kMaxImages, false, [](int i) { return ImageGetHeight(i); }, 0, "ImageGetHeight - image does not exist\n");
    h("ImageGetBits", kMaxImages, false, [](int i) { return Ptr(ImageGetBits(i)); }, 0, "ImageGetBits - image does not exist\n");
    h("ImageGetAlpha", kMaxImages, false, [](int i) { return Ptr(ImageGetAlpha(i)); }, 0, "ImageGetAlpha - image does not exist\n");
    row("ImageAdd(null)", [] { return ImageAdd(nullptr); }, 0, "ImageAdd - File not found: %A\n");
    txt("ImageAdd", [](const char* s) { return ImageAdd(s); }, 0, "");

    // Views.
    h("ViewSetxy", kMaxViews, false, [](int v) { return ViewSetxy(v, 1, 1); }, 0, "ViewSetxy - view does not exist\n");
    h("ViewSetImage", kMaxViews, false, [](int v) { return ViewSetImage(v, 0); }, 0, "ViewSetImage - view does not exist\n");
    h("ViewSetVisible", kMaxViews, false, [](int v) { return ViewSetVisible(v, 1); }, 0, "ViewSetVisible - view does not exist\n");
    h("ViewGetx", kMaxViews, false, [](int v) { return ViewGetx(v); }, 0, "ViewGetx - view does not exist\n");
    h("ViewGety", kMaxViews, false, [](int v) { return ViewGety(v); }, 0, "ViewGety - view does not exist\n");
    h("ViewGetWidth", kMaxViews, false, [](int v) { return ViewGetWidth(v); }, 0, "ViewGetWidth - view does not exist\n");
    h("ViewGetHeight", kMaxViews, false, [](int v) { return ViewGetHeight(v); }, 0, "ViewGetHeight - view does not exist\n");
    h("ViewSetRotate", kMaxViews, false, [](int v) { return ViewSetRotate(v, 33); }, 0, "ViewSetRotate - view does not exist\n");
    h("ViewSetSize", kMaxViews, false, [](int v) { return ViewSetSize(v, 5, 5); }, 0, "ViewSetSize - view does not exist\n");
    h("ViewSetStats", kMaxViews, false, [](int v) { return ViewSetStats(v, nullptr, nullptr, nullptr, nullptr); }, 0,
      "ViewSetStats - view does not exist\n");
    h("ViewSetAlpha", kMaxViews, false, [](int v) { return ViewSetAlpha(v, 50); }, 0, "ViewSetAlpha - view does not exist\n");
    h("ViewSetTouch", kMaxViews, false, [](int v) { return ViewSetTouch(v, 1); }, 0, "ViewSetTouch - view does not exist\n");
    row("ViewSetTouch(0)", [] { return ViewSetTouch(0, 1); }, 0, "ViewSetTouch - view=0\n");
    row("ViewSetImage(bad image)", [] { return ViewSetImage(ViewAdd(0, 0, 0), INT_MIN); }, 0,
        "ViewSetImage - image does not exist\n");

    // Touch regions and buttons.
    h("TouchGetxy", kMaxTouches, false, [](int r) { return TouchGetxy(r, nullptr, nullptr); }, 0, "TouchGetxy - touch does not exist\n");
    h("TouchSetxy", kMaxTouches, false, [](int r) { return TouchSetxy(r, 1, 1); }, 0, "TouchSetxy - touch does not exist\n");
    h("TouchSetVisible", kMaxTouches, false, [](int r) { return TouchSetVisible(r, 0); }, 0, "TouchSetVisible - touch does not exist\n");
    h("ButtonSetVisible", kMaxButtons, false, [](int b) { return ButtonSetVisible(b, 0); }, 0, "ButtonSetVisible - button does not exist\n");
    h("ButtonSetxy", kMaxButtons, false, [](int b) { return ButtonSetxy(b, 1, 1); }, 0, "ButtonSetxy - button does not exist\n");

    // Fonts, text windows and texts.
    h("FontNativeGetColor", kMaxNativeFonts, false, [](int f) { return FontNativeGetColor(f); }, 0, "FontNativeGetColor - font does not exist\n");
    h("TextAdd", kMaxFonts, false, [](int f) { return TextAdd(0, 0, "a", f); }, 0, "TextAdd - font does not exist\n");
    h("TextWinSetText", kMaxTextWins, true, [](int w) { return TextWinSetText(w, "a"); }, 0, "TextWinSetText - text obj does not exist\n");
    h("TextWinGetText", kMaxTextWins, true, [](int w) { return TextWinGetText(w, g_dest); }, 0, "TextWinGetText - text obj does not exist\n");
    h("TextWinSetxy", kMaxTextWins, true, [](int w) { return TextWinSetxy(w, 1, 1); }, 0, "TextWinSetxy - text obj does not exist\n");
    h("TextWinGetx", kMaxTextWins, true, [](int w) { return TextWinGetx(w); }, 0, "TextWinGetx - text obj does not exist\n");
    h("TextWinGety", kMaxTextWins, true, [](int w) { return TextWinGety(w); }, 0, "TextWinGety - text obj does not exist\n");
    h("TextWinSetVisible", kMaxTextWins, true, [](int w) { return TextWinSetVisible(w, 1); }, 0, "TextWinSetVisible - text obj does not exist\n");
    h("TextWinSetColor", kMaxTextWins, true, [](int w) { return TextWinSetColor(w, 0xFF); }, 0, "TextWinSetColor - text obj does not exist\n");
    h("TextSetText", kMaxTexts, false, [](int x) { return TextSetText(x, "a"); }, 0, "TextSetText - text does not exist\n");
    h("TextGetText", kMaxTexts, false, [](int x) { return TextGetText(x, g_dest); }, 0, "TextGetText - text does not exist\n");
    h("TextSetVisible", kMaxTexts, false, [](int x) { return TextSetVisible(x, 1); }, 0, "TextSetVisible - text does not exist\n");
    h("TextSetxy", kMaxTexts, false, [](int x) { return TextSetxy(x, 1, 1); }, 0, "TextSetxy - text does not exist\n");
    h("TextSetColor", kMaxTexts, false, [](int x) { return TextSetColor(x, 1); }, 0, "TextSetColor - text does not exist\n");
    h("TextGetx", kMaxTexts, false, [](int x) { return TextGetx(x); }, 0, "TextGetx - text does not exist\n");
    h("TextGety", kMaxTexts, false, [](int x) { return TextGety(x); }, 0, "TextGety - text does not exist\n");

    // Edit fields.
    h("EditSetText", kMaxEdits, true, [](int e) { return EditSetText(e, "a"); }, 0, "EditSetText - edit does not exist\n");
    h("EditSetLabel", kMaxEdits, true, [](int e) { return EditSetLabel(e, "a"); }, 0, "EditSetLabel - edit does not exist\n");
    h("EditGetText", kMaxEdits, true, [](int e) { return EditGetText(e, g_dest); }, 0, "EditGetText - edit does not exist\n");
    h("EditSetxy", kMaxEdits, true, [](int e) { return EditSetxy(e, 1, 1); }, 0, "EditSetxy - edit does not exist\n");
    h("EditGetx", kMaxEdits, true, [](int e) { return EditGetx(e); }, 0, "EditGetx - edit does not exist\n");
    h("EditGety", kMaxEdits, true, [](int e) { return EditGety(e); }, 0, "EditGety - edit does not exist\n");
    h("EditSetVisible", kMaxEdits, true, [](int e) { return EditSetVisible(e, 1); }, 0, "EditSetVisible - edit does not exist\n");
    h("EditSetFocus", kMaxEdits, true, [](int e) { return EditSetFocus(e, 1); }, 0, "EditSetFocus - edit does not exist\n");

    // Strings: a null text is the empty text, a null destination is refused.
    row("StrCopy(null dest)", [] { StrCopy(nullptr, "a"); return 0; }, 0, "StrCopy - destination is null\n");
    row("StrCopy(null src)", [] { StrCopy(g_dest, nullptr); return StrLength(g_dest); }, 0, "");
    row("StrAppend(null dest)", [] { StrAppend(nullptr, "a"); return 0; }, 0, "StrAppend - destination is null\n");
    row("StrAppend(null src)", [] { StrCopy(g_dest, "ab"); StrAppend(g_dest, nullptr); return StrLength(g_dest); }, 2, "");
    row("StrAppend3(null dest)", [] { StrAppend(nullptr, "a", "b"); return 0; }, 0, "StrAppend - destination is null\n");
    row("StrAppend3(null texts)", [] { StrAppend(g_dest, nullptr, nullptr); return StrLength(g_dest); }, 0, "");
    row("StrLength(null)", [] { return StrLength(nullptr); }, 0, "");
    row("StrCopyLower(null dest)", [] { StrCopyLower(nullptr, "A"); return 0; }, 0, "StrCopyLower - destination is null\n");
    row("StrCopyLower(null src)", [] { StrCopyLower(g_dest, nullptr); return StrLength(g_dest); }, 0, "");
    txt("StrCopy", [](const char* s) { StrCopy(g_dest, s); return StrLength(g_dest); }, 99,
        "StrCopy - string len greater than 100, chopped: " + kCut + "\n");
    txt("StrCopyLower", [](const char* s) { StrCopyLower(g_dest, s); return StrLength(g_dest); }, 99,
        "StrCopyLower - string len greater than 100, chopped: " + kCut + "\n");
    txt("StrAppend", [](const char* s) { g_dest[0] = '\0'; StrAppend(g_dest, s); return StrLength(g_dest); }, 99,
        "StrAppend - string len greater than 100, chopped: " + kCut + "\n");
    txt("StrLength", [](const char* s) { return StrLength(s); }, 100, "StrLength - string len greater than 100\n");

    // Diagnostics.
    row("DebugPrint(null)", [] { DebugPrint(nullptr); return 0; }, 0, "");
    row("StrFormat(null dest)", [] { return StrFormat(nullptr, "%d", 1); }, -1, "StrFormat - destination is null\n");
    // Texts longer than 255 characters are cut to their first 255.
    row("DebugPrint(100 chars)", [] { DebugPrint("%s", kLong100.c_str()); return 0; }, 0, kLong100);
    row("DebugPrint(4096 chars)", [] { DebugPrint("%s", kLong4096.c_str()); return 0; }, 0, std::string(255, 'a'));
    row("DebugPrint(100000 chars)", [] { DebugPrint("%s", kLong100k.c_str()); return 0; }, 0, std::string(255, 'a'));
    row("StrFormat(100000 chars)", [] { std::vector<char> out(512); return StrFormat(out.data(), "%s", kLong100k.c_str()); }, -1, "");

    // Texts that land in 100-byte buffers are cut there.
    txt("TextWinSetText", [](const char* s) { int w = TextWinAdd(0, 0, "", 0); TextWinSetText(w, s); TextWinGetText(w, g_dest); return StrLength(g_dest); },
        99, "StrCopy - string len greater than 100, chopped: " + kCut + "\n");

    // Files: no file call prints anything.
    h("FileRead", kMaxFiles, true, [](int f) { return FileRead(f, g_dest, 10); }, 0, "");
    h("FileWrite", kMaxFiles, true, [](int f) { return FileWrite(f, "abc", 3); }, 0, "");
    h("FileSeek", kMaxFiles, true, [](int f) { return FileSeek(f, 0); }, 0, "");
    h("FileClose", kMaxFiles, true, [](int f) { return FileClose(f); }, 0, "");
    row("FileOpen(null)", [] { return FileOpen(nullptr); }, 0, "");
    row("FileOpenAsset(null)", [] { return FileOpenAsset(nullptr); }, 0, "");
    row("FileCreate(null)", [] { return FileCreate(nullptr); }, 0, "");
    row("FileDelete(null)", [] { return FileDelete(nullptr); }, -1, "");
    txt("FileOpen", [](const char* s) { return FileOpen(s); }, 0, "");
    txt("FileOpenAsset", [](const char* s) { return FileOpenAsset(s); }, 0, "");
    row("FileLoad(null buffer)", [] { return FileLoad("x", nullptr, 5); }, 0, "FileLoad - buffer is null\n");
    row("FileSave(null buffer)", [] { return FileSave("x", nullptr, 5); }, 0, "FileSave - buffer is null\n");

    // Timers and device services.
    h("TimerDelete", kMaxTimers, true, [](int x) { return TimerDelete(x); }, 0, "TimerDelete - not a valid timer handle\n");
    row("TimerAdd(null)", [] { return TimerAdd(nullptr, 1); }, 0, "TimerAdd - no callback given\n");
    row("DeckShuffle(null)", [] { DeckShuffle(nullptr); return 0; }, 0, "DeckShuffle - values is null\n");
    row("UrlOpen(null)", [] { return UrlOpen(nullptr); }, 1, "");
    return t;
}

class MisuseTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        dest_.reset(new char[kStrSize]);
        g_dest = dest_.get();
    }
    void TearDown() override {
        g_dest = nullptr;
        RuntimeTest::TearDown();
    }
    std::unique_ptr<char[]> dest_;
};

TEST_F(MisuseTest, EveryCallRefusesBadArgumentsWithItsDiagnostic) {
    Start();
    TakeDiagnostics();
    const std::string assets = programDir() + "Assets/";
    for (const Misuse& m : Table()) {
        SCOPED_TRACE(m.call);
        std::memset(g_dest, 'z', kStrSize);
        g_dest[0] = '\0';
        EXPECT_EQ(m.make(), m.result);
        std::string expected = m.diagnostic;
        if (size_t at = expected.find("%A"); at != std::string::npos) expected.replace(at, 2, assets);
        std::string diag = TakeDiagnostics();
        // Texts of a file name too long to use are reported with their path; only
        // the start of such a line is fixed.
        if (m.call.rfind("ImageAdd(", 0) == 0 && m.call.find("chars") != std::string::npos)
            EXPECT_EQ(diag.rfind("ImageAdd - File not found: " + assets, 0), 0u) << diag.substr(0, 80);
        else
            EXPECT_EQ(diag, expected);
    }
}

// Positions at the ends of the int range: moving, scrolling, laying out
// texts and edit fields and drawing them never overflow; a sum beyond the
// range stops at its end.
TEST_F(MisuseTest, ExtremeCoordinatesNeverOverflow) {
    Start();
    int view = ViewAdd(0, INT_MAX - 3, INT_MIN + 3);
    int turned = ViewAdd(0, INT_MAX, INT_MAX);
    ViewSetRotate(turned, 33);
    ViewMoveAll(INT_MAX, INT_MIN);
    EXPECT_EQ(ViewGetx(view), INT_MAX);
    EXPECT_EQ(ViewGety(view), INT_MIN);
    ViewScrollAll(INT_MIN, INT_MAX);
    EXPECT_EQ(ViewGetx(view), INT_MAX);
    EXPECT_EQ(ViewGety(view), INT_MIN);
    // A bitmap font whose glyphs are missing shows image 0, 10 pixels wide.
    int font = FontAdd("missing");
    int text = TextAdd(INT_MAX - 15, INT_MIN, "abcdef", font);
    ASSERT_GT(text, 0);
    EXPECT_EQ(TextSetTextKern(text, "abc", INT_MAX), 1);
    EXPECT_EQ(TextSetxy(text, INT_MAX, INT_MAX), 1);
    int edit = EditAdd(INT_MIN, INT_MAX, INT_MAX);
    EditSetxy(edit, INT_MAX, INT_MAX);
    EditSetText(edit, "typed");
    TextWinAdd(INT_MAX, INT_MAX, "far", 0);
    TextWinAdd(INT_MIN, INT_MIN, "far", 0);
    RunUntilFrame(2);
    TakeDiagnostics();
}

} // namespace
