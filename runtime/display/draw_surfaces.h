// Draw surfaces: each records drawing calls as a list of short commands and
// plays the list back into the screen buffer every frame, clipped to its
// rectangle, while its view is composed. The public calls (DrawAdd,
// DrawLineTo, ...) are in corvella.h; the views draw a surface's view
// through DrawRender, registered at reset.
#pragma once

#include "core/limits.h"
#include "display/raster/raster.h"
#include "draw_list.h"

#include <cstdint>

namespace corvella {

// Set-up: the drawing state of the screen buffer (a green pen of width 1, a
// red brush, the whole buffer as clip). Call after the screen buffer exists.
void DrawInit();
// Program start and tests: an empty table (count 1), every list empty, and
// the draw-surface view kind registered with the views.
void DrawSurfacesReset();

// Plays back surface h into the screen buffer (what its view draws).
void DrawRender(int h);

// The list of a surface and its length in use (tests); null for a handle
// outside the table.
const uint8_t* DrawListBytes(int h);
int DrawListLength(int h);

// Finds the points of a polygon command from the address stored in the
// list. Playback reads x, y pairs from it up to an x of -1 or 100 pairs.
using DrawPointReader = const int32_t* (*)(uintptr_t address);
// What playback uses: the stored address is the game's array itself.
const int32_t* DrawGameArray(uintptr_t address);

// Plays `length` bytes of a list of kDrawListSize bytes into a target, the
// command coordinates offset by (x, y), from the reset drawing state.
void DrawPlayList(const uint8_t* list, int length, int64_t x, int64_t y, const RasterTarget& target,
                  DrawPointReader points);

} // namespace corvella
