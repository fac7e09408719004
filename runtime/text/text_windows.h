// Text windows: one line of text in a native font, drawn into the screen
// buffer every frame when the composition reaches the text window's view.
// The public calls are in corvella.h; the views draw text windows through
// the draw function registered at reset.
#pragma once

namespace corvella {

// The view made for a text window; 0 when the handle does not exist.
int TextWinView(int textWin);

// Program start: an empty table.
void TextWindowsReset();

} // namespace corvella
