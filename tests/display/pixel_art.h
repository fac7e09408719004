// Small pictures written as text for the shape tests: one string per row,
// '#' for the ink colour and '.' for the background; and a copy of a part
// of the screen buffer to compare them with.
#pragma once

#include "display_support.h"

#include <string>
#include <vector>

namespace displaytest {

Canvas Art(const std::vector<std::string>& rows, uint32_t ink, uint32_t background = 0);
// The screen buffer's pixels from (x, y), width x height.
Canvas ScreenPart(int x, int y, int width, int height);
// The bitmap blend rule, written out once more for the tests: a target
// byte t under colour c of opacity a becomes min(255, c + (t (255 - a) + 128) / 255).
uint8_t BitmapRuleMixed(int c, int t, int a);

} // namespace displaytest
