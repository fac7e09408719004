// Pictures of the developer kit: the starter game's picture (which the guide's
// examples share) and the guide's backdrop.
#pragma once

#include <string>

namespace artgen {

// Writes Picture.png (a 96 x 96 round badge with a star) and Backdrop.png
// (320 x 480 sky) under dir.
void WriteKitAssets(const std::string& dir);

} // namespace artgen
