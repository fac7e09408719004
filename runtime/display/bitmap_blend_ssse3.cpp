// The bitmap blend kernel for x86 processors with SSSE3: sixteen pixels at a
// time, with the same results as the scalar kernel bit for bit. The sixteen
// four-byte source pixels are shuffled into the three-byte order of the
// target; blocks of sixteen clear pixels (all bytes 0) are skipped and
// blocks of sixteen opaque pixels are copied, which covers most of a
// painted bitmap.
#include "bitmap_blend.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

namespace corvella {
namespace {

// One 16-byte third of a block: t becomes min(255, c + (t * k + 128) / 255).
CORVELLA_TARGET("ssse3") inline __m128i Mix(__m128i c, __m128i t, __m128i k) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    // x / 255 for 0 <= x < 65536 is (x * 0x8081) >> 23; t * k + 128 stays
    // below 65536, so the 16-bit products and sums are exact.
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(k, zero)), half);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(k, zero)), half);
    lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7);
    hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7);
    // The saturating add is exactly min(255, c + q).
    return _mm_adds_epu8(c, _mm_packus_epi16(lo, hi));
}

// Joins four vectors that hold 12 useful bytes each into three full ones.
CORVELLA_TARGET("ssse3") inline void Join(__m128i p0, __m128i p1, __m128i p2, __m128i p3, __m128i out[3]) {
    out[0] = _mm_or_si128(p0, _mm_slli_si128(p1, 12));
    out[1] = _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8));
    out[2] = _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4));
}

} // namespace

CORVELLA_TARGET("ssse3") void BitmapBlendRowSsse3(uint8_t* dst, const uint8_t* src, int n) {
    // Four pixels A R G B -> twelve bytes B G R, and their alphas three times each.
    const __m128i toColour = _mm_setr_epi8(3, 2, 1, 7, 6, 5, 11, 10, 9, 15, 14, 13, -1, -1, -1, -1);
    const __m128i toAlpha = _mm_setr_epi8(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 16 <= n; i += 16, dst += 48, src += 64) {
        const __m128i* s = reinterpret_cast<const __m128i*>(src);
        __m128i s0 = _mm_loadu_si128(s), s1 = _mm_loadu_si128(s + 1);
        __m128i s2 = _mm_loadu_si128(s + 2), s3 = _mm_loadu_si128(s + 3);
        __m128i any = _mm_or_si128(_mm_or_si128(s0, s1), _mm_or_si128(s2, s3));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;
        __m128i colour[3];
        Join(_mm_shuffle_epi8(s0, toColour), _mm_shuffle_epi8(s1, toColour), _mm_shuffle_epi8(s2, toColour),
             _mm_shuffle_epi8(s3, toColour), colour);
        __m128i* d = reinterpret_cast<__m128i*>(dst);
        __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), _mm_and_si128(s2, s3));
        // Opaque pixels keep none of the target: (t * 0 + 128) / 255 is 0.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(all, ones)) & 0x1111) == 0x1111) {
            _mm_storeu_si128(d, colour[0]);
            _mm_storeu_si128(d + 1, colour[1]);
            _mm_storeu_si128(d + 2, colour[2]);
            continue;
        }
        __m128i alpha[3];
        Join(_mm_shuffle_epi8(s0, toAlpha), _mm_shuffle_epi8(s1, toAlpha), _mm_shuffle_epi8(s2, toAlpha),
             _mm_shuffle_epi8(s3, toAlpha), alpha);
        for (int part = 0; part < 3; ++part) {
            __m128i k = _mm_xor_si128(alpha[part], ones); // 255 - A
            _mm_storeu_si128(d + part, Mix(colour[part], _mm_loadu_si128(d + part), k));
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
