// Writing a PNG file, apart from the encoder: the art generator compiles the
// encoder alone, while the file goes through the platform's files.
#include "png_writer.h"

#include "platform/files.h"

#include <cstdio>

namespace corvella {

bool WritePngBgr(const char* path, const uint8_t* bgr, int width, int height, int stride) {
    std::vector<uint8_t> png = EncodePng(bgr, width, height, stride, PngPixels::Bgr);
    if (png.empty()) return false;
    std::FILE* f = OpenUserFile(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

} // namespace corvella
