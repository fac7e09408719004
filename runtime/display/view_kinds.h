// How views of the other kinds are drawn: a view that shows a text window, a
// draw surface or a bitmap hands its handle to that kind's drawing call,
// which draws into the screen buffer during composition.
#pragma once

namespace corvella {

void TextWinDraw(int textWin);        // text/text_windows.cpp
void DrawSurfaceRender(int drawWin);  // display/draw_surfaces.cpp
void BitmapRender(int bitmap);        // display/bitmaps.cpp

} // namespace corvella
