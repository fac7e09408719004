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
// The size of an open file over the whole 64-bit range; -1 on failure.
int64_t SizeOfOpenFile(std::FILE* file);
// Moves an open file to a byte offset from its start; false on failure.
bool SeekFile(std::FILE* file, uint64_t offset);

// Reads a whole regular file of at most maxSize bytes: the one way the
// runtime reads a whole file. False for anything else (missing, not a
// regular file, larger, a read error); ReadRegularFileWhy says which.
bool ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);
FileRefusal ReadRegularFileWhy(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);

// Replaces the content of a file as one step: the bytes go to a new file
// beside it (named ".saving-PID-N", which fits any folder whatever the file's
// own name), are flushed to the disk, and the new file is renamed over the
// old one, so an interrupted or failed write leaves the old content whole.
// The old file's permissions are kept. When the folder cannot take a new file
// but the file itself is writable, the file is rewritten in place instead
// (then a failed write does lose the old content). Returns the bytes written,
// 0 when nothing can be written (or the path names something other than a
// regular file), -1 on a write error; no new file is left behind on failure.
int ReplaceFileContent(const char* path, const void* bytes, size_t size);

// Removes the new files of saves that never finished (their program was
// killed while saving) from folder and its sub-folders: files named as
// ReplaceFileContent names them whose program is no longer running, or is
// this program. Called at start, before any save.
void RemoveAbandonedSaves(const char* folder);

// A write past the process's file-size limit fails with an error instead of
// ending the program, so a save reports it like a full disk.
void SurviveFileSizeLimit();

// Opens the log file for writing from its start: a regular file (created or
// emptied) or a character device such as a terminal. Never blocks: a named
// pipe without a reader, a folder or anything else is refused with null and
// *wrongKind set when the path exists but is not such a file.
std::FILE* OpenLogFile(const char* path, bool* wrongKind);

// Deletes a regular file or a symbolic link (never a folder); false when
// there is no such file or it cannot be deleted.
bool DeleteRegularFile(const char* path);

// Creates one folder; a failure (for example because it exists) is ignored.
void MakeFolder(const char* path);

// Whether a folder exists and takes new files.
FolderAccess FolderAccessOf(const char* path);
// The user's own folder for programs' data, ending with '/'; empty when there
// is none.
void UserDataFolder(char* out, int size);

// The program file's full path, or an empty string when it cannot be found.
void ProgramPath(char* out, int size);

} // namespace corvella
