// File storage: integer handles over open byte files under Assets/ (read
// only) and Documents/ (read and write).
#pragma once

namespace corvella {

// Closes every open file and frees every slot; done at set-up.
void FileTableEmpty();

// True when a name given by a game stays inside the folder it is joined to:
// not empty, not absolute, and without a ".." path component.
bool FileNameStaysInside(const char* name);

} // namespace corvella
