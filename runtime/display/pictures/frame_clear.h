// The frame's clear, paid by the composition: a frame starts from a black
// screen, but the pixels that an opaque picture of the frame will cover are
// written by that picture whatever they held, so only the rest is cleared.
#pragma once

#include "picture.h"

namespace corvella {

// Sets to black (all four bytes 0) every pixel of area, cut to the target,
// that lies in none of the count rectangles of covered.
void ClearUncovered(const DrawTarget& t, ClipRect area, const ClipRect* covered, int count);

} // namespace corvella
