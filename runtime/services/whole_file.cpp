// Whole-file operations: load, save and measure a file in one call.
#include "corvella.h"

#include <cstdio>

int FileLoad(const char* path, void* dest, int n) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    size_t got = n > 0 ? std::fread(dest, 1, static_cast<size_t>(n), f) : 0;
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? -1 : static_cast<int>(got);
}

int FileSave(const char* path, const void* src, int n) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    size_t put = n > 0 ? std::fwrite(src, 1, static_cast<size_t>(n), f) : 0;
    bool failed = put != static_cast<size_t>(n > 0 ? n : 0);
    if (std::fclose(f) != 0) failed = true;
    return failed ? -1 : static_cast<int>(put);
}

int FileGetSize(const char* path) {
    // Opened for reading and writing, as the size query needs a file the
    // program could also change; a read-only or missing file gives 0.
    std::FILE* f = std::fopen(path, "r+b");
    if (!f) return 0;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    return size > 0 ? static_cast<int>(size) : 0;
}
