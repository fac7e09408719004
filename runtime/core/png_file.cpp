// Writing a PNG file, apart from the encoder: the art generator compiles the
// encoder alone, while the file goes through the platform's files.
#include "png_writer.h"

#include "platform/files.h"

#include <cstdio>

namespace corvella {

namespace {

bool WritePng(const char* path, const uint8_t* pixels, int width, int height, int stride, PngPixels layout) {
    std::vector<uint8_t> png = EncodePng(pixels, width, height, stride, layout);
    if (png.empty()) return false;
    std::FILE* f = OpenUserFile(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

} // namespace

bool WritePngBgr(const char* path, const uint8_t* bgr, int width, int height, int stride) {
    return WritePng(path, bgr, width, height, stride, PngPixels::Bgr);
}

bool WritePngBgrx(const char* path, const uint8_t* bgrx, int width, int height, int stride) {
    return WritePng(path, bgrx, width, height, stride, PngPixels::Bgrx);
}

} // namespace corvella
