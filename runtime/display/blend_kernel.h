// The blend kernel: mixes one row of source pixels into a 24-bit target by
// per-pixel opacity, with the runtime's rule
//   a = 0: the target stays; a = 255: the source replaces it;
//   otherwise each of blue, green, red becomes (c * a + t * (255 - a)) >> 8.
// The shift (not a division by 255) means a mix never quite reaches the full
// value: white over white at 128 gives 254.
#pragma once

#include <cstdint>

namespace corvella {

// dst and src hold n pixels of blue, green, red; alpha holds n opacities.
void BlendRow(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);

// The portable scalar version; BlendRow may use a faster one with the same results.
void BlendRowScalar(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
// The x86 SSSE3 version and whether this processor can run it.
void BlendRowSsse3(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
bool BlendSsse3Available();
// The x86 AVX2 version and whether this processor can run it.
void BlendRowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
bool BlendAvx2Available();

} // namespace corvella
