// The text table. A bitmap text gets its character views once, from TextAdd,
// in reading order; later calls only move them, change their glyphs and show
// or hide them, so a text never has more positions than it was created with.
#include "texts.h"

#include "bitmap_fonts.h"
#include "core/limits.h"
#include "core/saturate.h"
#include "corvella.h"

#include <cstring>

namespace corvella {
namespace {

struct TextSlot {
    int textWin;            // text window of a native text; 0 for a bitmap text
    int x, y;               // top-left corner of the first character (bitmap texts)
    int allocated;          // character views made by TextAdd, at most 100
    int font;               // font handle given to TextAdd
    char chars[kStrSize];   // the current characters
    int charView[kStrSize]; // one view per allocated position
};

TextSlot g_texts[kMaxTexts];
int g_count = 1;

// Handle 0 is below the counter from the start: it acts as a bitmap text
// without positions. Negative handles lie outside the table.
bool Exists(int t) { return t >= 0 && t < g_count; }

// Lays the first `length` characters out from the text's position, each
// glyph's top edge on y, then shows the space glyph on every remaining
// position, so that a shorter text leaves blanks rather than old letters.
void LayOut(TextSlot& s, int length) {
    // The pen runs in 64 bits; a position beyond the int range stops at its end.
    int64_t pen = s.x;
    for (int i = 0; i < s.allocated; ++i) {
        unsigned char code = i < length ? static_cast<unsigned char>(s.chars[i]) : ' ';
        int glyph = FontGlyphImage(s.font, code);
        ViewSetxy(s.charView[i], SaturatedInt(pen), s.y);
        ViewSetImage(s.charView[i], glyph);
        pen += ImageGetWidth(glyph);
    }
}

} // namespace

int TextCharView(int text, int position) {
    if (!Exists(text) || position < 0 || position >= g_texts[text].allocated) return 0;
    return g_texts[text].charView[position];
}

int TextAllocated(int text) { return Exists(text) ? g_texts[text].allocated : 0; }

int TextWinOfNativeText(int text) { return Exists(text) ? g_texts[text].textWin : 0; }

void TextsReset() {
    // Entries from the count on have not been written since the last reset
    // (texts are only ever added at the count), so a program's start, which
    // finds them all zero, touches none of the table's pages.
    std::memset(g_texts, 0, sizeof(TextSlot) * static_cast<size_t>(g_count));
    g_count = 1;
}

} // namespace corvella

using namespace corvella;

int TextAdd(int x, int y, const char* text, int font) {
    if (!text) text = "";
    // Fonts outside the font table have no slot to read.
    if (!FontInTable(font)) {
        DebugPrint("TextAdd - font does not exist\n");
        return 0;
    }
    if (int native = FontNativeIndex(font)) {
        if (g_count >= kMaxTexts) {
            DebugPrint("TextAdd - Maximum number of Text exceeded\n");
            return 0;
        }
        int t = g_count++;
        g_texts[t].textWin = TextWinAdd(x, y, text, native);
        return t;
    }
    if (g_count >= kMaxTexts) {
        DebugPrint("TextAdd - Maximum number of texts exceeded\n");
        return 0;
    }
    TextSlot& s = g_texts[g_count];
    s.x = x;
    s.y = y;
    s.font = font;
    s.allocated = StrLength(text);
    StrCopy(s.chars, text);
    int64_t pen = x;
    for (int i = 0; i < s.allocated; ++i) {
        int glyph = FontGlyphImage(font, static_cast<unsigned char>(s.chars[i]));
        s.charView[i] = ViewAdd(glyph, SaturatedInt(pen), y);
        pen += ImageGetWidth(glyph);
    }
    return g_count++;
}

int TextSetText(int text, const char* chars) {
    if (!chars) chars = "";
    if (!Exists(text)) {
        DebugPrint("TextSetText - text does not exist\n");
        return 0;
    }
    TextSlot& s = g_texts[text];
    if (s.textWin) return TextWinSetText(s.textWin, chars);
    int length = StrLength(chars);
    if (length > s.allocated) {
        DebugPrint("TextSetText - text is longer than TextAdd allocated: %s\n", chars);
        return 0;
    }
    StrCopy(s.chars, chars);
    LayOut(s, length);
    return 1;
}

int TextSetTextKern(int text, const char* chars, int kern) {
    if (!chars) chars = "";
    if (text >= kMaxTexts) {
        DebugPrint("TextSetTextKern - Maximum number of texts exceeded\n");
        return 0;
    }
    // One message covers a missing text and a text longer than its positions.
    bool exists = Exists(text);
    int length = exists ? StrLength(chars) : 0;
    if (!exists || length > g_texts[text].allocated) {
        DebugPrint("TextSetTextKern - text does not exist: %s\n", chars);
        return 0;
    }
    TextSlot& s = g_texts[text];
    StrCopy(s.chars, chars);
    // The spacing follows every character, the last one included; the
    // positions beyond the text keep their places and show blanks.
    int64_t pen = s.x;
    for (int i = 0; i < s.allocated; ++i) {
        if (i < length) {
            int glyph = FontGlyphImage(s.font, static_cast<unsigned char>(s.chars[i]));
            ViewSetxy(s.charView[i], SaturatedInt(pen), s.y);
            ViewSetImage(s.charView[i], glyph);
            pen += static_cast<int64_t>(ImageGetWidth(glyph)) + kern;
        } else {
            ViewSetImage(s.charView[i], FontGlyphImage(s.font, ' '));
        }
    }
    return 1;
}

int TextGetText(int text, char* dest) {
    if (!Exists(text)) {
        DebugPrint("TextGetText - text does not exist\n");
        return 0;
    }
    const TextSlot& s = g_texts[text];
    if (s.textWin) return TextWinGetText(s.textWin, dest);
    if (dest) StrCopy(dest, s.chars);
    return 0;
}

int TextSetVisible(int text, int visible) {
    if (!Exists(text)) {
        DebugPrint("TextSetVisible - text does not exist\n");
        return 0;
    }
    const TextSlot& s = g_texts[text];
    if (s.textWin) return TextWinSetVisible(s.textWin, visible);
    for (int i = 0; i < s.allocated; ++i)
        ViewSetVisible(s.charView[i], visible);
    return 1;
}

int TextSetxy(int text, int x, int y) {
    if (!Exists(text)) {
        DebugPrint("TextSetxy - text does not exist\n");
        return 0;
    }
    TextSlot& s = g_texts[text];
    if (s.textWin) return TextWinSetxy(s.textWin, x, y);
    s.x = x;
    s.y = y;
    LayOut(s, StrLength(s.chars));
    return 1;
}

int TextSetColor(int text, int colour) {
    if (!Exists(text)) {
        DebugPrint("TextSetColor - text does not exist\n");
        return 0;
    }
    const TextSlot& s = g_texts[text];
    if (s.textWin) return TextWinSetColor(s.textWin, colour);
    DebugPrint("TextSetColor - only supported for native fonts, not bitmapped font folders\n");
    return 0;
}

int TextGetx(int text) {
    if (!Exists(text)) {
        DebugPrint("TextGetx - text does not exist\n");
        return 0;
    }
    const TextSlot& s = g_texts[text];
    return s.textWin ? TextWinGetx(s.textWin) : s.x;
}

int TextGety(int text) {
    if (!Exists(text)) {
        DebugPrint("TextGety - text does not exist\n");
        return 0;
    }
    const TextSlot& s = g_texts[text];
    return s.textWin ? TextWinGety(s.textWin) : s.y;
}
