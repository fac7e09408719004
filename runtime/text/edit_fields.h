// Edit fields: one-line text entry made of a touch region that takes the
// focus and two text windows at the same place, a grey label shown while the
// field is empty and the black content. The public calls are in corvella.h;
// keys and presses reach the focused field through edit_input.h.
#pragma once

namespace corvella {

// The touch callback of every field: a press gives the field the focus.
int EditTouch(int edit, int event, int x, int y);

// The field holding the focus; 0 for none.
int EditFocused();
// The parts of a field, for the input path and for tests; 0 when the handle
// does not exist.
int EditContentWin(int edit);
int EditLabelWin(int edit);
int EditTouchRegion(int edit);

// What the keyboard path works with (edit_input.cpp). The text buffer of a
// field holds 100 bytes and ends with the caret while the field is focused.
char* EditTextBuffer(int edit);
void EditRefresh(int edit); // shows the visible tail of the text
void EditShowLabel(int edit, int visible);
void EditTakeFocus(); // the caret leaves the focused field; no field is focused
void EditRunEnterCallback();

// Program start: an empty table, no focus and no Enter callback.
void EditFieldsReset();

} // namespace corvella
