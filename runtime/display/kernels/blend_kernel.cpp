/*
 * Puts rows of 24-bit pixels into 32-bit targets, either mixed by opacity or copied as opaque.
 * Each public call forwards its row unchanged to a kernel that it picks on its first call and then
 * keeps.
 */
#include "blend_kernel.h"

namespace corvella {

void BlendRowScalar(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    for (int i = 0; i < n; ++i, dst += 4, src += 3) {
        const unsigned a = alpha[i];
        // Without this case the shift would darken a target under clear pixels: (200 * 255) >> 8
        // is 199.
        if (a == 0) continue;
        if (a == 255) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 0;
            continue;
        }
        // The weights add up to 255, so a sum is at most 65025 and fits a byte after the shift.
        const unsigned na = 255 - a;
        dst[0] = static_cast<uint8_t>((src[0] * a + dst[0] * na) >> 8);
        dst[1] = static_cast<uint8_t>((src[1] * a + dst[1] * na) >> 8);
        dst[2] = static_cast<uint8_t>((src[2] * a + dst[2] * na) >> 8);
        dst[3] = static_cast<uint8_t>((dst[3] * na) >> 8);
    }
}

void CopyRowScalar(uint8_t* dst, const uint8_t* src, int n) {
    for (int i = 0; i < n; ++i, dst += 4, src += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 0;
    }
}

namespace {
using BlendFn = void (*)(uint8_t*, const uint8_t*, const uint8_t*, int);
using CopyFn = void (*)(uint8_t*, const uint8_t*, int);
// Chosen once, at the first use, by what the processor offers.
BlendFn ChooseBlend() {
    // Tested from widest to narrowest, since a processor with AVX-512 would pass the later tests
    // too.
    if (BlendAvx512Available()) return BlendRowAvx512;
    if (BlendAvx2Available()) return BlendRowAvx2;
    return BlendSsse3Available() ? BlendRowSsse3 : BlendRowScalar;
}
CopyFn ChooseCopy() {
    if (BlendAvx512Available()) return CopyRowAvx512;
    if (BlendAvx2Available()) return CopyRowAvx2;
    return BlendSsse3Available() ? CopyRowSsse3 : CopyRowScalar;
}
} // namespace

void BlendRow(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    // A static local is initialised once even when threads make the first call together.
    static const BlendFn kernel = ChooseBlend();
    kernel(dst, src, alpha, n);
}

void CopyRow(uint8_t* dst, const uint8_t* src, int n) {
    static const CopyFn kernel = ChooseCopy();
    kernel(dst, src, n);
}

} // namespace corvella
