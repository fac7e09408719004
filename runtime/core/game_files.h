// The rules every call that takes a file name from the game or the command
// line follows: a game's name stays inside the folder it is joined to, and
// only regular files are read or written (platform/files.h). A folder, a
// device or a named pipe in a file's place is refused at once instead of
// blocking the frame or feeding the program endless bytes.
#pragma once

#include "platform/files.h"

namespace corvella {

// True when a name given by a game stays inside the folder it is joined to:
// not null, not empty, not absolute, and without a ".." path component.
bool FileNameStaysInside(const char* name);

} // namespace corvella
