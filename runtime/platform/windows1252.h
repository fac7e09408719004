// The runtime's character set is Windows-1252: typed text arrives in it and
// native fonts draw it. One table serves both directions.
#pragma once

#include <cstdint>

namespace corvella {

// The code point a byte stands for; the five unassigned bytes keep their own
// value (a font shows its missing-glyph shape for them).
uint32_t Windows1252ToUnicode(unsigned char byte);

// The byte for a code point, or -1 when the code page has none.
int UnicodeToWindows1252(uint32_t codePoint);

// Decodes UTF-8 text into Windows-1252 codes; characters the code page lacks,
// stray continuation bytes and cut sequences are dropped. Writes at most max
// codes and returns how many were written.
int Utf8ToWindows1252(const char* text, int* codes, int max);

} // namespace corvella
