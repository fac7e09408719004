// Misuse is never fatal: every call of the interface, given bad handles at
// and around the ends of its table, null pointers and very long texts, prints
// its one diagnostic line (or none) and returns its neutral result. One table
// drives it; a family adds its calls as one row each. Run in the sanitizer
// build, a row that reads or writes out of bounds or overflows fails there.
#include "core/limits.h"
#include "core/paths.h"
#include "corvella.h"
#include "platform/platform.h"
#include "runtime_fixture.h"
#include "services/http.h"
#include "sound/adpcm_file.h"
#include "sound/wav_reader.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
// A message box as the headless backend reports it.
const std::string kBox = "corvella: message box: ";

// Handles the bitmap and draw-surface rows share, and the point arrays of
// polygons (read again at every frame, so they live as long as the program).
int g_bitmap = 0, g_bitmapEmpty = 0, g_draw = 0;
const int kTriangle[] = {0, 0, 10, 0, 5, 8, -1};
const int kNoPoints[] = {-1};
const int kManyPoints[300] = {}; // 150 points without an end mark; only the first 100 count

// Bytes the log file grew by for one LogWrite (the test runs in the program
// folder, so log.txt lands there).
int64_t LogGrowth(const char* message) {
    auto size = [] {
        std::FILE* f = std::fopen("log.txt", "rb");
        if (!f) return int64_t{0};
        std::fseek(f, 0, SEEK_END);
        int64_t n = std::ftell(f);
        std::fclose(f);
        return n;
    };
    int64_t before = size();
    LogWrite(message);
    return size() - before;
}

// A table of handles: its size, and whether handle 0 is outside it (most
// families never hand 0 out; images, views, touch regions, buttons, fonts and
// texts keep an entry 0 that their calls accept; draw surfaces record into
// every entry of their table, 0 included).
struct Family {
    int size;
    bool zeroIsBad;
};
constexpr Family kImages{kMaxImages, false}, kViews{kMaxViews, false}, kTouches{kMaxTouches, false},
    kButtons{kMaxButtons, false}, kNativeFonts{kMaxNativeFonts, false}, kFonts{kMaxFonts, false},
    kTextWins{kMaxTextWins, true}, kTexts{kMaxTexts, false}, kEdits{kMaxEdits, true}, kFiles{kMaxFiles, true},
    kTimers{kMaxTimers, true}, kSounds{kMaxSounds, true}, kBitmaps{kMaxBitmaps, true},
    kDraws{kMaxDrawSurfaces, false};

// Handles at and around the ends of a table.
std::vector<int> BadHandles(const Family& family) {
    std::vector<int> h = {-1, family.size, family.size + 1, INT_MIN, INT_MAX};
    if (family.zeroIsBad) h.push_back(0);
    return h;
}

// Every connection a row asks for is counted and refused, so no row can
// reach the network. The one exception is a made-up server (a reserved name
// that no lookup answers) whose socket is no socket at all: it takes the
// request and gives one answer, so that a row can hold a body.
int g_connects = 0;
constexpr int kFakeSocket = 7;
const std::string kFakeAnswer = std::string("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\nHTTP://:1/a\0", 51);
bool g_answered = false;
const char* g_body = nullptr;
int RefuseConnect(const char* name, int) {
    if (std::strcmp(name, "answer.invalid") == 0) {
        g_answered = false;
        return kFakeSocket;
    }
    ++g_connects;
    return 0;
}
int FakeSend(int socket, const void*, int size) { return socket == kFakeSocket ? size : -1; }
int FakeReceive(int socket, void* data, int size) {
    if (socket != kFakeSocket || g_answered || size < static_cast<int>(kFakeAnswer.size())) return -1;
    g_answered = true;
    std::memcpy(data, kFakeAnswer.data(), kFakeAnswer.size());
    return static_cast<int>(kFakeAnswer.size());
}
void FakeClose(int) {}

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
    row("LcdSetStayOn(INT_MIN)", INT_MIN, "LCD will now stay on\n", [] { return LcdSetStayOn(INT_MIN); });
    row("AdBannerAdd(INT_MIN)", 1, "",
        [] { return AdBannerAdd(INT_MIN) + AdBannerSetPosition(INT_MAX) - 1; });
    // Without an orientation callback the switches give 0.
    row("LandscapeInit(no callback)", 0, "", [] { return LandscapeInit(); });
    row("OrientationSetPortrait(no callback)", 0, "", [] { return OrientationSetPortrait(); });
    row("OrientationSetLandscape(no callback)", 0, "", [] { return OrientationSetLandscape(); });
    row("PortraitInit(no callback)", 0, "", [] { return PortraitInit(); });
    // The log gets the time stamp (17 characters), a blank, the message and "*\n";
    // Windows writes it as a text file, whose lines end with "\r\n".
#ifdef _WIN32
    static constexpr int64_t kLogAround = 21;
#else
    static constexpr int64_t kLogAround = 20;
#endif
    row("LogWrite(null)", 1, "", [] { return LogGrowth(nullptr) == kLogAround; });
    txt("LogWrite", 1, "",
        [](const char* s) { return LogGrowth(s) == static_cast<int64_t>(std::strlen(s)) + kLogAround; });

    // Sounds: indexes outside the table play, stop and load nothing, without
    // a word; unloading one shows its message box. "quiet.snd" is a real
    // sound under Assets/.
    h(kSounds, "SoundPlay", 0, "", [](int s) { return SoundPlay(s); });
    h(kSounds, "SoundLoop", 0, "", [](int s) { return SoundLoop(s); });
    h(kSounds, "SoundStop", 0, "", [](int s) { return SoundStop(s); });
    h(kSounds, "SoundPlayChannel", 0, "", [](int s) { return SoundPlayChannel(s, 1, 90); });
    h(kSounds, "SoundLoad", 0, "", [](int s) { return SoundLoad(s, "quiet.snd"); });
    h(kSounds, "Mp3Play", 0, "sound does not exist", [](int s) { return Mp3Play(s); });
    h(kSounds, "Mp3Loop", 0, "sound does not exist", [](int s) { return Mp3Loop(s); });
    for (int s : BadHandles(kSounds))
        t.push_back({"SoundUnLoadMe(" + std::to_string(s) + ")", [s] { return SoundUnLoadMe(s); }, 0,
                     kBox + "SoundUnLoadMe Error: SoundUnLoadMe - out of range\n"});
    // An index inside the table that was never handed out.
    const int unused = kMaxSounds - 1;
    row("SoundPlay(not added)", 0, "", [=] { return SoundPlay(unused); });
    row("SoundStop(not added)", 0, "", [=] { return SoundStop(unused); });
    row("SoundLoad(not added)", 0, "SoundLoad - sound does not exist\n",
        [=] { return SoundLoad(unused, "quiet.snd"); });
    row("Mp3Play(not added)", 0, "Mp3Play - sound does not exist\n", [=] { return Mp3Play(unused); });
    row("SoundUnLoadMe(not added)", 0, kBox + "SoundUnLoadMe Error: SoundUnLoadMe - nothing to unload\n",
        [=] { return SoundUnLoadMe(unused); });
    row("SoundAdd(null)", 0, "AdpcmLoad - File not found: \n" + kBox + "SoundAdd Error: File not found: %A\n",
        [] { return SoundAdd(nullptr); });
    row("Mp3Add(null)", 0, kBox + "SoundAdd Error: File not found: %A\n", [] { return Mp3Add(nullptr); });
    txt("SoundAdd", 0, "SoundAdd - name too long\n", [](const char* s) { return SoundAdd(s); });
    txt("Mp3Add", 0, "Mp3Add - name too long\n", [](const char* s) { return Mp3Add(s); });
    row("SoundLoad(null)", 0,
        "AdpcmLoad - File not found: \n" + kBox + "SoundLoad Error: File not found: %A\n",
        [] { return SoundLoad(SoundAdd("quiet.snd"), nullptr); });
    txt("SoundLoad", 0, "SoundLoad - name too long\n",
        [](const char* s) { return SoundLoad(SoundAdd("quiet.snd"), s); });
    row("SoundLoad(after a failed load)", 1, "",
        [] { return SoundLoad(SoundAdd("quiet.snd"), "quiet.snd") == SoundAdd("quiet.snd"); });
    for (int c : {-1, 10, INT_MIN, INT_MAX})
        t.push_back({"SoundPlayChannel(channel " + std::to_string(c) + ")",
                     [c] { return SoundPlayChannel(SoundAdd("quiet.snd"), c, 90); }, 0, ""});
    row("SoundPlayChannel(volume INT_MIN)", 0, "",
        [] { return SoundPlayChannel(SoundAdd("quiet.snd"), 0, INT_MIN); });
    row("SoundPlayChannel(volume INT_MAX)", 9, "",
        [] { return SoundPlayChannel(SoundAdd("quiet.snd"), 9, INT_MAX); });
    row("SoundUnLoadMe(twice)", 0, kBox + "SoundUnLoadMe Error: SoundUnLoadMe - nothing to unload\n",
        [] { return SoundUnLoadMe(SoundAdd("quiet.snd")) + SoundUnLoadMe(SoundAdd("quiet.snd")); });
    // A sound without samples starts nothing; the channel it is given is
    // freed by the next frame.
    row("SoundPlay(unloaded)", 1, "", [] { return SoundPlay(SoundAdd("quiet.snd")) > 0; });
    row("Mp3Play(unloaded)", 0, "Mp3Play - sound has no samples\n",
        [] { return Mp3Play(SoundAdd("quiet.snd")); });
    row("Mp3Loop(unloaded)", 0, "Mp3Loop - sound has no samples\n",
        [] { return Mp3Loop(SoundAdd("quiet.snd")); });
    // Samples the stream plays in place are taken from it before they go.
    row("SoundUnLoadMe(streaming)", 1, "", [] {
        int s = SoundAdd("quiet.snd");
        int n = SoundLoad(s, "quiet.snd") == s;
        n += Mp3Loop(s);
        n += SoundUnLoadMe(s);
        n += SoundLoad(s, "quiet.snd") == s;
        n += Mp3Play(s);
        n += Mp3Stop() + Mp3Stop();
        return n == 4;
    });
    // A channel plays its own copy and the stream is stopped first: the
    // samples can go while they play (the frames after the table play on).
    row("SoundUnLoadMe(playing)", 1, "", [] {
        int s = SoundAdd("quiet.snd");
        return SoundLoop(s) > 0 && SoundUnLoadMe(s) == 0 && SoundLoad(s, "quiet.snd") == s;
    });
    row("SoundLoad(streaming)", 1, "", [] {
        int s = SoundAdd("quiet.snd");
        return Mp3Loop(s) == 1 && SoundLoad(s, "quiet.snd") == s && SoundPlayChannel(s, 0, 45) == 0;
    });
    // A sound of no samples is registered and plays nothing.
    row("SoundAdd(no samples)", 1, "", [] {
        int s = SoundAdd("empty.snd");
        return s > 0 && SoundLoop(s) > 0 && Mp3Loop(s) == 1 && Mp3Play(s) == 1;
    });
    // The loaders behind them: the WAV reader and the .snd reader and writer.
    row("SoundLoad(WAV, null)", 0, "", [] { return Ptr(corvella::SoundLoad(nullptr)); });
    txt("SoundLoad(WAV)", 0, "", [](const char* s) { return Ptr(corvella::SoundLoad(s)); });
    row("SoundLoadBytes(null)", 0, kBox + "Error: SoundLoad - not a wave file\n",
        [] { return Ptr(SoundLoadBytes(nullptr, 0)); });
    row("AdpcmLoad(null)", 0, "AdpcmLoad - File not found: \n", [] { return Ptr(AdpcmLoad(nullptr)); });
    txt("AdpcmLoad", 0, "AdpcmLoad - File not found: " + kCut + "%*",
        [](const char* s) { return Ptr(AdpcmLoad(s)); });
    row("AdpcmLoadBytes(null)", 0, "AdpcmLoad - File not found - too short: x\n",
        [] { return Ptr(AdpcmLoadBytes(nullptr, 0, "x")); });
    row("AdpcmSave(null)", 0, "", [] { return AdpcmSave(nullptr, nullptr); });
    // Names of 5 to 340 characters are written; others are refused.
    txt("AdpcmSave", 1, "", [](const char* s) {
        SoundRecord* record = AdpcmLoad("quiet.snd");
        int saved = AdpcmSave(s, record) + AdpcmSave(s, nullptr);
        SoundRecordFree(record);
        return saved == (std::strlen(s) <= 340 ? 1 : 0);
    });
    // A file that is not MP3 decodes to no samples and is registered; one of
    // no bytes is not found.
    row("Mp3Add(not an MP3)", 1, "", [] {
        int s = Mp3Add("quiet.snd.mp3");
        return s > 0 && Mp3Loop(s) == 1 && SoundPlay(s) > 0;
    });
    row("Mp3Add(no bytes)", 0, kBox + "SoundAdd Error: File not found: %Aempty.mp3\n",
        [] { return Mp3Add("empty.mp3"); });
    // A full table takes no more sounds and says nothing; the last index is
    // then a sound like any other.
    row("SoundAdd(table full)", 1, "", [] {
        const std::string bytes = std::string("\x01\0\0\0\x01\0\0\0\0", 9);
        for (int i = 0; i < kMaxSounds; ++i) {
            const std::string name = "many" + std::to_string(i) + ".snd";
            std::FILE* f = std::fopen((std::string(AssetsFolder()) + name).c_str(), "wb");
            if (!f) return false;
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            SoundAdd(name.c_str());
        }
        const int last = kMaxSounds - 1;
        // The counter is looked at before the names: a full table answers 0
        // even for a name it holds.
        return SoundAdd("quiet.snd") == 0 && SoundAdd("many0.snd.x") == 0 && Mp3Add("many1.snd.y") == 0 &&
               SoundLoad(last, "quiet.snd") == last && SoundPlay(last) > 0 && Mp3Play(last) == 1 &&
               SoundUnLoadMe(last) == 0 && SoundPlayChannel(last, 9, 0) == 9 && SoundStop(last) == 1;
    });

    // Network: a URL that cannot be sent is refused before any connection.
    const std::string kPrefixText = "NetSend error - url must begin with http://";
    row("NetSend(null)", 0, kPrefixText, [] { return NetSend(nullptr, nullptr); });
    row("NetSend(100 chars)", 0, kPrefixText, [] { return NetSend(kLong100.c_str(), nullptr); });
    row("NetSend(4096 chars)", 0, kPrefixText, [] { return NetSend(kLong4096.c_str(), nullptr); });
    row("NetSend(100000 chars)", 0, "NetSend error - url must be 32000 bytes or less",
        [] { return NetSend(kLong100k.c_str(), nullptr); });
    row("NetSend(32001 chars)", 0, "NetSend error - url must be 32000 bytes or less", [] {
        std::string url = "http://127.0.0.1:1/" + std::string(32001 - 19, 'a');
        return NetSend(url.c_str(), nullptr);
    });
    row("NetSend(capital H only)", 0, kPrefixText, [] { return NetSend("Http://127.0.0.1/", nullptr); });
    row("NetSend(host of 4096 chars)", 0, "NetSend error - host must be 131 bytes or less", [] {
        std::string url = "http://" + kLong4096;
        return NetSend(url.c_str(), nullptr);
    });
    // Hosts the client cannot use are refused with a line; names that cannot
    // be looked up leave the request under way, unanswered.
    row("NetSend(no host)", 0, "NetSend - url has no host name\n",
        [] { return NetSend("HTTP://", nullptr); });
    row("NetSend(port 65536)", 0, "NetSend - port must be a number from 1 to 65535\n",
        [] { return NetSend("http://127.0.0.1:65536/", nullptr); });
    row("NetSend(port not a number)", 0, "NetSend - port must be a number from 1 to 65535\n",
        [] { return NetSend("http://127.0.0.1:8o/x", nullptr); });
    row("NetSend(host with a blank)", 0, "", [] { return NetSend("http://127.0.0.1 /x", nullptr); });
    // The longest request: 32000 bytes whose path is sent three bytes for one
    // (behind a one-byte host that is never looked up).
    row("NetSend(32000 chars, every byte escaped)", 0, "", [] {
        std::string url = "http:// /" + std::string(32000 - 9, '\xFF');
        return NetSend(url.c_str(), nullptr);
    });
    // The body of an answer lives until the next NetSend, and may hold the
    // next URL: NetSend reads it before it lets the body go.
    row("NetSend(url inside the last answer)", 1, "NetSend - url has no host name\n", [] {
        g_body = nullptr;
        NetSend("http://answer.invalid/", [](int, const char* body, int length) {
            g_body = length == 12 ? body : nullptr;
            return 0;
        });
        HttpNetEvent(kFakeSocket, kNetEventConnect);
        HttpNetEvent(kFakeSocket, kNetEventRead);
        return g_body != nullptr && NetSend(g_body, nullptr) == 0;
    });

    // Bitmaps: a bad handle is refused with the call's line; a pixel outside
    // the bitmap is never written.
    h(kBitmaps, "BitmapGetBits", 0, "not a valid bitmap handle", [](int b) { return Ptr(BitmapGetBits(b)); });
    h(kBitmaps, "BitmapUpdate", 0, "not a valid bitmap handle", [](int b) { return BitmapUpdate(b); });
    h(kBitmaps, "BitmapSetxy", 0, "not a valid bitmap handle", [](int b) { return BitmapSetxy(b, 1, 1); });
    h(kBitmaps, "BitmapSetVisible", 0, "not a valid bitmap handle",
      [](int b) { return BitmapSetVisible(b, 0); });
    h(kBitmaps, "BitmapSetImage", 0, "not a valid bitmap handle", [](int b) { return BitmapSetImage(b, 0); });
    h(kBitmaps, "BitmapSetPixel", 0, "not a valid bitmap handle",
      [](int b) { return BitmapSetPixel(b, 0, 0, -1); });
    h(kBitmaps, "BitmapSetPixelRGBA", 0, "not a valid bitmap handle",
      [](int b) { return BitmapSetPixelRGBA(b, 0, 0, 255, 255, 255, 255); });
    row("BitmapUpdate(before any BitmapAdd)", 0, "BitmapUpdate - not a valid bitmap handle\n",
        [] { return BitmapUpdate(1); });
    // Sizes no buffer can have: the bitmap and its view exist, and keep and
    // draw nothing.
    row("BitmapAdd(negative size)", 1, "Bitmap.Init - size must not be negative\n", [] {
        g_bitmapEmpty = BitmapAdd(INT_MAX, INT_MIN, INT_MIN, -1);
        return g_bitmapEmpty > 0;
    });
    row("BitmapAdd(INT_MAX x INT_MAX)", 1, "Bitmap.Init - malloc failed\n",
        [] { return BitmapAdd(INT_MIN, INT_MAX, INT_MAX, INT_MAX) > 0; });
    row("BitmapGetBits(no buffers)", 0, "", [] { return Ptr(BitmapGetBits(g_bitmapEmpty)); });
    row("BitmapUpdate(no buffers)", 1, "", [] { return BitmapUpdate(g_bitmapEmpty); });
    row("BitmapSetImage(no buffers)", 0, "BitmapSetImage - image won't fit in bitmap\n",
        [] { return BitmapSetImage(g_bitmapEmpty, 0); });
    row("BitmapSetPixel(no buffers)", 0, "BitmapSetPixel - bitmap has no pixels\n",
        [] { return BitmapSetPixel(g_bitmapEmpty, 0, 0, -1); });
    row("BitmapAdd(0 x 0)", 1, "", [] {
        int b = BitmapAdd(0, 0, 0, 0);
        return b > 0 && BitmapUpdate(b) == 1;
    });
    row("BitmapAdd(4 x 3)", 1, "", [] {
        g_bitmap = BitmapAdd(-2, -1, 4, 3);
        return g_bitmap > 0 && BitmapGetBits(g_bitmap) != nullptr;
    });
    for (auto [x, y] :
         {std::pair{-1, 0}, {0, -1}, {12, 0}, {0, 3}, {3, INT_MAX}, {INT_MAX, 2}, {INT_MIN, INT_MIN}}) {
        const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        t.push_back({"BitmapSetPixel" + at, [x, y] { return BitmapSetPixel(g_bitmap, x, y, -1); }, 0,
                     "BitmapSetPixel - pixel outside the bitmap\n"});
        t.push_back({"BitmapSetPixelRGBA" + at,
                     [x, y] { return BitmapSetPixelRGBA(g_bitmap, x, y, 255, 255, 255, 255); }, 0,
                     "BitmapSetPixelRGBA - pixel outside the bitmap\n"});
    }
    // Colour values beyond a byte keep the low byte of the premultiplied value.
    row("BitmapSetPixelRGBA(extreme colours)", 0, "",
        [] { return BitmapSetPixelRGBA(g_bitmap, 3, 2, INT_MAX, INT_MIN, -1, INT_MIN); });
    row("BitmapSetImage(bad image)", 0,
        "ImageGetWidth - image does not exist\nImageGetHeight - image does not exist\n",
        [] { return BitmapSetImage(g_bitmap, INT_MIN); });
    row("BitmapSetImage(too large)", 0, "BitmapSetImage - image won't fit in bitmap\n",
        [] { return BitmapSetImage(g_bitmap, 0); });
    row("BitmapSetxy(extremes)", 0, "", [] { return BitmapSetxy(g_bitmap, INT_MIN, INT_MAX); });
    row("BitmapAdd(table full)", 0, "BitmapAdd - Maximum number of bitmaps exceeded\n", [] {
        int b;
        while ((b = BitmapAdd(INT_MAX - 1, INT_MAX - 1, 3, 3)) != 0) {
        }
        return b;
    });
    // A view of a bitmap that does not exist draws nothing.
    row("ViewAddBitmapWin(INT_MIN)", 1, "", [] { return ViewAddBitmapWin(INT_MIN) > 0; });
    row("ViewAddBitmapWin(INT_MAX)", 1, "", [] { return ViewAddBitmapWin(INT_MAX) > 0; });

    // Draw surfaces: recording takes every entry of the table, handed out or
    // not; these lines have no line end.
    auto d = [&](const char* call, const std::string& diagnostic, std::function<int64_t(int)> make) {
        for (int handle : BadHandles(kDraws))
            t.push_back({std::string(call) + "(" + std::to_string(handle) + ")",
                         [make, handle] { return make(handle); }, 0, diagnostic});
    };
    auto dd = [&](const char* call, std::function<int64_t(int)> make) {
        d(call, std::string(call) + " - draw handle does not exist", make);
    };
    dd("DrawClear", [](int h) { return DrawClear(h); });
    dd("DrawSetPenWidth", [](int h) { return DrawSetPenWidth(h, 3); });
    dd("DrawSetColor", [](int h) { return DrawSetColor(h, 0xFF0000); });
    dd("DrawSetFillColor", [](int h) { return DrawSetFillColor(h, 0xFF); });
    dd("DrawMoveTo", [](int h) { return DrawMoveTo(h, 1, 1); });
    dd("DrawLineTo", [](int h) { return DrawLineTo(h, 1, 1); });
    dd("DrawCurveTo", [](int h) { return DrawCurveTo(h, 1, 1); });
    dd("DrawFill", [](int h) { return DrawFill(h); });
    dd("DrawSquare", [](int h) { return DrawSquare(h, 0, 0, 5, 5); });
    dd("DrawSquareFill", [](int h) { return DrawSquareFill(h, 0, 0, 5, 5); });
    dd("DrawCircle", [](int h) { return DrawCircle(h, 0, 0, 5, 5); });
    dd("DrawCircleFill", [](int h) { return DrawCircleFill(h, 0, 0, 5, 5); });
    dd("DrawArc", [](int h) { return DrawArc(h, 5, 5, 5, 0, 90); });
    dd("DrawPoly", [](int h) { return DrawPoly(h, kTriangle); });
    dd("DrawPolyFill", [](int h) { return DrawPolyFill(h, kTriangle); });
    // A line is a move and a line, each refused on its own.
    d("DrawLine", "DrawMoveTo - draw handle does not existDrawLineTo - draw handle does not exist",
      [](int h) { return DrawLine(h, 0, 0, 5, 5); });
    d("DrawSetVisible", "DrawSetVisible - Draw surface does not exist",
      [](int h) { return DrawSetVisible(h, 1); });
    d("DrawSetxy", "DrawSetxy - Draw surface does not exist", [](int h) { return DrawSetxy(h, 1, 1); });
    row("DrawSetVisible(not added)", 0, "DrawSetVisible - Draw surface does not exist",
        [] { return DrawSetVisible(kMaxDrawSurfaces - 1, 1); });
    row("DrawSetxy(not added)", 0, "DrawSetxy - Draw surface does not exist",
        [] { return DrawSetxy(kMaxDrawSurfaces - 1, 1, 1); });
    row("DrawClear(not added)", kMaxDrawSurfaces - 1, "", [] { return DrawClear(kMaxDrawSurfaces - 1); });
    row("DrawWinAdd", 1, "", [] {
        g_draw = DrawWinAdd(-5, -5, 40, 30);
        return g_draw > 0;
    });
    // The points are read at every frame; a null array draws nothing.
    row("DrawPoly(null points)", 1, "", [] { return DrawPoly(g_draw, nullptr) == g_draw; });
    row("DrawPolyFill(null points)", 1, "", [] { return DrawPolyFill(g_draw, nullptr) == g_draw; });
    row("DrawPoly(end mark first)", 1, "", [] { return DrawPoly(g_draw, kNoPoints) == g_draw; });
    row("DrawPolyFill(no end mark)", 1, "", [] { return DrawPolyFill(g_draw, kManyPoints) == g_draw; });
    // Pen widths keep their low byte as a signed value.
    row("DrawSetPenWidth(extremes)", 4, "", [] {
        int n = 0;
        for (int w : {INT_MIN, -1, 127, INT_MAX})
            n += DrawSetPenWidth(g_draw, w) == g_draw && DrawCircle(g_draw, -3, -3, 50, 40) == g_draw;
        return n;
    });
    // Coordinates keep their low 16 bits.
    row("Draw shapes at extreme coordinates", 7, "", [] {
        int n = DrawLine(g_draw, INT_MIN, INT_MAX, INT_MAX, INT_MIN) == g_draw;
        n += DrawSquare(g_draw, INT_MIN, INT_MIN, INT_MAX, INT_MAX) == g_draw;
        n += DrawSquareFill(g_draw, -32768, -32768, 32767, 32767) == g_draw;
        n += DrawCircleFill(g_draw, 32767, 32767, -32768, -32768) == g_draw;
        n += DrawArc(g_draw, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX) == g_draw;
        n += DrawArc(g_draw, 10, 10, -32768, 32767, -32768) == g_draw;
        n += DrawSetxy(g_draw, INT_MAX, INT_MIN) == g_draw && DrawSetxy(g_draw, -5, -5) == g_draw;
        return n;
    });
    // A full list drops every part that does not fit, each with the line.
    row("DrawLineTo(list full)", 1, "Draw error 42 - drawing too complexDraw error 42 - drawing too complex",
        [] {
            int h = DrawWinAdd(0, 0, 100, 100);
            for (int i = 0; i < 9998; ++i)
                DrawFill(h);
            return DrawLineTo(h, 10, 10) == h;
        });
    row("DrawAdd(table full)", 0, "DrawAdd - too many Draw surfaces", [] {
        int h;
        while ((h = DrawAdd(0, 0, 1, 1)) != 0) {
        }
        return h;
    });
    row("ViewAddDrawWin(INT_MIN)", 1, "", [] { return ViewAddDrawWin(INT_MIN) > 0; });
    row("ViewAddDrawWin(-1)", 1, "", [] { return ViewAddDrawWin(-1) > 0; });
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
        SystemSelect(nullptr);
    }
    // Starts the runtime on a copy of the system's services whose connections are refused.
    void StartOffline() {
        Start();
        backend_ = *System();
        backend_.net_connect = RefuseConnect;
        backend_.net_send = FakeSend;
        backend_.net_receive = FakeReceive;
        backend_.net_close = FakeClose;
        SystemSelect(&backend_);
        g_connects = 0;
    }
    std::unique_ptr<char[]> dest_;
    SystemServices backend_{};
};

TEST_F(MisuseTest, EveryCallRefusesBadArgumentsWithItsDiagnostic) {
    // An .snd file of 64 silent samples.
    WriteFile("Assets/quiet.snd", std::string("\x01\0\0\0\x20\0\0\0", 8) + std::string(32, '\0'));
    WriteFile("Assets/empty.snd", std::string("\x01\0\0\0\0\0\0\0", 8));
    WriteFile("Assets/quiet.snd.mp3", std::string(2000, '\xFF'));
    WriteFile("Assets/empty.mp3", "");
    StartOffline();
    // LogWrite writes to the current folder.
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(programDir().c_str()), 0);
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
    EXPECT_EQ(g_connects, 0) << "a refused URL never connects";
    // What the rows made is drawn and played: bitmaps without buffers, lists
    // with extreme shapes, views of objects that do not exist.
    RunUntilFrame(3);
    TakeDiagnostics();
    EXPECT_EQ(chdir(old), 0);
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
    // Bitmaps over the edges of the screen buffer and far beyond it, drawn
    // from their display buffers.
    for (auto [x, y] : {std::pair{-3, -2},
                        {477, 478},
                        {-5, 470},
                        {INT_MAX, INT_MAX},
                        {INT_MIN, INT_MIN},
                        {INT_MAX - 2, INT_MIN + 2}}) {
        int b = BitmapAdd(x, y, 8, 5);
        ASSERT_GT(b, 0);
        BitmapSetPixelRGBA(b, 7, 4, 255, 0, 0, 255);
        EXPECT_EQ(BitmapUpdate(b), 1);
    }
    // Draw surfaces whose rectangles reach past the ends of the range, each
    // with shapes that do the same.
    for (auto [x, y, w, hgt] : {std::array{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                                {INT_MIN, INT_MAX, INT_MAX, INT_MIN},
                                {-100, -100, INT_MAX, INT_MAX}}) {
        int h = DrawWinAdd(x, y, w, hgt);
        ASSERT_GT(h, 0);
        DrawSetPenWidth(h, 127);
        DrawLine(h, -32768, -32768, 32767, 32767);
        DrawCircle(h, -32768, 32767, 32767, -32768);
        DrawArc(h, 0, 0, 32767, -32768, 32767);
        DrawSetPenWidth(h, -128);
        DrawSquareFill(h, 32767, 32767, -32768, -32768);
        DrawPolyFill(h, kTriangle);
    }
    RunUntilFrame(2);
    TakeDiagnostics();
}

} // namespace
