// Files as the runtime reads and writes them: only regular files, opened
// without ever blocking, and saves that replace a file as one step. The same
// for every backend on one operating system (posix/files.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace corvella {

// Opens a regular file with a standard-library mode ("rb", "rb+", "r+b",
// "wb+"): null when the path is missing, cannot be opened, or is anything but
// a regular file. A "w" mode creates the file or empties it, but only after it
// has been found to be a regular file. Never blocks on a named pipe.
std::FILE* OpenRegularFile(const char* path, const char* mode);

// Reads a whole regular file of at most maxSize bytes. False for anything
// else (missing, not a regular file, larger, a read error).
bool ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);

// Why ReadRegularFile refused a path, for messages that must say it.
enum class FileRefusal { None, Missing, NotRegular, TooLarge, ReadError };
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

} // namespace corvella
