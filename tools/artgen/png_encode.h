// PNG encoding of finished pictures, in memory, with fixed settings so that
// the same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// Rows are top-down and tightly packed: 3 bytes per pixel (red, green, blue)
// for RGB, 4 (red, green, blue, alpha, not premultiplied) for RGBA.
// compression is zlib's level, 1 (fastest) to 9 (smallest).
std::vector<uint8_t> EncodePngRgb(const std::vector<uint8_t>& rgb, int width, int height,
                                  int compression = 9);
std::vector<uint8_t> EncodePngRgba(const std::vector<uint8_t>& rgba, int width, int height,
                                   int compression = 9);

} // namespace artgen
