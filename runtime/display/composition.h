// The composition of a frame: every visible view drawn into the screen
// buffer in handle order, each by its kind (view_kind.h).
#pragma once

namespace corvella {

// Composes every visible view into the screen buffer, in handle order.
void ViewRenderAll();
// A frame's picture: the screen cleared to black and every visible view
// composed into it. Only the part of the screen that no opaque picture will
// cover is cleared; the picture is the same as clearing all of it first.
void ViewComposeFrame();
// Draws one view by its kind.
void ViewRender(int v);

} // namespace corvella
