// Fuzzes picture decoding: any bytes, in every format and by content
// recognition. A decoded picture is also drawn and turned, so a picture that
// decodes with an inconsistent layout shows up as a bad read.
#include "display/codecs/picture_load.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The fuzzer is the game: the runtime's entry points are never called.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvella;
    static std::vector<uint8_t> pixels(64 * 64 * 4);
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Jpeg, ImageFormat::Tga, ImageFormat::Unknown}) {
        Picture p;
        if (!PictureDecode(data, size, format, &p)) continue;
        if (p.width < 1 || p.height < 1 || p.stride < (p.width * p.bpp + 7) / 8 ||
            p.bits.size() != static_cast<size_t>(p.stride) * p.height)
            __builtin_trap();
        DrawTarget target{pixels.data(), 64, 64, 64 * 4};
        PictureDraw(p, target, -3, -2, -1, -1, nullptr);
        PictureDraw(p, target, 5, 7, 41, 13, nullptr);
        if (static_cast<int64_t>(p.width) * p.height <= 256 * 256) {
            Picture turned;
            PictureRotate(p, 33, &turned);
            PictureDraw(turned, target, 0, 0, -1, -1, nullptr);
        }
    }
    return 0;
}
