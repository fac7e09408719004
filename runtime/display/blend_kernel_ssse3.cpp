// The blend kernel for x86 processors with SSSE3: sixteen pixels at a time,
// with the same results as the scalar kernel bit for bit. Blocks whose
// sixteen opacities are all 255 are copied and blocks all 0 are skipped,
// which covers most of a game picture (opaque middles, clear corners).
#include "blend_kernel.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

#include <cstring>

namespace corvella {
namespace {

CORVELLA_TARGET("ssse3") inline __m128i Mix(__m128i c, __m128i t, __m128i a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i aLo = _mm_unpacklo_epi8(a, zero), aHi = _mm_unpackhi_epi8(a, zero);
    // c * a + t * (255 - a) stays below 65536, so 16-bit products are exact.
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(c, zero), aLo),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_sub_epi16(full, aLo)));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(c, zero), aHi),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), _mm_sub_epi16(full, aHi)));
    __m128i mixed = _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
    // Opacity 255 takes the colour and 0 keeps the target, exactly.
    __m128i opaque = _mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(255)));
    __m128i clear = _mm_cmpeq_epi8(a, zero);
    mixed = _mm_or_si128(_mm_and_si128(opaque, c), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, t), _mm_andnot_si128(clear, mixed));
}

} // namespace

CORVELLA_TARGET("ssse3") void BlendRowSsse3(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    // Each opacity repeated for the three bytes of its pixel, for the three
    // 16-byte thirds of a block of sixteen pixels.
    const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i spread1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i spread2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 16 <= n; i += 16, dst += 48, src += 48) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        int allClear = _mm_movemask_epi8(_mm_cmpeq_epi8(a, zero));
        if (allClear == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, ones)) == 0xFFFF) {
            std::memcpy(dst, src, 48);
            continue;
        }
        __m128i* d = reinterpret_cast<__m128i*>(dst);
        const __m128i* s = reinterpret_cast<const __m128i*>(src);
        _mm_storeu_si128(d, Mix(_mm_loadu_si128(s), _mm_loadu_si128(d), _mm_shuffle_epi8(a, spread0)));
        _mm_storeu_si128(d + 1,
                         Mix(_mm_loadu_si128(s + 1), _mm_loadu_si128(d + 1), _mm_shuffle_epi8(a, spread1)));
        _mm_storeu_si128(d + 2,
                         Mix(_mm_loadu_si128(s + 2), _mm_loadu_si128(d + 2), _mm_shuffle_epi8(a, spread2)));
    }
    if (i < n) BlendRowScalar(dst, src, alpha + i, n - i);
}

bool BlendSsse3Available() { return CpuHasSsse3(); }

} // namespace corvella

#else

namespace corvella {
void BlendRowSsse3(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    BlendRowScalar(dst, src, alpha, n);
}
bool BlendSsse3Available() { return false; }
} // namespace corvella

#endif
