// Sample assets for the examples and tests: a bitmap font folder and a
// button picture pair.
#pragma once

#include <string>

namespace artgen {

// Writes Fonts/Sample/F032.png .. F126.png and Buttons/Ok1.png, Ok2.png
// under dir.
void WriteSampleAssets(const std::string& dir);

} // namespace artgen
