// Bitmaps: rectangles of premultiplied pixels that the game writes itself,
// each with a work buffer (written by the game) and a display buffer (drawn
// by composition), so a half-finished picture is never shown. The public
// calls (BitmapAdd, BitmapUpdate, ...) are in corvella.h; BitmapRender is
// the view kind's draw call (view_kinds.h).
#pragma once

namespace corvella {

constexpr int kMaxBitmaps = 10; // entries, entry 0 included

// Program start and tests: an empty table (count 1), every buffer freed.
void BitmapsReset();
int BitmapCount();

} // namespace corvella
