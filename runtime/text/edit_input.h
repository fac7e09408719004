// How keyboard and mouse input reach the edit fields.
#pragma once

namespace corvella {

// A press anywhere ends text entry in the focused edit field.
void EditDropFocus();
// A character goes to the focused edit field.
void EditKey(int code);

} // namespace corvella
