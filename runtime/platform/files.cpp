/*
 * Checks arguments before handing each file operation to the table System() returns. A null or
 * empty path never reaches a service; the call gives its own failure value instead, or does
 * nothing when it returns none.
 */
#include "files.h"

namespace corvella {

std::FILE* OpenUserFile(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    return System()->open_file(path, mode);
}

std::FILE* OpenRegularFile(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    return System()->open_regular_file(path, mode);
}

// The caller closes the returned stream. *size is written only on success, and a file whose size
// cannot be read is closed here.
std::FILE* OpenRegularFileSized(const char* path, uint64_t* size) {
    std::FILE* f = OpenRegularFile(path, "rb");
    if (!f) return nullptr;
    int64_t n = SizeOfOpenFile(f);
    if (n < 0) {
        std::fclose(f);
        return nullptr;
    }
    *size = static_cast<uint64_t>(n);
    return f;
}

int64_t SizeOfOpenFile(std::FILE* file) { return file ? System()->file_size(file) : -1; }

bool SeekFile(std::FILE* file, uint64_t offset) { return file && System()->seek_file(file, offset); }

// A null bytes is also answered with Missing, so that answer does not prove the file is absent.
FileRefusal ReadRegularFileWhy(const char* path, size_t maxSize, std::vector<uint8_t>* bytes) {
    if (!path || !*path || !bytes) return FileRefusal::Missing;
    return System()->read_regular_file(path, maxSize, bytes);
}

bool ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes) {
    return ReadRegularFileWhy(path, maxSize, bytes) == FileRefusal::None;
}

int ReplaceFileContent(const char* path, const void* bytes, size_t size) {
    // Null bytes are accepted with size 0, which asks for an empty file.
    if (!path || !*path || (size > 0 && !bytes)) return 0;
    return System()->replace_file(path, bytes, size);
}

void RemoveAbandonedSaves(const char* folder) {
    if (folder && *folder) System()->remove_abandoned_saves(folder);
}

void SurviveFileSizeLimit() { System()->survive_file_size_limit(); }

// wrongKind must not be null: it is cleared even when the path is refused.
std::FILE* OpenLogFile(const char* path, bool* wrongKind) {
    *wrongKind = false;
    if (!path || !*path) return nullptr;
    return System()->open_log_file(path, wrongKind);
}

bool DeleteRegularFile(const char* path) { return path && *path && System()->delete_file(path); }

void MakeFolder(const char* path) {
    if (path && *path) System()->make_folder(path);
}

FolderAccess FolderAccessOf(const char* path) {
    return path && *path ? System()->folder_access(path) : FolderAccess::Missing;
}

void UserDataFolder(char* out, int size) {
    if (!out || size <= 0) return;
    // Emptied first, so the caller has a terminated string even if the service writes nothing.
    out[0] = '\0';
    System()->user_data_folder(out, size);
}

void ProgramPath(char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    System()->program_path(out, size);
}

} // namespace corvella
