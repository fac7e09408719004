// Turning SDL keyboard input into the character codes a Windows message loop
// delivers: Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+A..Ctrl+Z 1..26, and
// printable text as Windows-1252 bytes.
#pragma once

#include <cstdint>

namespace corvella {

// The character code for a key press, or -1 when the key gives none (printable
// keys give theirs through text input instead). sym and mod are SDL's.
int CharCodeForKey(int32_t sym, uint16_t mod);

// Decodes UTF-8 text into Windows-1252 codes; characters the code page lacks
// are dropped. Writes at most max codes and returns how many were written.
int Utf8ToWindows1252(const char* text, int* codes, int max);

} // namespace corvella
