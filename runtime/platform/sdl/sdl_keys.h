// Turning SDL keyboard input into the character codes a Windows message loop
// delivers: Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+A..Ctrl+Z 1..26.
// Printable text comes through text input (see windows1252.h).
#pragma once

#include <cstdint>

namespace corvella {

// The character code for a key press, or -1 when the key gives none (printable
// keys give theirs through text input instead). sym and mod are SDL's.
int CharCodeForKey(int32_t sym, uint16_t mod);

// The number of a function key (F1 is 1, F12 is 12), or 0 for any other key.
// Function keys belong to the developer's tools and never give a character.
int FunctionKeyNumber(int32_t sym);

} // namespace corvella
