// The row kernels for x86 processors with SSSE3: sixteen pixels at a time,
// with the same results as the scalar kernels bit for bit. Blocks whose
// sixteen opacities are all 255 are copied and blocks all 0 are skipped,
// which covers most of a game picture (opaque middles, clear corners).
#include "blend_kernel.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

namespace corvella {
namespace {

#define CORVELLA_SSSE3 CORVELLA_TARGET("ssse3")

// Sixteen picture pixels (48 bytes) as four registers of target pixels with
// a spare byte of 0. The last quarter is read from byte 32, so no load
// passes the block's 48 bytes.
CORVELLA_SSSE3 inline void Widen(const uint8_t* src, __m128i out[4]) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i spreadLast = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    out[0] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), spread);
    out[1] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12)), spread);
    out[2] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 24)), spread);
    out[3] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32)), spreadLast);
}

// Mixes four target pixels t with four colours c by the opacities in a (each
// pixel's opacity in all four of its bytes). The even bytes (blue, red) and
// the odd ones (green, spare) are worked on as 16-bit words in place.
CORVELLA_SSSE3 inline __m128i Mix(__m128i c, __m128i t, __m128i a) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i aw = _mm_and_si128(a, low);
    const __m128i naw = _mm_sub_epi16(low, aw);
    // c * a + t * (255 - a) stays below 65536, so 16-bit products are exact.
    const __m128i even = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(c, low), aw),
                                       _mm_mullo_epi16(_mm_and_si128(t, low), naw));
    const __m128i odd =
        _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(c, 8), aw), _mm_mullo_epi16(_mm_srli_epi16(t, 8), naw));
    __m128i mixed = _mm_or_si128(_mm_srli_epi16(even, 8), _mm_andnot_si128(low, odd));
    // Opacity 255 takes the colour and 0 keeps the target, exactly.
    const __m128i opaque = _mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(255)));
    const __m128i clear = _mm_cmpeq_epi8(a, _mm_setzero_si128());
    mixed = _mm_or_si128(_mm_and_si128(opaque, c), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, t), _mm_andnot_si128(clear, mixed));
}

} // namespace

CORVELLA_SSSE3 void BlendRowSsse3(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    // Each opacity repeated for the four bytes of its pixel, for the four
    // quarters of a block of sixteen pixels.
    const __m128i quarter[4] = {
        _mm_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3),
        _mm_setr_epi8(4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7),
        _mm_setr_epi8(8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11),
        _mm_setr_epi8(12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15),
    };
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 16 <= n; i += 16, dst += 64, src += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, zero)) == 0xFFFF) continue;
        __m128i c[4];
        Widen(src, c);
        __m128i* d = reinterpret_cast<__m128i*>(dst);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, ones)) == 0xFFFF) {
            for (int q = 0; q < 4; ++q)
                _mm_storeu_si128(d + q, c[q]);
            continue;
        }
        for (int q = 0; q < 4; ++q)
            _mm_storeu_si128(d + q, Mix(c[q], _mm_loadu_si128(d + q), _mm_shuffle_epi8(a, quarter[q])));
    }
    if (i < n) BlendRowScalar(dst, src, alpha + i, n - i);
}

CORVELLA_SSSE3 void CopyRowSsse3(uint8_t* dst, const uint8_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16, dst += 64, src += 48) {
        __m128i c[4];
        Widen(src, c);
        __m128i* d = reinterpret_cast<__m128i*>(dst);
        for (int q = 0; q < 4; ++q)
            _mm_storeu_si128(d + q, c[q]);
    }
    if (i < n) CopyRowScalar(dst, src, n - i);
}

bool BlendSsse3Available() { return CpuHasSsse3(); }

} // namespace corvella

#else

namespace corvella {
void BlendRowSsse3(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    BlendRowScalar(dst, src, alpha, n);
}
void CopyRowSsse3(uint8_t* dst, const uint8_t* src, int n) { CopyRowScalar(dst, src, n); }
bool BlendSsse3Available() { return false; }
} // namespace corvella

#endif
