// Misuse is never fatal: every call of the interface, given bad handles at
// and around the ends of its table, null pointers and very long texts, prints
// its one diagnostic line (or none) and returns its neutral result. One table
// drives it; a family adds its calls as one row each. Run in the sanitizer
// build, a row that reads or writes out of bounds or overflows fails there.
#include "core/limits.h"
#include "corvella.h"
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
// 1 when not null, a call without a result as 0) and the exact diagnostic
// ("%A" stands for the Assets folder).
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

// A table of handles: its size, and whether handle 0 is outside it (most
// families never hand 0 out; images, views, touch regions, buttons, fonts and
// texts keep an entry 0 that their calls accept).
struct Family {
    int size;
    bool zeroIsBad;
};
constexpr Family kImages{kMaxImages, false}, kViews{kMaxViews, false}, kTouches{kMaxTouches, false},
    kButtons{kMaxButtons, false}, kNativeFonts{kMaxNativeFonts, false}, kFonts{kMaxFonts, false},
    kTextWins{kMaxTextWins, true}, kTexts{kMaxTexts, false}, kEdits{kMaxEdits, true}, kFiles{kMaxFiles, true},
    kTimers{kMaxTimers, true};

// Handles at and around the ends of a table.
std::vector<int> BadHandles(const Family& family) {
    std::vector<int> h = {-1, family.size, family.size + 1, INT_MIN, INT_MAX};
    if (family.zeroIsBad) h.push_back(0);
    return h;
}

// The diagnostic of a call: its name, " - ", the problem ("%d" stands for the
// handle) and a line end; no problem, no line.
std::string Diagnostic(const std::string& call, const std::string& problem, int handle) {
    if (problem.empty()) return "";
    std::string text = call + " - " + problem + "\n";
    size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(handle));
    return text;
}

int64_t Ptr(const void* p) { return p != nullptr; }

std::vector<Misuse> Table() {
    std::vector<Misuse> t;
    // A call over every bad handle of its family.
    auto h = [&](const Family& family, const char* call, int64_t result, const char* problem,
                 std::function<int64_t(int)> make) {
        for (int handle : BadHandles(family))
            t.push_back({std::string(call) + "(" + std::to_string(handle) + ")",
                         [make, handle] { return make(handle); }, result, Diagnostic(call, problem, handle)});
    };
    // A call over texts of 100, 4096 and 100,000 characters.
    auto txt = [&](const char* call, int64_t result, const std::string& diagnostic,
                   std::function<int64_t(const char*)> make) {
        for (const std::string* text : {&kLong100, &kLong4096, &kLong100k})
            t.push_back({std::string(call) + "(" + std::to_string(text->size()) + " chars)",
                         [make, text] { return make(text->c_str()); }, result, diagnostic});
    };
    // One call as it is.
    auto row = [&](const char* call, int64_t result, const std::string& diagnostic,
                   std::function<int64_t()> make) {
        t.push_back({call, make, result, diagnostic});
    };

    // Images.
    h(kImages, "ImageSetImage", 0, "Invalid image handle: %d",
      [](int i) { return ImageSetImage(i, "a.png"); });
    h(kImages, "ImageGetWidth", 0, "image does not exist", [](int i) { return ImageGetWidth(i); });
    h(kImages, "ImageGetHeight", 0, "image does not exist", [](int i) { return ImageGetHeight(i); });
    h(kImages, "ImageGetBits", 0, "image does not exist", [](int i) { return Ptr(ImageGetBits(i)); });
    h(kImages, "ImageGetAlpha", 0, "image does not exist", [](int i) { return Ptr(ImageGetAlpha(i)); });
    row("ImageAdd(null)", 0, "ImageAdd - File not found: %A\n", [] { return ImageAdd(nullptr); });
    txt("ImageAdd", 0, "ImageAdd - File not found: %A%*", [](const char* s) { return ImageAdd(s); });

    // Views.
    h(kViews, "ViewSetxy", 0, "view does not exist", [](int v) { return ViewSetxy(v, 1, 1); });
    h(kViews, "ViewSetImage", 0, "view does not exist", [](int v) { return ViewSetImage(v, 0); });
    h(kViews, "ViewSetVisible", 0, "view does not exist", [](int v) { return ViewSetVisible(v, 1); });
    h(kViews, "ViewGetx", 0, "view does not exist", [](int v) { return ViewGetx(v); });
    h(kViews, "ViewGety", 0, "view does not exist", [](int v) { return ViewGety(v); });
    h(kViews, "ViewGetWidth", 0, "view does not exist", [](int v) { return ViewGetWidth(v); });
    h(kViews, "ViewGetHeight", 0, "view does not exist", [](int v) { return ViewGetHeight(v); });
    h(kViews, "ViewSetRotate", 0, "view does not exist", [](int v) { return ViewSetRotate(v, 33); });
    h(kViews, "ViewSetSize", 0, "view does not exist", [](int v) { return ViewSetSize(v, 5, 5); });
    h(kViews, "ViewSetStats", 0, "view does not exist",
      [](int v) { return ViewSetStats(v, nullptr, nullptr, nullptr, nullptr); });
    h(kViews, "ViewSetAlpha", 0, "view does not exist", [](int v) { return ViewSetAlpha(v, 50); });
    h(kViews, "ViewSetTouch", 0, "view does not exist", [](int v) { return ViewSetTouch(v, 1); });
    row("ViewSetTouch(0)", 0, "ViewSetTouch - view=0\n", [] { return ViewSetTouch(0, 1); });
    row("ViewSetImage(bad image)", 0, "ViewSetImage - image does not exist\n",
        [] { return ViewSetImage(ViewAdd(0, 0, 0), INT_MIN); });
    row("ViewAddFile(null)", 1, "ImageAdd - File not found: %A\n",
        [] { return ViewAddFile(nullptr, 0, 0) > 0; });
    row("ViewAddTouch(null)", 1, "ImageAdd - File not found: %A\n",
        [] { return ViewAddTouch(nullptr, 0, 0, nullptr, 0) > 0; });
    row("ViewSetStats(null outputs)", 1, "",
        [] { return ViewSetStats(ViewAdd(0, 0, 0), nullptr, nullptr, nullptr, nullptr); });
    // A view of an object not made yet is made; it draws nothing until then.
    row("ViewAddTextWin(INT_MIN)", 1, "", [] { return ViewAddTextWin(INT_MIN) > 0; });

    // Touch regions and buttons.
    h(kTouches, "TouchGetxy", 0, "touch does not exist",
      [](int r) { return TouchGetxy(r, nullptr, nullptr); });
    h(kTouches, "TouchSetxy", 0, "touch does not exist", [](int r) { return TouchSetxy(r, 1, 1); });
    h(kTouches, "TouchSetVisible", 0, "touch does not exist", [](int r) { return TouchSetVisible(r, 0); });
    h(kButtons, "ButtonSetVisible", 0, "button does not exist", [](int b) { return ButtonSetVisible(b, 0); });
    h(kButtons, "ButtonSetxy", 0, "button does not exist", [](int b) { return ButtonSetxy(b, 1, 1); });
    row("TouchGetxy(null outputs)", 0, "",
        [] { return TouchGetxy(TouchAdd(0, 0, 1, 1, nullptr, 0), nullptr, nullptr); });
    row("ButtonAdd(null)", 1, "ImageAdd - File not found: %A1.png\nImageAdd - File not found: %A2.png\n",
        [] { return ButtonAdd(nullptr, 0, 0, nullptr, 0) > 0; });
    row("ButtonAddPress(null)", 1, "ImageAdd - File not found: %A1.png\nImageAdd - File not found: %A2.png\n",
        [] { return ButtonAddPress(nullptr, 0, 0, nullptr, 0) > 0; });

    // Fonts, text windows and texts.
    h(kNativeFonts, "FontNativeGetColor", 0, "font does not exist",
      [](int f) { return FontNativeGetColor(f); });
    h(kFonts, "TextAdd", 0, "font does not exist", [](int f) { return TextAdd(0, 0, "a", f); });
    h(kTextWins, "TextWinSetText", 0, "text obj does not exist",
      [](int w) { return TextWinSetText(w, "a"); });
    h(kTextWins, "TextWinGetText", 0, "text obj does not exist",
      [](int w) { return TextWinGetText(w, g_dest); });
    h(kTextWins, "TextWinSetxy", 0, "text obj does not exist", [](int w) { return TextWinSetxy(w, 1, 1); });
    h(kTextWins, "TextWinGetx", 0, "text obj does not exist", [](int w) { return TextWinGetx(w); });
    h(kTextWins, "TextWinGety", 0, "text obj does not exist", [](int w) { return TextWinGety(w); });
    h(kTextWins, "TextWinSetVisible", 0, "text obj does not exist",
      [](int w) { return TextWinSetVisible(w, 1); });
    h(kTextWins, "TextWinSetColor", 0, "text obj does not exist",
      [](int w) { return TextWinSetColor(w, 0xFF); });
    h(kTexts, "TextSetText", 0, "text does not exist", [](int x) { return TextSetText(x, "a"); });
    h(kTexts, "TextGetText", 0, "text does not exist", [](int x) { return TextGetText(x, g_dest); });
    h(kTexts, "TextSetVisible", 0, "text does not exist", [](int x) { return TextSetVisible(x, 1); });
    h(kTexts, "TextSetxy", 0, "text does not exist", [](int x) { return TextSetxy(x, 1, 1); });
    h(kTexts, "TextSetColor", 0, "text does not exist", [](int x) { return TextSetColor(x, 1); });
    h(kTexts, "TextGetx", 0, "text does not exist", [](int x) { return TextGetx(x); });
    h(kTexts, "TextGety", 0, "text does not exist", [](int x) { return TextGety(x); });
    row("TextSetTextKern(-1)", 0, "TextSetTextKern - text does not exist: a\n",
        [] { return TextSetTextKern(-1, "a", 1); });
    row("TextSetTextKern(INT_MIN)", 0, "TextSetTextKern - text does not exist: a\n",
        [] { return TextSetTextKern(INT_MIN, "a", 1); });
    row("TextSetTextKern(size)", 0, "TextSetTextKern - Maximum number of texts exceeded\n",
        [] { return TextSetTextKern(kMaxTexts, "a", 1); });
    row("TextSetTextKern(INT_MAX)", 0, "TextSetTextKern - Maximum number of texts exceeded\n",
        [] { return TextSetTextKern(INT_MAX, "a", 1); });
    row("FontNativeAdd(null)", 1, "", [] { return FontNativeAdd(nullptr, nullptr, 18, 0) > 0; });
    row("FontAdd(null face)", 1, "", [] { return FontAdd(nullptr, nullptr, 18, 0) > 0; });
    row("TextWinAdd(null)", 1, "", [] { return TextWinAdd(0, 0, nullptr, 0) > 0; });
    row("TextWinSetText(null)", 0, "", [] { return TextWinSetText(TextWinAdd(0, 0, "a", 0), nullptr); });
    row("TextWinGetText(null dest)", 0, "", [] { return TextWinGetText(TextWinAdd(0, 0, "a", 0), nullptr); });
    row("TextWidth(null)", 0, "", [] { return TextWidth(nullptr); });
    row("TextAdd(null)", 1, "", [] { return TextAdd(0, 0, nullptr, 0) > 0; });
    row("TextGetText(null dest)", 0, "", [] { return TextGetText(TextAdd(0, 0, "a", 0), nullptr); });

    // Edit fields.
    h(kEdits, "EditSetText", 0, "edit does not exist", [](int e) { return EditSetText(e, "a"); });
    h(kEdits, "EditSetLabel", 0, "edit does not exist", [](int e) { return EditSetLabel(e, "a"); });
    h(kEdits, "EditGetText", 0, "edit does not exist", [](int e) { return EditGetText(e, g_dest); });
    h(kEdits, "EditSetxy", 0, "edit does not exist", [](int e) { return EditSetxy(e, 1, 1); });
    h(kEdits, "EditGetx", 0, "edit does not exist", [](int e) { return EditGetx(e); });
    h(kEdits, "EditGety", 0, "edit does not exist", [](int e) { return EditGety(e); });
    h(kEdits, "EditSetVisible", 0, "edit does not exist", [](int e) { return EditSetVisible(e, 1); });
    h(kEdits, "EditSetFocus", 0, "edit does not exist", [](int e) { return EditSetFocus(e, 1); });
    row("EditSetText(null)", 0, "", [] { return EditSetText(EditAdd(0, 0, 50), nullptr); });
    row("EditGetText(null dest)", 0, "", [] { return EditGetText(EditAdd(0, 0, 50), nullptr); });
    row("EditSetEnterCallback(null)", 0, "", [] { return EditSetEnterCallback(nullptr); });

    // Strings: a null text is the empty text, a null destination is refused.
    row("StrCopy(null dest)", 0, "StrCopy - destination is null\n", [] {
        StrCopy(nullptr, "a");
        return 0;
    });
    row("StrCopy(null src)", 0, "", [] {
        StrCopy(g_dest, nullptr);
        return StrLength(g_dest);
    });
    row("StrAppend(null dest)", 0, "StrAppend - destination is null\n", [] {
        StrAppend(nullptr, "a");
        return 0;
    });
    row("StrAppend(null src)", 2, "", [] {
        StrCopy(g_dest, "ab");
        StrAppend(g_dest, nullptr);
        return StrLength(g_dest);
    });
    row("StrAppend3(null dest)", 0, "StrAppend - destination is null\n", [] {
        StrAppend(nullptr, "a", "b");
        return 0;
    });
    row("StrAppend3(null texts)", 0, "", [] {
        StrAppend(g_dest, nullptr, nullptr);
        return StrLength(g_dest);
    });
    row("StrLength(null)", 0, "", [] { return StrLength(nullptr); });
    row("StrCopyLower(null dest)", 0, "StrCopyLower - destination is null\n", [] {
        StrCopyLower(nullptr, "A");
        return 0;
    });
    row("StrCopyLower(null src)", 0, "", [] {
        StrCopyLower(g_dest, nullptr);
        return StrLength(g_dest);
    });
    txt("StrCopy", 99, "StrCopy - string len greater than 100, chopped: " + kCut + "\n", [](const char* s) {
        StrCopy(g_dest, s);
        return StrLength(g_dest);
    });
    txt("StrCopyLower", 99, "StrCopyLower - string len greater than 100, chopped: " + kCut + "\n",
        [](const char* s) {
            StrCopyLower(g_dest, s);
            return StrLength(g_dest);
        });
    txt("StrAppend", 99, "StrAppend - string len greater than 100, chopped: " + kCut + "\n",
        [](const char* s) {
            g_dest[0] = '\0';
            StrAppend(g_dest, s);
            return StrLength(g_dest);
        });
    txt("StrLength", 100, "StrLength - string len greater than 100\n",
        [](const char* s) { return StrLength(s); });

    // Diagnostics.
    row("DebugPrint(null)", 0, "", [] {
        DebugPrint(nullptr);
        return 0;
    });
    row("StrFormat(null dest)", -1, "StrFormat - destination is null\n",
        [] { return StrFormat(nullptr, "%d", 1); });
    // Texts longer than 255 characters are cut to their first 255.
    row("DebugPrint(100 chars)", 0, kLong100, [] {
        DebugPrint("%s", kLong100.c_str());
        return 0;
    });
    row("DebugPrint(4096 chars)", 0, std::string(255, 'a'), [] {
        DebugPrint("%s", kLong4096.c_str());
        return 0;
    });
    row("DebugPrint(100000 chars)", 0, std::string(255, 'a'), [] {
        DebugPrint("%s", kLong100k.c_str());
        return 0;
    });
    row("StrFormat(100000 chars)", -1, "", [] {
        std::vector<char> out(512);
        return StrFormat(out.data(), "%s", kLong100k.c_str());
    });

    // Texts that land in 100-byte buffers are cut there.
    txt("TextWinSetText", 99, "StrCopy - string len greater than 100, chopped: " + kCut + "\n",
        [](const char* s) {
            int w = TextWinAdd(0, 0, "", 0);
            TextWinSetText(w, s);
            TextWinGetText(w, g_dest);
            return StrLength(g_dest);
        });

    // Files: no file call prints anything.
    h(kFiles, "FileRead", 0, "", [](int f) { return FileRead(f, g_dest, 10); });
    h(kFiles, "FileWrite", 0, "", [](int f) { return FileWrite(f, "abc", 3); });
    h(kFiles, "FileSeek", 0, "", [](int f) { return FileSeek(f, 0); });
    h(kFiles, "FileClose", 0, "", [](int f) { return FileClose(f); });
    row("FileOpen(null)", 0, "", [] { return FileOpen(nullptr); });
    row("FileOpenAsset(null)", 0, "", [] { return FileOpenAsset(nullptr); });
    row("FileCreate(null)", 0, "", [] { return FileCreate(nullptr); });
    row("FileDelete(null)", -1, "", [] { return FileDelete(nullptr); });
    txt("FileOpen", 0, "", [](const char* s) { return FileOpen(s); });
    txt("FileOpenAsset", 0, "", [](const char* s) { return FileOpenAsset(s); });
    row("FileLoad(null buffer)", 0, "FileLoad - buffer is null\n", [] { return FileLoad("x", nullptr, 5); });
    row("FileSave(null buffer)", 0, "FileSave - buffer is null\n", [] { return FileSave("x", nullptr, 5); });
    row("FileGetSize(null)", 0, "", [] { return FileGetSize(nullptr); });
    row("FileRead(null buffer)", 0, "", [] {
        int f = FileCreate("misuse.bin");
        int n = FileRead(f, nullptr, 5) + FileWrite(f, nullptr, 5) + FileSeek(f, -1);
        FileClose(f);
        return n;
    });

    // Timers and device services.
    h(kTimers, "TimerDelete", 0, "not a valid timer handle", [](int x) { return TimerDelete(x); });
    row("TimerAdd(null)", 0, "TimerAdd - no callback given\n", [] { return TimerAdd(nullptr, 1); });
    row("DeckShuffle(null)", 0, "DeckShuffle - values is null\n", [] {
        DeckShuffle(nullptr);
        return 0;
    });
    row("RandomGet(0)", 0, "", [] { return RandomGet(0); });
    row("AdBannerSetPosition(before add)", 0, "", [] { return AdBannerSetPosition(INT_MIN); });
    row("AdBannerSetVisible(before add)", 0, "", [] { return AdBannerSetVisible(INT_MAX); });
    row("AutoRotateInit(bad, null)", 0, "", [] { return AutoRotateInit(INT_MIN, nullptr); });
    row("UrlOpen(null)", 1, "", [] { return UrlOpen(nullptr); });
    row("UrlOpen(option)", 1, "UrlOpen - not opened, starts with '-': --help\n",
        [] { return UrlOpen("--help"); });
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
        for (size_t at; (at = expected.find("%A")) != std::string::npos;)
            expected.replace(at, 2, assets);
        std::string diag = TakeDiagnostics();
        // "%*" at the end: the line goes on with a text of the call's own (the
        // long name in a path), and only its start is fixed.
        if (expected.size() >= 2 && expected.compare(expected.size() - 2, 2, "%*") == 0) {
            expected.resize(expected.size() - 2);
            EXPECT_EQ(diag.substr(0, expected.size()), expected);
            EXPECT_LE(diag.size(), 255u) << "one diagnostic, cut at 255 characters";
        } else {
            EXPECT_EQ(diag, expected);
        }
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
    // Native fonts of sizes no face can have.
    for (int size : {INT_MAX, 100000, 0, -1, INT_MIN})
        TextWinAdd(10, 10, "Wide", FontNativeAdd("DejaVu Sans", "Bold", size, 0xFFFFFF));
    RunUntilFrame(2);
    TakeDiagnostics();
}

} // namespace
