// The programs' desktop icons: PNG files for the Linux packages and .ico
// files for the Windows programs' resources.
#pragma once

#include <string>

namespace artgen {

// Writes the block game's desktop icon as <size>x<size>/tintfall.png under
// dir, for sizes 48, 128 and 256.
void WriteTintfallIcons(const std::string& dir);

// Writes tintfall.ico, twinsight.ico and corvella.ico (the icon of a game
// that brings none of its own) under dir, each at 16, 24, 32, 48, 64 and 256
// pixels.
void WriteWindowsIcons(const std::string& dir);

} // namespace artgen
