// The backgrounds and middle grounds of the five scene themes.
#pragma once

#include "twinsight_style.h"

namespace artgen::twinsight {

#include <vector>

// Where objects may stand in a backdrop: ground objects below the horizon
// (and on the beach below the shore line, when there is one), water objects
// between the horizon and the shore; where there are shelves, ground objects
// stand on one of the rest lines.
struct Stage {
    double horizon = 0;
    double shore = 0; // 0: no water
    std::vector<double> rests;
    // A place no object should cover (a window), x0 < x1 when there is one.
    double keepX0 = 0, keepY0 = 0, keepX1 = 0, keepY1 = 0;
};

// Draws the theme's backdrop over the whole 240 x 320 picture from the seed.
Stage DrawBackdrop(cairo_t* cr, int theme, uint32_t seed);

} // namespace artgen::twinsight
