// The pictures of the block game.
#pragma once

#include <string>

namespace artgen {

// Writes the 27 pictures the game loads under dir, at their paths
// ("Images/Background.jpg", "Images/EmptyBlock.png", ...).
void WriteTintfallAssets(const std::string& dir);

} // namespace artgen
