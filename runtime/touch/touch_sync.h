// How views pass changes of their rectangle and visibility on to the touch
// region linked to them. Both are defined with the touch table (touch.cpp).
#pragma once

namespace corvella {

// If v has a linked region, gives it the rectangle; returns the region or 0.
int ViewSyncTouch(int v, int x, int y, int width, int height);
// If v has a linked region, stores visible as its enabled flag; returns the region or 0.
int ViewSyncTouchVisible(int v, int visible);

} // namespace corvella
