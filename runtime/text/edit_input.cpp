// Typing into the focused edit field. Every typed character is inserted
// before the caret; Backspace removes the character before it; Enter runs
// the game's Enter callback and ends the entry.
#include "edit_input.h"

#include "corvella.h"
#include "edit_fields.h"

namespace corvella {
namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
// At most this many characters, caret included, take another key: the text
// holds 95 typed characters and the caret.
constexpr int kMaxBeforeKey = 95;

} // namespace

void EditKey(int code) {
    int e = EditFocused();
    if (!e) return;
    char* text = EditTextBuffer(e);
    if (code == kEnter) {
        // The callback sees the text with the caret still in it, as the
        // player left it.
        EditRunEnterCallback();
        EditTakeFocus();
        return;
    }
    int length = StrLength(text);
    if (code == kBackspace) {
        if (length <= 1) return;
        text[length - 2] = '\0';
        StrAppend(text, "|");
        EditRefresh(e);
        if (text[0] == '|' && text[1] == '\0') EditShowLabel(e, 1);
        return;
    }
    // A zero byte would end the text where it stands and lose the caret, and
    // only single bytes can be stored: such codes are dropped.
    if (code <= 0 || code > 255) return;
    if (length > kMaxBeforeKey) return;
    if (length != 0) text[length - 1] = '\0';
    EditShowLabel(e, 0);
    const char typed[3] = {static_cast<char>(code), '|', '\0'};
    StrAppend(text, typed);
    EditRefresh(e);
}

} // namespace corvella
