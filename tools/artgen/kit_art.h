// Pictures of the developer kit: the starter game's picture (which the guide's
// examples share) and the desktop icons of the packaged game.
#pragma once

#include <string>

namespace artgen {

// Writes Picture.png (a 96 x 96 round badge with a star) and Backdrop.png
// (320 x 480 sky) under dir.
void WriteKitAssets(const std::string& dir);

// Writes the block game's desktop icon as <size>x<size>/tintfall.png under
// dir, for sizes 48, 128 and 256.
void WriteTintfallIcons(const std::string& dir);

} // namespace artgen
