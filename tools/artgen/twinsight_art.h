// The pictures of the difference game.
#pragma once

#include <string>

namespace artgen {

// Writes every picture the game loads under dir, at its path
// ("Images/main menu/background.png", "Images/level select/pack1/large/1l.png", ...),
// and, when layoutFile is not empty, the levels' layouts there (LayoutText
// of twinsight_levels.h, level after level).
void WriteTwinsightAssets(const std::string& dir, const std::string& layoutFile = "");

// Composes contact sheets from a written asset folder into the folder out:
// "levels.png" (all level pairs, small, numbered), "levels packN.png" (one
// pack larger, spots outlined) and "screens.png" (the menus, pause and result
// screens composed at their places).
void WriteTwinsightSheets(const std::string& assets, const std::string& out);

} // namespace artgen
