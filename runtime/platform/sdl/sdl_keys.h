// Turning SDL keyboard input into the character codes a Windows message loop
// delivers: Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+A..Ctrl+Z 1..26.
// Printable text comes through text input (see windows1252.h).
#pragma once

#include <cstdint>

namespace corvella {

// The character code for a key press, or -1 when the key gives none (printable
// keys give theirs through text input instead). sym and mod are SDL's.
int CharCodeForKey(int32_t sym, uint16_t mod);

} // namespace corvella
