// The path of a game's file under the Assets folder, shared by the image
// store and decoding ahead at start-up, which must name the same files.
#pragma once

#include <cstddef>

namespace corvella {

// A stored image name: at most 107 characters and a zero.
constexpr int kImageNameSize = 108;

// Builds the full path of a name under the Assets folder: the module folder
// as the system gave it, then "Assets/", then the name. The text is always
// made (for the message); false when the name or the path is too long to
// use, or when the name would leave the Assets folder (the rule of every
// file call).
bool ImageAssetPath(const char* name, char* path, size_t size);

} // namespace corvella
