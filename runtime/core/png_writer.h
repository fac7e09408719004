// Writes 24-bit top-down pictures (blue, green, red) as PNG files; used for
// screenshots and by tests that compare pictures.
#pragma once

#include <cstdint>

namespace corvella {

bool WritePngBgr(const char* path, const uint8_t* bgr, int width, int height, int stride);

} // namespace corvella
