// File storage: integer handles over open byte files under Assets/ (read
// only) and Documents/ (read and write).
#pragma once

#include "core/game_files.h"

namespace corvella {

// Closes every open file and frees every slot; done at set-up.
void FileTableEmpty();

// The name rule (FileNameStaysInside) is core/game_files.h, shared by every
// call that takes a file name.

} // namespace corvella
