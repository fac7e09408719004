/*
 * Blends a row of three-byte pixels by per-pixel opacity, handing it to a kernel picked on first
 * use, with the scalar loop as the fallback.
 */
#include "blend_kernel.h"

#include <cstring>

namespace corvella {

void BlendRowScalar(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    for (int i = 0; i < n; ++i, dst += 3, src += 3) {
        const unsigned a = alpha[i];
        // The formula would darken even an untouched target: 200 * 255 >> 8 is 199.
        if (a == 0) continue;
        if (a == 255) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            continue;
        }
        const unsigned na = 255 - a;
        // With source 200, target 100 and opacity 128: (25600 + 12700) >> 8 = 149.
        dst[0] = static_cast<uint8_t>((src[0] * a + dst[0] * na) >> 8);
        dst[1] = static_cast<uint8_t>((src[1] * a + dst[1] * na) >> 8);
        dst[2] = static_cast<uint8_t>((src[2] * a + dst[2] * na) >> 8);
    }
}

namespace {
using BlendFn = void (*)(uint8_t*, const uint8_t*, const uint8_t*, int);
// Chosen once, at the first blend, by what the processor offers.
BlendFn Choose() {
    if (BlendAvx2Available()) return BlendRowAvx2;
    return BlendSsse3Available() ? BlendRowSsse3 : BlendRowScalar;
}
} // namespace

void BlendRow(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    // Initialising a local static is thread-safe, so concurrent first blends still run Choose
    // once.
    static const BlendFn kernel = Choose();
    kernel(dst, src, alpha, n);
}

} // namespace corvella
