#include "bitmap_blend.h"

#include "blend_kernel.h"

namespace corvella {

void BitmapBlendRowScalar(uint8_t* dst, const uint8_t* src, int n) {
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        const unsigned k = 255u - src[0];
        // Memory order of a bitmap pixel is A, R, G, B; of the target B, G,
        // R and the spare byte, whose colour is 0.
        for (int ch = 0; ch < 4; ++ch) {
            const unsigned c = ch < 3 ? src[3 - ch] : 0;
            const unsigned mixed = c + (dst[ch] * k + 128) / 255;
            dst[ch] = static_cast<uint8_t>(mixed > 255 ? 255 : mixed);
        }
    }
}

bool BitmapBlendAvx512Available() { return BlendAvx512Available(); }

namespace {
using BitmapBlendFn = void (*)(uint8_t*, const uint8_t*, int);
// Chosen once, at the first blend, by what the processor offers.
BitmapBlendFn Choose() {
    if (BitmapBlendAvx512Available()) return BitmapBlendRowAvx512;
    if (BlendAvx2Available()) return BitmapBlendRowAvx2;
    return BlendSsse3Available() ? BitmapBlendRowSsse3 : BitmapBlendRowScalar;
}
} // namespace

void BitmapBlendRow(uint8_t* dst, const uint8_t* src, int n) {
    static const BitmapBlendFn kernel = Choose();
    kernel(dst, src, n);
}

} // namespace corvella
