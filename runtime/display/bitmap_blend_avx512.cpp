// The bitmap blend kernel for x86 processors with AVX-512 (byte and word
// operations and byte permutes): sixty-four pixels at a time. Their 256
// source bytes are sorted into the target's 192 colour bytes, and their
// opacities spread over those bytes, by two-register byte permutes; the
// target is read and written as three whole registers, each read before any
// write of the block, so no read waits on a write it overlaps. The steps of
// the rule are the SSSE3 kernel's, and so are the results; a row's last
// pixels go to the AVX2 kernel.
#include "bitmap_blend.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

// GCC 12 takes the deliberately undefined lanes inside its own AVX-512
// intrinsics for uninitialised variables; the warning says nothing of this code.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace corvella {
namespace {

#define CORVELLA_AVX512 CORVELLA_TARGET("avx512f,avx512bw,avx512vl,avx512vbmi")

// The permute indices of target register j (bytes 64j..64j+63): byte b is
// channel b % 3 (blue, green, red) of pixel b / 3, which is byte 3 - b % 3
// (colour) or byte 0 (opacity) of that pixel's four. Indices count from the
// first of the two source registers the permute reads, source 21j / 16.
struct Indices {
    alignas(64) uint8_t colour[3][64];
    alignas(64) uint8_t alpha[3][64];
    Indices() {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 64; ++i) {
                const int b = 64 * j + i, pixel = b / 3, base = 64 * j;
                colour[j][i] = static_cast<uint8_t>(pixel * 4 + 3 - b % 3 - base);
                alpha[j][i] = static_cast<uint8_t>(pixel * 4 - base);
            }
    }
};
const Indices g_indices;

// t becomes (t * k + 128) / 255 for thirty-two lanes of words.
CORVELLA_AVX512 inline __m512i Divide(__m512i t, __m512i k) {
    const __m512i x = _mm512_add_epi16(_mm512_mullo_epi16(t, k), _mm512_set1_epi16(128));
    return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

// min(255, c + (t * k + 128) / 255) for sixty-four bytes.
CORVELLA_AVX512 inline __m512i Mix(__m512i c, __m512i t, __m512i k) {
    const __m512i lo = Divide(_mm512_cvtepu8_epi16(_mm512_castsi512_si256(t)),
                              _mm512_cvtepu8_epi16(_mm512_castsi512_si256(k)));
    const __m512i hi = Divide(_mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(t, 1)),
                              _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(k, 1)));
    const __m512i mixed =
        _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi16_epi8(lo)), _mm512_cvtepi16_epi8(hi), 1);
    return _mm512_adds_epu8(c, mixed);
}

} // namespace

CORVELLA_AVX512 void BitmapBlendRowAvx512(uint8_t* dst, const uint8_t* src, int n) {
    const __m512i alphaBytes = _mm512_set1_epi32(0xFF);
    int i = 0;
    for (; i + 64 <= n; i += 64, dst += 192, src += 256) {
        __m512i s[4];
        for (int r = 0; r < 4; ++r)
            s[r] = _mm512_loadu_si512(src + 64 * r);
        // Pixels all zero leave the target as it is.
        const __m512i any = _mm512_or_si512(_mm512_or_si512(s[0], s[1]), _mm512_or_si512(s[2], s[3]));
        if (_mm512_test_epi32_mask(any, any) == 0) continue;
        __m512i colour[3];
        for (int j = 0; j < 3; ++j)
            colour[j] = _mm512_permutex2var_epi8(s[j], _mm512_load_si512(g_indices.colour[j]), s[j + 1]);
        // Opaque pixels are their colour.
        const __m512i all = _mm512_and_si512(_mm512_and_si512(s[0], s[1]), _mm512_and_si512(s[2], s[3]));
        if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(all, alphaBytes), alphaBytes) == 0xFFFF) {
            for (int j = 0; j < 3; ++j)
                _mm512_storeu_si512(dst + 64 * j, colour[j]);
            continue;
        }
        __m512i t[3];
        for (int j = 0; j < 3; ++j)
            t[j] = _mm512_loadu_si512(dst + 64 * j);
        for (int j = 0; j < 3; ++j) {
            const __m512i k = _mm512_xor_si512(
                _mm512_permutex2var_epi8(s[j], _mm512_load_si512(g_indices.alpha[j]), s[j + 1]),
                _mm512_set1_epi8(-1));
            _mm512_storeu_si512(dst + 64 * j, Mix(colour[j], t[j], k));
        }
    }
    if (i < n) BitmapBlendRowAvx2(dst, src, n - i);
}

bool BitmapBlendAvx512Available() { return CpuHasAvx512Bytes(); }

} // namespace corvella

#else

namespace corvella {
void BitmapBlendRowAvx512(uint8_t* dst, const uint8_t* src, int n) { BitmapBlendRowScalar(dst, src, n); }
bool BitmapBlendAvx512Available() { return false; }
} // namespace corvella

#endif
