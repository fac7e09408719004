/*
 * Both overloads pass their bytes to one helper, which fills a ".part" file, closes it and renames
 * it to the target.
 */
#include "files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace artgen {

namespace {

void Write(const std::string& path, const void* data, size_t size) {
    std::error_code ec;
    const std::filesystem::path target(path);
    // A failure here goes unchecked because the fopen below then fails too.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    // Empty input passes: 0 bytes written equals size 0.
    bool ok = f && std::fwrite(data, 1, size, f) == size;
    // Buffered bytes may reach the disk only at fclose, so its result counts before the rename.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        std::remove(temp.c_str());
        std::exit(1);
    }
}

} // namespace

void WriteFileOrDie(const std::string& path, const std::vector<uint8_t>& bytes) {
    Write(path, bytes.data(), bytes.size());
}

void WriteFileOrDie(const std::string& path, const std::string& text) {
    Write(path, text.data(), text.size());
}

} // namespace artgen
