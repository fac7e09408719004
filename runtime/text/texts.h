// Text objects: a short string shown at a screen position in a font of the
// font table. A bitmap text is one view per character position; a native
// text forwards to a text window. The public calls are in corvella.h.
#pragma once

namespace corvella {

// The view of a bitmap text's character position; 0 when there is none.
int TextCharView(int text, int position);
// The number of character positions TextAdd gave a text; 0 for a native text.
int TextAllocated(int text);
// The text window behind a native text; 0 for a bitmap text.
int TextWinOfNativeText(int text);

// Program start: an empty table.
void TextsReset();

} // namespace corvella
