// The bitmap blend kernel for x86 processors with AVX2: the SSSE3 kernel's
// steps on registers of eight pixels, thirty-two pixels at a time, with the
// row's last pixels as the end of a block that reaches back over the pixels
// before them (a padded block when the row is shorter than one). The results
// are the scalar kernel's, bit for bit.
#include "bitmap_blend.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

#include <cstring>

namespace corvella {
namespace {

#define CORVELLA_AVX2 CORVELLA_TARGET("avx2")

// (x + 128) / 255 for 0 <= x <= 255 * 255 is ((x + 129) * 257) >> 16, for
// sixteen-bit lanes: one add and one high multiply.
CORVELLA_AVX2 inline __m256i DivideRounded(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(129)), _mm256_set1_epi16(257));
}

// Eight target pixels t become min(255, c + (t * k + 128) / 255), k holding
// each pixel's 255 - A in all four of its bytes; even and odd bytes as
// 16-bit words in place, as in the SSSE3 kernel.
CORVELLA_AVX2 inline __m256i Mix(__m256i c, __m256i t, __m256i k) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i kw = _mm256_and_si256(k, low);
    const __m256i even = DivideRounded(_mm256_mullo_epi16(_mm256_and_si256(t, low), kw));
    const __m256i odd = DivideRounded(_mm256_mullo_epi16(_mm256_srli_epi16(t, 8), kw));
    return _mm256_adds_epu8(c, _mm256_or_si256(even, _mm256_slli_epi16(odd, 8)));
}

// Blends eight pixels p (already read) into the eight target pixels at d.
CORVELLA_AVX2 inline void Eight(uint8_t* d, __m256i p, bool opaque) {
    // A R G B -> B G R and a spare 0; and A four times.
    const __m256i toColour = _mm256_setr_epi8(3, 2, 1, -1, 7, 6, 5, -1, 11, 10, 9, -1, 15, 14, 13, -1, 3, 2,
                                              1, -1, 7, 6, 5, -1, 11, 10, 9, -1, 15, 14, 13, -1);
    const __m256i toAlpha = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0,
                                             4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    __m256i* target = reinterpret_cast<__m256i*>(d);
    const __m256i c = _mm256_shuffle_epi8(p, toColour);
    if (opaque) {
        _mm256_storeu_si256(target, c);
        return;
    }
    const __m256i k = _mm256_xor_si256(_mm256_shuffle_epi8(p, toAlpha), _mm256_set1_epi8(-1)); // 255 - A
    _mm256_storeu_si256(target, Mix(c, _mm256_loadu_si256(target), k));
}

// Blends a block of thirty-two pixels; those before pixel first are taken
// as all zero bytes, which leave their target alone. The four registers are
// kept apart (not in an array), so that they stay in registers.
CORVELLA_AVX2 inline void Block(uint8_t* dst, const uint8_t* src, int first = 0) {
    const __m256i* s = reinterpret_cast<const __m256i*>(src);
    __m256i p0 = _mm256_loadu_si256(s), p1 = _mm256_loadu_si256(s + 1);
    __m256i p2 = _mm256_loadu_si256(s + 2), p3 = _mm256_loadu_si256(s + 3);
    if (first > 0) {
        const __m256i pixel = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i before = _mm256_set1_epi32(first - 1);
        p0 = _mm256_and_si256(p0, _mm256_cmpgt_epi32(pixel, before));
        p1 = _mm256_and_si256(p1, _mm256_cmpgt_epi32(_mm256_add_epi32(pixel, _mm256_set1_epi32(8)), before));
        p2 = _mm256_and_si256(p2, _mm256_cmpgt_epi32(_mm256_add_epi32(pixel, _mm256_set1_epi32(16)), before));
        p3 = _mm256_and_si256(p3, _mm256_cmpgt_epi32(_mm256_add_epi32(pixel, _mm256_set1_epi32(24)), before));
    }
    // Pixels all zero leave the target as it is.
    const __m256i any = _mm256_or_si256(_mm256_or_si256(p0, p1), _mm256_or_si256(p2, p3));
    if (_mm256_testz_si256(any, any)) return;
    // Opaque pixels keep none of the target: (t * 0 + 128) / 255 is 0.
    const __m256i all = _mm256_and_si256(_mm256_and_si256(p0, p1), _mm256_and_si256(p2, p3));
    const bool opaque =
        (_mm256_movemask_epi8(_mm256_cmpeq_epi8(all, _mm256_set1_epi8(-1))) & 0x11111111) == 0x11111111;
    Eight(dst, p0, opaque);
    Eight(dst + 32, p1, opaque);
    Eight(dst + 64, p2, opaque);
    Eight(dst + 96, p3, opaque);
}

} // namespace

CORVELLA_AVX2 void BitmapBlendRowAvx2(uint8_t* dst, const uint8_t* src, int n) {
    int i = 0;
    for (; i + 32 <= n; i += 32, dst += 128, src += 128)
        Block(dst, src);
    if (i == n) return;
    const int rest = n - i;
    if (i >= 32) {
        // The last pixels as the end of a block of thirty-two that reaches
        // back over pixels already blended, which it leaves alone.
        Block(dst - 4 * (32 - rest), src - 4 * (32 - rest), 32 - rest);
        return;
    }
    {
        // A row shorter than a block goes through a padded block: pixels of
        // all zero bytes leave their target alone, and only the row's own
        // bytes go back.
        uint8_t s[128] = {}, d[128];
        std::memcpy(s, src, static_cast<size_t>(rest) * 4);
        std::memcpy(d, dst, static_cast<size_t>(rest) * 4);
        Block(d, s);
        std::memcpy(dst, d, static_cast<size_t>(rest) * 4);
    }
}

} // namespace corvella

#else

namespace corvella {
void BitmapBlendRowAvx2(uint8_t* dst, const uint8_t* src, int n) { BitmapBlendRowScalar(dst, src, n); }
} // namespace corvella

#endif
