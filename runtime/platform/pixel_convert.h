// Turning the runtime's 24-bit pictures (blue, green, red) into the 32-bit
// pixels a window surface takes (blue, green, red, then a byte set to 255).
#pragma once

#include <cstdint>

namespace corvella {

// Converts width x height pixels, rows of srcStride and dstStride bytes.
void ConvertBgr24ToXrgb32(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                          int height);

// The portable version and the x86 SSSE3 one, with the same results.
void ConvertBgr24ToXrgb32Scalar(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                                int height);
void ConvertBgr24ToXrgb32Ssse3(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                               int height);
bool ConvertSsse3Available();

} // namespace corvella
