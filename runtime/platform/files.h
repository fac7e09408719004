// Files as the runtime reads and writes them, through the system services
// (platform.h): UTF-8 names, only regular files for what a game or a script
// names, opened without ever blocking, and saves that replace a file as one
// step. Every file the runtime opens goes through these calls.
#pragma once

#include "platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace corvella {

// Opens a file the user named on the command line (the log, a recording, a
// screenshot) with a standard-library mode, as fopen does; anything the
// system lets be written, a device included.
std::FILE* OpenUserFile(const char* path, const char* mode);

// Opens a regular file with a standard-library mode ("rb", "rb+", "r+b",
// "wb", "wb+", "ab+"): null when the path is missing, cannot be opened, or is
// anything but a regular file. A "w" mode creates the file or empties it, but
// only after it has been found to be a regular file. Never blocks on a named
// pipe.
std::FILE* OpenRegularFile(const char* path, const char* mode);

// Opens a regular file for reading ("rb") and tells its size: for readers
// that take parts of a file at their offsets (SeekFile) rather than all of it.
std::FILE* OpenRegularFileSized(const char* path, uint64_t* size);
// Moves an open file to a byte offset from its start; false on failure.
bool SeekFile(std::FILE* file, uint64_t offset);

// Reads a whole regular file of at most maxSize bytes: the one way the
// runtime reads a whole file. False for anything else (missing, not a
// regular file, larger, a read error); ReadRegularFileWhy says which.
bool ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);
FileRefusal ReadRegularFileWhy(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);

// Replaces the content of a file as one step: the bytes go to a new file
// beside it, are flushed to the disk, and the new file is renamed over the old
// one, so an interrupted or failed write leaves the old content whole. The
// old file's permissions are kept. Returns the bytes written, 0 when the new
// file cannot be created (or the path names something other than a regular
// file), -1 on a write error.
int ReplaceFileContent(const char* path, const void* bytes, size_t size);

// Deletes a regular file or a symbolic link (never a folder); false when
// there is no such file or it cannot be deleted.
bool DeleteRegularFile(const char* path);

// Creates one folder; a failure (for example because it exists) is ignored.
void MakeFolder(const char* path);

// The program file's full path, or an empty string when it cannot be found.
void ProgramPath(char* out, int size);

// The user's own folder for the runtime's files, ending with a separator and
// made if missing; an empty string when the system has none.
void UserFolder(char* out, int size);

} // namespace corvella
