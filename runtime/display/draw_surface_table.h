// The draw-surface table, shared by the recording calls and playback only.
#pragma once

#include "core/limits.h"
#include "draw_list.h"

#include <cstdint>

namespace corvella {

struct DrawSurface {
    int x, y;          // top-left corner; origin of the command coordinates
    int width, height; // the clip rectangle's size
    int visible;       // non-zero: played back
    int length;        // bytes of the list in use
    uint8_t list[kDrawListSize];
};

extern DrawSurface g_drawSurfaces[kMaxDrawSurfaces];
extern int g_drawSurfaceCount;

// A polygon command holds the full address of the game's point array.
constexpr int kDrawAddressBytes = sizeof(void*);

} // namespace corvella
