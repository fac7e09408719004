// The bitmap blend kernel: mixes one row of premultiplied bitmap pixels into
// a 32-bit target (blue, green, red, spare). A bitmap pixel is four bytes,
// alpha A then red, green and blue, each colour already multiplied by
// A / 255. With k = 255 - A, each of the target's blue, green and red bytes t
// becomes
//   min(255, c + (t * k + 128) / 255)      (integer division)
// where c is the pixel's blue, green or red byte. A colour byte above its
// alpha is not an error: it adds light and is capped at 255. The spare byte
// takes the same rule with c = 0, so a spare byte of 0 stays 0.
#pragma once

#include "blend_kernel.h"

#include <cstdint>

namespace corvella {

// dst holds n target pixels, src n bitmap pixels (4 bytes each).
void BitmapBlendRow(uint8_t* dst, const uint8_t* src, int n);

// The portable scalar version; BitmapBlendRow may use a faster one with the same results.
void BitmapBlendRowScalar(uint8_t* dst, const uint8_t* src, int n);
// The x86 SSSE3, AVX2 and AVX-512 versions; only to be called when the
// processor can run them (BlendSsse3Available(), BlendAvx2Available() and
// BlendAvx512Available() in blend_kernel.h).
void BitmapBlendRowSsse3(uint8_t* dst, const uint8_t* src, int n);
void BitmapBlendRowAvx2(uint8_t* dst, const uint8_t* src, int n);
void BitmapBlendRowAvx512(uint8_t* dst, const uint8_t* src, int n);
bool BitmapBlendAvx512Available();

} // namespace corvella
