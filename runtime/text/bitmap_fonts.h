// The font table: bitmap fonts (one picture per character code, from a folder
// under Assets/) and native fonts (an index into the native font table).
// The public FontAdd calls are in corvella.h; texts read the table here.
#pragma once

#include "core/limits.h"

namespace corvella {

// A font handle that lies in the table (0 to 9), whether or not FontAdd took it.
bool FontInTable(int font);
// The native font index behind a font; 0 for a bitmap font.
int FontNativeIndex(int font);
// The glyph image of a character; image 0 (the placeholder) for codes that
// have none.
int FontGlyphImage(int font, unsigned char code);

// Program start: an empty table.
void BitmapFontsReset();

} // namespace corvella
