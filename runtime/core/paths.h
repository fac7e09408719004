// The program's folders: the module folder (where the program file is), its
// Assets/ folder for read-only game files and its Documents/ folder for files
// the game writes. Paths of game files are formed by plain concatenation.
#pragma once

#include "limits.h"

namespace corvella {

// Cuts a program path after its last separator ('\\' or '/'), searching from
// the last character back to the second; without one the text is unchanged.
void ModuleFolderFromProgramPath(const char* programPath, char* out, int size);

void PathsInitModuleFolder(const char* programPath); // at program start
void PathsSetUpFolders();                            // at set-up: slash form, create folders

const char* ModuleFolder();      // as the system gave it, ending with its separator
const char* ModuleFolderSlash(); // the same with every backslash turned into '/'
// slash form + "Documents/"; when that folder cannot be written (a program
// installed read-only), the user's data folder + "corvella/<program>/Documents/"
const char* DocumentsFolder();
const char* AssetsFolder(); // slash form + "Assets/"

// The program's own folder in the user's data folder, "corvella/<program>/"
// there, made if missing; false when the user has none. What a program
// installed read-only cannot keep beside itself goes here.
bool PathsUserProgramFolder(char* out, int size);

} // namespace corvella
