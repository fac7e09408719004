// The row kernels that put picture pixels into a target. Pictures keep
// 24-bit pixels (blue, green, red); targets hold the window's own 32-bit
// pixels (blue, green, red and a spare byte that stays 0), so that a frame
// composed into the screen buffer goes to the window without a conversion.
//
// The blend kernel mixes a row by per-pixel opacity, with the runtime's rule
//   a = 0: the target stays; a = 255: the source replaces it;
//   otherwise each of blue, green, red becomes (c * a + t * (255 - a)) >> 8.
// The shift (not a division by 255) means a mix never quite reaches the full
// value: white over white at 128 gives 254. The spare byte is mixed by the
// same rule from a source byte of 0, so a spare byte of 0 stays 0.
//
// The copy kernel writes a row of opaque pixels: each source pixel's three
// bytes and a spare byte of 0.
#pragma once

#include <cstdint>

namespace corvella {

// dst holds n target pixels (4 bytes each), src n picture pixels (3 bytes
// each) and alpha n opacities.
void BlendRow(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
// dst holds n target pixels, src n picture pixels.
void CopyRow(uint8_t* dst, const uint8_t* src, int n);

// The portable scalar versions are the rule; BlendRow and CopyRow use the
// fastest version this processor runs, with the same results bit for bit.
void BlendRowScalar(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
void CopyRowScalar(uint8_t* dst, const uint8_t* src, int n);
// The x86 SSSE3 versions and whether this processor can run them.
void BlendRowSsse3(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
void CopyRowSsse3(uint8_t* dst, const uint8_t* src, int n);
bool BlendSsse3Available();
// The x86 AVX2 versions and whether this processor can run them.
void BlendRowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
void CopyRowAvx2(uint8_t* dst, const uint8_t* src, int n);
bool BlendAvx2Available();
// The x86 AVX-512 versions (byte and word operations, byte permutes) and
// whether this processor can run them.
void BlendRowAvx512(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
void CopyRowAvx512(uint8_t* dst, const uint8_t* src, int n);
bool BlendAvx512Available();

} // namespace corvella
