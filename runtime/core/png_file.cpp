// Writing a PNG file, apart from the encoder: the art generator compiles the
// encoder alone, while the file goes through the platform's files.
#include "png_writer.h"

#include "platform/files.h"

#include <cstdio>

namespace corvella {

namespace {

// Makes path as a new file holding bytes; a failed write removes it again.
PngFileResult WriteNewFile(const char* path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = OpenRegularFile(path, "wbx");
    if (!f) {
        // The exclusive open never touches what has the name; a look at the
        // name without opening it tells why it failed.
        return FolderAccessOf(path) == FolderAccess::Missing ? PngFileResult::Failed
                                                             : PngFileResult::NameTaken;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) ok = false;
    if (ok) return PngFileResult::Written;
    DeleteRegularFile(path);
    return PngFileResult::Failed;
}

} // namespace

PngFileResult WritePngFile(const char* path, const uint8_t* pixels, int width, int height, int stride,
                           PngPixels layout, PngFileMode mode) {
    std::vector<uint8_t> png = EncodePng(pixels, width, height, stride, layout);
    if (png.empty() || !path || !*path) return PngFileResult::Failed;
    if (mode == PngFileMode::New) return WriteNewFile(path, png);
    if (ReplaceFileContent(path, png.data(), png.size()) == static_cast<int>(png.size()))
        return PngFileResult::Written;
    // Nothing but a regular file is replaced; what else stands there is
    // looked at, never opened for writing, to say why.
    const FolderAccess there = FolderAccessOf(path);
    std::vector<uint8_t> none;
    const bool regular =
        there == FolderAccess::Missing ||
        (there == FolderAccess::NotFolder && ReadRegularFileWhy(path, 0, &none) != FileRefusal::NotRegular);
    return regular ? PngFileResult::Failed : PngFileResult::NotRegular;
}

bool WritePngBgr(const char* path, const uint8_t* bgr, int width, int height, int stride) {
    return WritePngFile(path, bgr, width, height, stride, PngPixels::Bgr, PngFileMode::Replace) ==
           PngFileResult::Written;
}

bool WritePngBgrx(const char* path, const uint8_t* bgrx, int width, int height, int stride) {
    return WritePngFile(path, bgrx, width, height, stride, PngPixels::Bgrx, PngFileMode::Replace) ==
           PngFileResult::Written;
}

} // namespace corvella
