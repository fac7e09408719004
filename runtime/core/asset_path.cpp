// The Assets path of a game's file.
#include "asset_path.h"

#include "game_files.h"
#include "paths.h"

#include <cstdio>
#include <cstring>

namespace corvella {

bool ImageAssetPath(const char* name, char* path, size_t size) {
    int n = std::snprintf(path, size, "%sAssets/%s", ModuleFolder(), name);
    return n >= 0 && static_cast<size_t>(n) < size &&
           std::strlen(name) < static_cast<size_t>(kImageNameSize) && FileNameStaysInside(name);
}

} // namespace corvella
