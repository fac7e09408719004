// The difference game's menus, buttons and play-screen pictures.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace artgen::twinsight {

using NamedPicture = std::pair<std::string, std::vector<uint8_t>>;

// Main menu, pack select and level select (paths under "Images/").
void AddMenuPictures(std::vector<NamedPicture>& out);
// Top bar, pause button and overlay, ticks, glow, cross, tick boxes,
// animations and the result screens.
void AddPlayPictures(std::vector<NamedPicture>& out);

} // namespace artgen::twinsight
