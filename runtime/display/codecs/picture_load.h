// Loading pictures: decoding bytes or a file in a named format, or in the
// one the content shows. The decoders themselves are in picture_decoders.h.
#pragma once

#include "display/pictures/picture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvella {

enum class ImageFormat { Unknown, Png, Jpeg, Tga };

// Decodes `size` bytes in the given format into `out`; Unknown recognises the
// format from the content. On failure `out` is left as it was.
bool PictureDecode(const uint8_t* data, size_t size, ImageFormat format, Picture* out,
                   int64_t room = kNoRoomLimit);
// Reads a picture file: the format named by its suffix first (".png", ".jpg",
// ".tga", case-sensitive), then recognition from the content.
bool PictureLoadFile(const char* path, Picture* out, int64_t room = kNoRoomLimit);
// PictureLoadFile in its two steps: reading the file (a regular file no
// larger than any picture file can be), then decoding its bytes by the
// format the path names and by their content.
bool PictureReadFile(const char* path, std::vector<uint8_t>* bytes);
bool PictureDecodeFile(const char* path, const std::vector<uint8_t>& bytes, Picture* out,
                       int64_t room = kNoRoomLimit);
// The format a path's suffix names, or Unknown.
ImageFormat FormatFromSuffix(const char* path);

} // namespace corvella
