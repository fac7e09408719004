// The backgrounds and middle grounds of the five scene themes.
#pragma once

#include "twinsight_style.h"

namespace artgen::twinsight {

// Draws the theme's backdrop over the whole 240 x 320 picture from the seed;
// returns the horizon: ground objects stand below it.
double DrawBackdrop(cairo_t* cr, int theme, uint32_t seed);

} // namespace artgen::twinsight
