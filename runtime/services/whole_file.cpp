// Whole-file operations: load, save and measure a file in one call. Only
// regular files are read or replaced; a save never leaves a half-written file
// in place of the old one.
#include "core/game_files.h"
#include "corvella.h"

#include <climits>
#include <cstdint>
#include <cstdio>

using corvella::OpenRegularFile;

int FileLoad(const char* path, void* dest, int n) {
    if (!dest && n > 0) {
        DebugPrint("FileLoad - buffer is null\n");
        return 0;
    }
    std::FILE* f = OpenRegularFile(path, "rb");
    if (!f) return 0;
    size_t got = n > 0 ? std::fread(dest, 1, static_cast<size_t>(n), f) : 0;
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? -1 : static_cast<int>(got);
}

int FileSave(const char* path, const void* src, int n) {
    if (!src && n > 0) {
        DebugPrint("FileSave - buffer is null\n");
        return 0;
    }
    // The new content is written beside the old file and renamed over it, so
    // a full disk or a kill while saving leaves the old content as it was.
    return corvella::ReplaceFileContent(path, src, n > 0 ? static_cast<size_t>(n) : 0);
}

int FileGetSize(const char* path) {
    // Opened for reading and writing, as the size query needs a file the
    // program could also change; a read-only or missing file gives 0.
    std::FILE* f = OpenRegularFile(path, "r+b");
    if (!f) return 0;
    int64_t size = corvella::SizeOfOpenFile(f);
    std::fclose(f);
    // The result is an int: a size past its range would come back negative,
    // which a game would take for a length.
    if (size > INT_MAX) {
        DebugPrint("FileGetSize - file larger than %d bytes\n", INT_MAX);
        return 0;
    }
    return size > 0 ? static_cast<int>(size) : 0;
}
