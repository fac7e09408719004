// Text windows: one line of text in a native font, drawn into the screen
// buffer every frame when the composition reaches the text window's view.
// The public calls are in corvella.h; TextWinDraw is called by the views.
#pragma once

namespace corvella {

// The view made for a text window; 0 when the handle does not exist.
int TextWinView(int textWin);

// Program start: an empty table.
void TextWindowsReset();

} // namespace corvella
