// Choosing a decoder: by the file's suffix first, then by trying each decoder
// on the content, so that a picture with a wrong or missing suffix still loads.
#include "picture_load.h"

#include "picture_decoders.h"

#include "core/game_files.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace corvella {
namespace {

// Picture files are small; anything larger than this is not a picture file
// this runtime could hold (the largest allowed picture is 256 MB decoded).
constexpr long kMaxFileSize = 256L * 1024 * 1024;

// Only a regular file is read: a named pipe in an asset's place would block
// the frame forever and a device could feed it endless bytes.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
    return ReadRegularFile(path, static_cast<size_t>(kMaxFileSize), bytes);
}

bool EndsWith(const char* text, size_t length, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The suffix counts only when the text is longer than it: ".png" alone names no format.
    return length > n && std::memcmp(text + length - n, suffix, n) == 0;
}

} // namespace

void SetGreyRamp(Picture* p, int entries) {
    p->paletteSize = entries;
    for (int i = 0; i < entries; ++i) {
        uint8_t v = static_cast<uint8_t>(entries > 1 ? i * 255 / (entries - 1) : 0);
        p->palette[i][0] = p->palette[i][1] = p->palette[i][2] = v;
        p->palette[i][3] = 255;
    }
}

ImageFormat FormatFromSuffix(const char* path) {
    size_t length = std::strlen(path);
    if (EndsWith(path, length, ".jpg")) return ImageFormat::Jpeg;
    if (EndsWith(path, length, ".tga")) return ImageFormat::Tga;
    if (EndsWith(path, length, ".png")) return ImageFormat::Png;
    return ImageFormat::Unknown;
}

bool PictureDecode(const uint8_t* data, size_t size, ImageFormat format, Picture* out, int64_t room) {
    if (!data || size == 0 || !out) return false;
    PictureSetDecodeRoom(room);
    Picture decoded;
    bool ok = false;
    switch (format) {
    case ImageFormat::Png: ok = DecodePng(data, size, &decoded); break;
    case ImageFormat::Jpeg: ok = DecodeJpeg(data, size, &decoded); break;
    case ImageFormat::Tga: ok = DecodeTga(data, size, &decoded); break;
    case ImageFormat::Unknown:
        // Each decoder checks its own signature first, so the wrong ones give
        // up at once. TGA has no signature and comes last.
        ok = DecodePng(data, size, &decoded) || DecodeJpeg(data, size, &decoded) ||
             DecodeTga(data, size, &decoded);
        break;
    }
    PictureSetDecodeRoom(kNoRoomLimit);
    if (!ok) return false;
    *out = std::move(decoded);
    return true;
}

bool PictureReadFile(const char* path, std::vector<uint8_t>* bytes) {
    return path && bytes && ReadWholeFile(path, bytes);
}

bool PictureDecodeFile(const char* path, const std::vector<uint8_t>& bytes, Picture* out, int64_t room) {
    if (!path || !out) return false;
    ImageFormat format = FormatFromSuffix(path);
    if (format != ImageFormat::Unknown && PictureDecode(bytes.data(), bytes.size(), format, out, room))
        return true;
    return PictureDecode(bytes.data(), bytes.size(), ImageFormat::Unknown, out, room);
}

bool PictureLoadFile(const char* path, Picture* out, int64_t room) {
    if (!path || !out) return false;
    std::vector<uint8_t> bytes;
    if (!PictureReadFile(path, &bytes)) return false;
    return PictureDecodeFile(path, bytes, out, room);
}

} // namespace corvella
