// The backgrounds and middle grounds of the five scene themes. A pack keeps
// its theme but each level gets its own look: the time of day or the
// weather, the wall and its pattern, the furniture and the lie of the land.
#pragma once

#include "twinsight_style.h"

#include <vector>

namespace artgen::twinsight {

// A line that things stand on: the ground at some depth, a shelf, a table
// top, the sand, the water. `size` is how big a thing standing there looks
// (smaller further back).
struct Ledge {
    double y, x0, x1, size;
    bool water = false;
    bool open = false; // open ground, where a row need not keep to its line
};

// Where things may go in a backdrop.
struct Stage {
    // Below the horizon is ground (or water down to the shore line, when
    // there is one); above it is sky or wall.
    double horizon = 0;
    double shore = 0; // 0: no water
    std::vector<Ledge> ledges;
    // The band where flying things go, and the height at which a few
    // pictures or clocks hang on a wall (0: no wall).
    double skyY0 = 0, skyY1 = 0;
    double wallY = 0;
    // A place no object should cover (a window, a fireplace), x0 < x1 when
    // there is one.
    double keepX0 = 0, keepY0 = 0, keepX1 = 0, keepY1 = 0;
};

// Draws the theme's backdrop for a level (1..20) over the whole 240 x 320
// picture; the seed varies the details. Outdoors the horizon keeps clear of
// the heights in `keepClear` (the level's differences), so that none sits
// astride the line between sky and ground.
Stage DrawBackdrop(cairo_t* cr, int theme, int level, uint32_t seed, const std::vector<double>& keepClear);

// A small wall shelf on brackets, its top at y: a footing for something
// standing where there is no floor or shelf.
void DrawBracketShelf(cairo_t* cr, double x0, double x1, double y);

} // namespace artgen::twinsight
