// The objects that fill the difference game's scenes: five themes with their
// own vocabulary (garden, cosy room, seaside town, toy shop, night sky).
#pragma once

#include "twinsight_style.h"

namespace artgen::twinsight {

constexpr int kThemes = 5;
constexpr int kKindsPerTheme = 9;
constexpr int kPaletteSize = 8;

// How an object may be placed: on the ground (below the scene's horizon), on
// the water, on a wall (above the floor), or anywhere, floating or flying.
enum class Footing { Ground, Water, Wall, Anywhere };

// How an object may be turned for a difference: not at all (it is round, or
// upright and would look fallen over), mirrored (it faces one way: a bird, a
// car, a cup's handle) or tilted a little (a frame on its nail, a kite).
enum class Turn { None, Mirror, Tilt };

struct KindInfo {
    const char* name;
    Footing footing;
    bool hasShadow;
    Turn turn;
    // Long and low: may be drawn wider than tall, to fill a wide, shallow
    // place; or tall and slim: may be drawn narrower, for a narrow one.
    bool wide;
    bool tall = false;
    // Carries letters or digits (an alphabet block): never drawn mirrored,
    // where a reversed letter would read as a mistake.
    bool lettered = false;
};

const KindInfo& Kind(int theme, int kind);
// The theme's colours; objects take one of them.
const uint32_t* Palette(int theme);

// Draws one object of the theme centred on (cx, cy), fitting a square of the
// given size (shadow included), stretched across by `stretch`. variant 0 or
// 1 is a second form of the same object (more petals, a round window becomes
// square, ...); mirrored flips it left to right; angle turns it (radians).
void DrawObject(cairo_t* cr, int theme, int kind, double cx, double cy, double size, uint32_t colour,
                int variant, bool mirrored, double angle, double stretch = 1.0);

} // namespace artgen::twinsight
