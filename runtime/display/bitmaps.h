// Bitmaps: rectangles of premultiplied pixels that the game writes itself,
// each with a work buffer (written by the game) and a display buffer (drawn
// by composition), so a half-finished picture is never shown. The public
// calls (BitmapAdd, BitmapUpdate, ...) are in corvella.h; the views draw a
// bitmap's view through BitmapRender, registered at reset.
#pragma once

#include "core/limits.h"

#include <cstdint>

namespace corvella {

// Program start and tests: an empty table (count 1), every buffer freed, the
// bitmap view kind registered with the views and the buffers' bytes with the
// picture memory budget.
void BitmapsReset();
// Blends bitmap b's display buffer into the screen buffer (what its view draws).
void BitmapRender(int b);
// The bytes the bitmaps' buffers hold in all; they share the picture memory
// budget with decoded pictures and turned views (PictureMemoryRoom).
int64_t BitmapsBytes();

} // namespace corvella
