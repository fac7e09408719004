// The blend kernel for x86 processors with AVX2: the sixteen-pixel blocks of
// the SSSE3 kernel with the 16-bit arithmetic done sixteen lanes at a time,
// thirty-two-pixel runs of clear or opaque pixels skipped or copied at once,
// and the row's last pixels blended through a padded block instead of one by
// one. The results are the scalar kernel's, bit for bit.
#include "blend_kernel.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

#include <cstring>

namespace corvella {
namespace {

// Mixes sixteen bytes of colour into sixteen bytes of target by sixteen
// opacities (one per byte, already spread over the pixels' three bytes).
CORVELLA_TARGET("avx2") inline __m128i Mix(__m128i c, __m128i t, __m128i a) {
    const __m256i c16 = _mm256_cvtepu8_epi16(c);
    const __m256i t16 = _mm256_cvtepu8_epi16(t);
    const __m256i a16 = _mm256_cvtepu8_epi16(a);
    // c * a + t * (255 - a) stays below 65536, so 16-bit products are exact.
    const __m256i sum = _mm256_add_epi16(
        _mm256_mullo_epi16(c16, a16), _mm256_mullo_epi16(t16, _mm256_sub_epi16(_mm256_set1_epi16(255), a16)));
    const __m256i shifted = _mm256_srli_epi16(sum, 8);
    __m128i mixed = _mm_packus_epi16(_mm256_castsi256_si128(shifted), _mm256_extracti128_si256(shifted, 1));
    // Opacity 255 takes the colour and 0 keeps the target, exactly.
    const __m128i opaque = _mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(255)));
    const __m128i clear = _mm_cmpeq_epi8(a, _mm_setzero_si128());
    mixed = _mm_blendv_epi8(mixed, c, opaque);
    return _mm_blendv_epi8(mixed, t, clear);
}

// Blends one block of sixteen pixels (48 bytes) by the sixteen opacities in a.
CORVELLA_TARGET("avx2") inline void Block(uint8_t* dst, const uint8_t* src, __m128i a) {
    // Each opacity repeated for the three bytes of its pixel, for the three
    // 16-byte thirds of the block.
    const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i spread1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i spread2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    __m128i* d = reinterpret_cast<__m128i*>(dst);
    const __m128i* s = reinterpret_cast<const __m128i*>(src);
    _mm_storeu_si128(d, Mix(_mm_loadu_si128(s), _mm_loadu_si128(d), _mm_shuffle_epi8(a, spread0)));
    _mm_storeu_si128(d + 1,
                     Mix(_mm_loadu_si128(s + 1), _mm_loadu_si128(d + 1), _mm_shuffle_epi8(a, spread1)));
    _mm_storeu_si128(d + 2,
                     Mix(_mm_loadu_si128(s + 2), _mm_loadu_si128(d + 2), _mm_shuffle_epi8(a, spread2)));
}

CORVELLA_TARGET("avx2") inline void BlockByMask(uint8_t* dst, const uint8_t* src, __m128i a) {
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128()));
    if (clear == 0xFFFF) return;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(255)))) == 0xFFFF) {
        std::memcpy(dst, src, 48);
        return;
    }
    Block(dst, src, a);
}

} // namespace

CORVELLA_TARGET("avx2") void BlendRowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 32 <= n; i += 32, dst += 96, src += 96) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(alpha + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, ones)) == -1) {
            std::memcpy(dst, src, 96);
            continue;
        }
        BlockByMask(dst, src, _mm256_castsi256_si128(a));
        BlockByMask(dst + 48, src + 48, _mm256_extracti128_si256(a, 1));
    }
    for (; i + 16 <= n; i += 16, dst += 48, src += 48)
        BlockByMask(dst, src, _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i)));
    if (i < n) {
        // The last pixels go through a padded block: the padding is clear, so
        // it leaves its target alone, and only the row's own bytes go back.
        const int rest = n - i;
        alignas(16) uint8_t a[16] = {};
        uint8_t s[48] = {}, d[48];
        std::memcpy(a, alpha + i, static_cast<size_t>(rest));
        std::memcpy(s, src, static_cast<size_t>(rest) * 3);
        std::memcpy(d, dst, static_cast<size_t>(rest) * 3);
        Block(d, s, _mm_load_si128(reinterpret_cast<const __m128i*>(a)));
        std::memcpy(dst, d, static_cast<size_t>(rest) * 3);
    }
}

bool BlendAvx2Available() { return CpuHasAvx2(); }

} // namespace corvella

#else

namespace corvella {
void BlendRowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    BlendRowScalar(dst, src, alpha, n);
}
bool BlendAvx2Available() { return false; }
} // namespace corvella

#endif
