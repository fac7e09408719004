// The bitmap blend kernel for x86 processors with SSSE3: sixteen pixels at a
// time, with the same results as the scalar kernel bit for bit. Each source
// pixel's bytes are shuffled into the target's order in place (a bitmap
// pixel and a target pixel are both four bytes); blocks of sixteen clear
// pixels (all bytes 0) are skipped and blocks of sixteen opaque pixels are
// copied, which covers most of a painted bitmap.
#include "bitmap_blend.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

namespace corvella {
namespace {

#define CORVELLA_SSSE3 CORVELLA_TARGET("ssse3")

// (x + 128) / 255 for 0 <= x <= 255 * 255 is ((x + 129) * 257) >> 16, for
// sixteen-bit lanes: one add and one high multiply.
CORVELLA_SSSE3 inline __m128i DivideRounded(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(129)), _mm_set1_epi16(257));
}

// Four target pixels t become min(255, c + (t * k + 128) / 255), k holding
// each pixel's 255 - A in all four of its bytes. The even bytes (blue, red)
// and the odd ones (green, spare) are worked on as 16-bit words in place;
// t * k + 129 stays below 65536, so the products and sums are exact.
CORVELLA_SSSE3 inline __m128i Mix(__m128i c, __m128i t, __m128i k) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i kw = _mm_and_si128(k, low);
    const __m128i even = DivideRounded(_mm_mullo_epi16(_mm_and_si128(t, low), kw));
    const __m128i odd = DivideRounded(_mm_mullo_epi16(_mm_srli_epi16(t, 8), kw));
    // The saturating add is exactly min(255, c + q).
    return _mm_adds_epu8(c, _mm_or_si128(even, _mm_slli_epi16(odd, 8)));
}

} // namespace

CORVELLA_SSSE3 void BitmapBlendRowSsse3(uint8_t* dst, const uint8_t* src, int n) {
    // A R G B -> B G R and a spare 0; and A four times.
    const __m128i toColour = _mm_setr_epi8(3, 2, 1, -1, 7, 6, 5, -1, 11, 10, 9, -1, 15, 14, 13, -1);
    const __m128i toAlpha = _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 16 <= n; i += 16, dst += 64, src += 64) {
        const __m128i* s = reinterpret_cast<const __m128i*>(src);
        __m128i p[4];
        for (int q = 0; q < 4; ++q)
            p[q] = _mm_loadu_si128(s + q);
        const __m128i any = _mm_or_si128(_mm_or_si128(p[0], p[1]), _mm_or_si128(p[2], p[3]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst);
        const __m128i all = _mm_and_si128(_mm_and_si128(p[0], p[1]), _mm_and_si128(p[2], p[3]));
        // Opaque pixels keep none of the target: (t * 0 + 128) / 255 is 0.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(all, ones)) & 0x1111) == 0x1111) {
            for (int q = 0; q < 4; ++q)
                _mm_storeu_si128(d + q, _mm_shuffle_epi8(p[q], toColour));
            continue;
        }
        for (int q = 0; q < 4; ++q) {
            const __m128i k = _mm_xor_si128(_mm_shuffle_epi8(p[q], toAlpha), ones); // 255 - A
            _mm_storeu_si128(d + q, Mix(_mm_shuffle_epi8(p[q], toColour), _mm_loadu_si128(d + q), k));
        }
    }
    if (i < n) BitmapBlendRowScalar(dst, src, n - i);
}

} // namespace corvella

#else

namespace corvella {
void BitmapBlendRowSsse3(uint8_t* dst, const uint8_t* src, int n) { BitmapBlendRowScalar(dst, src, n); }
} // namespace corvella

#endif
