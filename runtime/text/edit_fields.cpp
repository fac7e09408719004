// The edit field table and the focus. While a field holds the focus its text
// ends with the caret "|"; exactly one field, the focused one, carries a
// caret, so every step that adds or removes the caret can rely on it.
#include "edit_fields.h"

#include "core/diag.h"
#include "core/limits.h"
#include "core/saturate.h"
#include "corvella.h"

#include <cstring>

namespace corvella {
namespace {

// Where the parts of a field stand relative to (x, y).
constexpr int kTextDy = 1;
constexpr int kTouchHeight = 31;
constexpr int kLabelColour = 0xB4B4B4;

struct EditField {
    int index;
    int x, y;
    int touch;
    int contentWin;
    int width;
    char text[kStrSize];
    int labelWin;
};

EditField g_edits[kMaxEdits];
int g_count = 1;
int g_focused = 0;
EditEnterCallback g_enter = nullptr;

bool Valid(int e) { return e >= 1 && e < g_count; }

// Every call that takes a handle checks it first (core/diag.h).
bool Exists(const char* call, int e) { return DiagHandleValid(Valid(e), call, "edit does not exist"); }

// Appends the caret, first making room for it when the text fills the
// buffer, so that the focused field always ends with exactly one caret.
void AddCaret(EditField& f) {
    if (StrLength(f.text) >= kStrSize - 1) f.text[kStrSize - 2] = '\0';
    StrAppend(f.text, "|");
}

void RemoveLast(EditField& f) {
    int n = StrLength(f.text);
    if (n > 0) f.text[n - 1] = '\0';
}

void GiveFocus(int e) {
    // The field that already holds the focus keeps its one caret; another
    // field loses its caret first.
    if (g_focused == e) return;
    EditTakeFocus();
    g_focused = e;
    AddCaret(g_edits[e]);
    EditRefresh(e);
}

} // namespace

int EditTouch(int edit, int event, int, int) {
    if (event == 1 && Valid(edit)) GiveFocus(edit);
    return 0;
}

int EditFocused() { return g_focused; }
int EditContentWin(int edit) { return Valid(edit) ? g_edits[edit].contentWin : 0; }
int EditLabelWin(int edit) { return Valid(edit) ? g_edits[edit].labelWin : 0; }
int EditTouchRegion(int edit) { return Valid(edit) ? g_edits[edit].touch : 0; }

char* EditTextBuffer(int edit) { return Valid(edit) ? g_edits[edit].text : nullptr; }

void EditRefresh(int edit) {
    if (!Valid(edit)) return;
    EditField& f = g_edits[edit];
    // The longest end part of the text, caret included, that is narrower
    // than the field. With no width at all nothing fits and nothing shows.
    const char* tail = f.text;
    while (*tail && TextWidth(tail) >= f.width)
        ++tail;
    TextWinSetText(f.contentWin, tail);
}

void EditShowLabel(int edit, int visible) {
    if (Valid(edit)) TextWinSetVisible(g_edits[edit].labelWin, visible);
}

void EditTakeFocus() {
    if (!g_focused) return;
    int e = g_focused;
    RemoveLast(g_edits[e]);
    EditRefresh(e);
    g_focused = 0;
}

void EditRunEnterCallback() {
    if (g_enter) g_enter();
}

void EditFieldsReset() {
    std::memset(g_edits, 0, sizeof g_edits);
    g_count = 1;
    g_focused = 0;
    g_enter = nullptr;
}

} // namespace corvella

using namespace corvella;

int EditAdd(int x, int y, int width) {
    if (g_count >= kMaxEdits) {
        DebugPrint("EditAdd - Maximum number of texts exceeded\n");
        return 0;
    }
    int e = g_count++;
    EditField& f = g_edits[e];
    f.index = e;
    f.x = x;
    f.y = y;
    f.width = width;
    f.touch = TouchAdd(x, y, width, kTouchHeight, EditTouch, e);
    // The label is made first, so the content is drawn over it.
    f.labelWin = TextWinAdd(x, AddSaturated(y, kTextDy), "", 0);
    TextWinSetColor(f.labelWin, kLabelColour);
    StrCopy(f.text, "");
    f.contentWin = TextWinAdd(x, AddSaturated(y, kTextDy), "", 0);
    return e;
}

int EditSetText(int edit, const char* text) {
    if (!Exists("EditSetText", edit)) return 0;
    if (!text) text = "";
    EditField& f = g_edits[edit];
    EditShowLabel(edit, text[0] == '\0');
    StrCopy(f.text, text);
    // The focused field keeps its caret at the end of the new text.
    if (g_focused == edit) AddCaret(f);
    EditRefresh(edit);
    return 0;
}

int EditSetLabel(int edit, const char* text) {
    if (!Exists("EditSetLabel", edit)) return 0;
    TextWinSetText(g_edits[edit].labelWin, text ? text : "");
    return 0;
}

int EditGetText(int edit, char* dest) {
    if (!Exists("EditGetText", edit)) return 0;
    if (!dest) return 0;
    StrCopy(dest, g_edits[edit].text);
    // Only the focused field carries a caret; a "|" the player typed at the
    // end of any other field is part of its text.
    int n = StrLength(dest);
    if (edit == g_focused && n > 0 && dest[n - 1] == '|') dest[n - 1] = '\0';
    return 0;
}

int EditSetxy(int edit, int x, int y) {
    if (!Exists("EditSetxy", edit)) return 0;
    EditField& f = g_edits[edit];
    f.x = x;
    f.y = y;
    // The field's parts go with it, so it is pressed and drawn where it is.
    TouchSetxy(f.touch, x, y);
    TextWinSetxy(f.labelWin, x, AddSaturated(y, kTextDy));
    TextWinSetxy(f.contentWin, x, AddSaturated(y, kTextDy));
    return 0;
}

int EditGetx(int edit) {
    if (!Exists("EditGetx", edit)) return 0;
    return g_edits[edit].x;
}

int EditGety(int edit) {
    if (!Exists("EditGety", edit)) return 0;
    return g_edits[edit].y;
}

int EditSetVisible(int edit, int visible) {
    if (!Exists("EditSetVisible", edit)) return 0;
    const EditField& f = g_edits[edit];
    TextWinSetVisible(f.contentWin, visible);
    bool empty = f.text[0] == '\0' || f.text[0] == '|';
    EditShowLabel(edit, visible == 1 && empty);
    TouchSetVisible(f.touch, visible);
    return 0;
}

int EditSetFocus(int edit, int focus) {
    if (!Exists("EditSetFocus", edit)) return 0;
    if (focus)
        GiveFocus(edit);
    else if (g_focused == edit)
        EditTakeFocus();
    return 0;
}

int EditSetEnterCallback(EditEnterCallback callback) {
    g_enter = callback;
    return 0;
}
