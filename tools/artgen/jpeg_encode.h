// JPEG encoding of finished pictures, in memory, with fixed settings.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// rgb: top-down rows of red, green, blue bytes, tightly packed.
std::vector<uint8_t> EncodeJpegRgb(const std::vector<uint8_t>& rgb, int width, int height, int quality);

} // namespace artgen
