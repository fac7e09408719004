// The text window table. A text window owns no pixels: its view stands in
// the view table, and when the composition reaches that view the text is
// drawn from its string straight into the screen buffer.
#include "text_windows.h"

#include "core/damage.h"
#include "core/diag.h"
#include "core/geometry.h"
#include "core/limits.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/views.h"
#include "glyph_cache.h"
#include "native_fonts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvella {
namespace {

struct TextWindow {
    int x, y;            // top-left corner of the first character cell
    int font;            // native font index
    int colour;          // 0xRRGGBB, taken from the font at creation
    int view;            // the view made by ViewAddTextWin
    char text[kStrSize]; // at most 99 characters and the terminator
};

TextWindow g_wins[kMaxTextWins];
int g_count = 1;

// The font the screen buffer's drawing context holds: the one selected by the
// last text drawn. A text whose own font is missing is drawn in it.
FontFace* g_contextFont = nullptr;

bool Valid(int t) { return t >= 1 && t < g_count; }

// Every call that takes a handle checks it first (core/diag.h).
bool Exists(const char* call, int t) { return DiagHandleValid(Valid(t), call, "text obj does not exist"); }

} // namespace

int TextWinView(int textWin) { return Valid(textWin) ? g_wins[textWin].view : 0; }

// Draws one text window into the screen buffer; the views call it during
// composition.
void TextWinDraw(int textWin);

namespace {

// The cell of the text as its own font draws it (the font of a window whose
// font is missing changes with what was drawn before; the default stands in).
ViewBounds TextWinBounds(int textWin) {
    const TextWindow& w = g_wins[textWin];
    FontFace* font = NativeFontObject(w.font);
    if (!font) font = NativeFontObject(0) ? NativeFontObject(0) : MeasuringFont();
    if (!font) return ViewBounds{w.x, w.y, 0, 0, true};
    return ViewBounds{w.x, w.y, FontFaceMeasure(font, w.text), FontFaceAscent(font) + FontFaceDescent(font),
                      true};
}

// A window's picture hangs on its text, colour, position and font; one whose
// font is missing draws with whatever font was drawn before, which it cannot
// tell.
bool TextWinStamp(int textWin, uint64_t* stamp) {
    const TextWindow& w = g_wins[textWin];
    FontFace* font = NativeFontObject(w.font);
    if (!font) return false;
    uint64_t h = 1469598103934665603ull;
    auto fold = [&h](uint64_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (const char* c = w.text; *c; ++c)
        fold(static_cast<unsigned char>(*c));
    for (int64_t v : {int64_t{w.x}, int64_t{w.y}, int64_t{w.colour}, int64_t{w.font},
                      static_cast<int64_t>(reinterpret_cast<intptr_t>(font))})
        for (int i = 0; i < 8; ++i)
            fold(static_cast<uint64_t>(v >> (8 * i)) & 0xff);
    *stamp = h;
    return true;
}

} // namespace

void TextWindowsReset() {
    // Text windows are only ever added at the count, so entries from it on
    // are still zero and a program's start touches none of their pages.
    std::memset(g_wins, 0, sizeof(TextWindow) * static_cast<size_t>(g_count));
    g_count = 1;
    g_contextFont = nullptr;
    ViewKindRegister(ViewKind::TextWin, TextWinDraw, kMaxTextWins);
    ViewKindRegisterBounds(ViewKind::TextWin, TextWinBounds);
    ViewKindRegisterStamp(ViewKind::TextWin, TextWinStamp);
}

void TextWinDraw(int textWin) {
    if (!Valid(textWin)) return;
    TextWindow& w = g_wins[textWin];
    if (FontFace* font = FontNativeGetFont(w.font)) g_contextFont = font;
    // Until a text has selected a font, the context holds the default font.
    if (!g_contextFont) g_contextFont = NativeFontObject(0) ? NativeFontObject(0) : MeasuringFont();
    OffscreenBuffer& screen = ScreenBuffer();
    const DeviceGeometry& d = Geometry();
    int left = 0, top = 0;
    int right = d.screenWidth < screen.side ? d.screenWidth : screen.side;
    int bottom = d.screenHeight < screen.side ? d.screenHeight : screen.side;
    // While the composition redraws part of the screen, the text is drawn
    // into that part alone, as a target of its own.
    DamageRect part;
    if (ComposeClip(&part)) {
        left = std::max(left, part.left);
        top = std::max(top, part.top);
        right = std::min(right, part.right);
        bottom = std::min(bottom, part.bottom);
    }
    if (left >= right || top >= bottom || !screen.bits) return;
    TextTarget target;
    target.bits =
        screen.bits + static_cast<size_t>(top) * screen.stride + static_cast<size_t>(left) * kPixelBytes;
    target.stride = screen.stride;
    target.width = right - left;
    target.height = bottom - top;
    FontFaceDraw(g_contextFont, w.text, AddSaturated(w.x, -left), AddSaturated(w.y, -top),
                 static_cast<uint32_t>(w.colour) & 0xffffff, target);
}

} // namespace corvella

using namespace corvella;

int TextWinAdd(int x, int y, const char* text, int font) {
    if (g_count >= kMaxTextWins) {
        DebugPrint("TextWinAdd - Maximum number of texts exceeded\n");
        return 0;
    }
    int t = g_count++;
    TextWindow& w = g_wins[t];
    w.view = ViewAddTextWin(t);
    w.x = x;
    w.y = y;
    w.font = font;
    w.colour = FontNativeGetColor(font);
    StrCopy(w.text, text ? text : "");
    return t;
}

int TextWinSetText(int textWin, const char* text) {
    if (!Exists("TextWinSetText", textWin)) return 0;
    StrCopy(g_wins[textWin].text, text ? text : "");
    return 0;
}

int TextWinGetText(int textWin, char* dest) {
    if (!Exists("TextWinGetText", textWin)) return 0;
    if (dest) StrCopy(dest, g_wins[textWin].text);
    return 0;
}

int TextWinSetxy(int textWin, int x, int y) {
    if (!Exists("TextWinSetxy", textWin)) return 0;
    g_wins[textWin].x = x;
    g_wins[textWin].y = y;
    return 0;
}

int TextWinGetx(int textWin) {
    if (!Exists("TextWinGetx", textWin)) return 0;
    return g_wins[textWin].x;
}

int TextWinGety(int textWin) {
    if (!Exists("TextWinGety", textWin)) return 0;
    return g_wins[textWin].y;
}

int TextWinSetVisible(int textWin, int visible) {
    if (!Exists("TextWinSetVisible", textWin)) return 0;
    ViewSetVisible(g_wins[textWin].view, visible);
    return 0;
}

int TextWinSetColor(int textWin, int colour) {
    if (!Exists("TextWinSetColor", textWin)) return 0;
    g_wins[textWin].colour = colour;
    return 0;
}
