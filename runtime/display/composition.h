// The composition of a frame: every visible view drawn into the screen
// buffer in handle order, each by its kind (view_kind.h).
#pragma once

#include "core/damage.h"

namespace corvella {

// Composes every visible view into the screen buffer, in handle order.
void ViewRenderAll();
// A frame's picture: the screen cleared to black and every visible view
// composed into it. Only the part of the screen that no opaque picture will
// cover is cleared; the picture is the same as clearing all of it first.
//
// Only what changed is composed again: the rectangles that views left or
// took since the last frame, and those their objects redrew. The rest of the
// buffer keeps the last frame's pixels, which are the same.
void ViewComposeFrame();
// The parts of the screen the last composed frame drew; empty when it drew
// nothing. The window is shown only those.
const DamageRegion& ViewFrameDamage();
// Draws one view by its kind.
void ViewRender(int v);

} // namespace corvella
