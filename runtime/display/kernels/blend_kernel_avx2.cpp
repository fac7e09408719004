// The row kernels for x86 processors with AVX2: blocks of sixteen pixels as
// two registers of eight target pixels, thirty-two-pixel runs of clear or
// opaque pixels skipped or copied at once, and the row's last pixels as the
// end of a block that reaches back over the pixels before them (a padded
// block when the row is shorter than one). The results are the scalar
// kernels', bit for bit.
#include "blend_kernel.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

#include <cstring>

namespace corvella {
namespace {

#define CORVELLA_AVX2 CORVELLA_TARGET("avx2")

CORVELLA_AVX2 inline __m256i Pair(const uint8_t* low, const uint8_t* high) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// Sixteen picture pixels (48 bytes) as two registers of eight target pixels
// with a spare byte of 0. The last quarter is read from byte 32, so no load
// passes the block's 48 bytes.
CORVELLA_AVX2 inline void Widen(const uint8_t* src, __m256i out[2]) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1,
                                            3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i spreadLast = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4, 5, 6,
                                                -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    out[0] = _mm256_shuffle_epi8(Pair(src, src + 12), spread);
    out[1] = _mm256_shuffle_epi8(Pair(src + 24, src + 32), spreadLast);
}

// Mixes eight target pixels t with eight colours c by the opacities in a
// (each pixel's opacity in all four of its bytes). The even bytes (blue,
// red) and the odd ones (green, spare) are worked on as 16-bit words in place.
CORVELLA_AVX2 inline __m256i Mix(__m256i c, __m256i t, __m256i a) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i aw = _mm256_and_si256(a, low);
    const __m256i naw = _mm256_sub_epi16(low, aw);
    // c * a + t * (255 - a) stays below 65536, so 16-bit products are exact.
    const __m256i even = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(c, low), aw),
                                          _mm256_mullo_epi16(_mm256_and_si256(t, low), naw));
    const __m256i odd = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(c, 8), aw),
                                         _mm256_mullo_epi16(_mm256_srli_epi16(t, 8), naw));
    const __m256i mixed = _mm256_or_si256(_mm256_srli_epi16(even, 8), _mm256_andnot_si256(low, odd));
    // Opacity 255 takes the colour and 0 keeps the target, exactly.
    const __m256i opaque = _mm256_cmpeq_epi8(a, _mm256_set1_epi8(static_cast<char>(255)));
    const __m256i clear = _mm256_cmpeq_epi8(a, _mm256_setzero_si256());
    return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, c, opaque), t, clear);
}

// Blends one block of sixteen pixels by the sixteen opacities in a.
CORVELLA_AVX2 inline void Block(uint8_t* dst, const uint8_t* src, __m128i a) {
    // Each opacity repeated for the four bytes of its pixel: pixels 0-7 for
    // the first register, 8-15 for the second.
    const __m256i first = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5,
                                           5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    const __m256i second = _mm256_setr_epi8(8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12,
                                            12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15);
    const __m256i both = _mm256_broadcastsi128_si256(a);
    __m256i c[2];
    Widen(src, c);
    __m256i* d = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(d, Mix(c[0], _mm256_loadu_si256(d), _mm256_shuffle_epi8(both, first)));
    _mm256_storeu_si256(d + 1, Mix(c[1], _mm256_loadu_si256(d + 1), _mm256_shuffle_epi8(both, second)));
}

CORVELLA_AVX2 inline void Copy(uint8_t* dst, const uint8_t* src) {
    __m256i c[2];
    Widen(src, c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), c[0]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst) + 1, c[1]);
}

CORVELLA_AVX2 inline void BlockByMask(uint8_t* dst, const uint8_t* src, __m128i a) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128())) == 0xFFFF) return;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(255)))) == 0xFFFF) {
        Copy(dst, src);
        return;
    }
    Block(dst, src, a);
}

} // namespace

CORVELLA_AVX2 void BlendRowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 32 <= n; i += 32, dst += 128, src += 96) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(alpha + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, ones)) == -1) {
            Copy(dst, src);
            Copy(dst + 64, src + 48);
            continue;
        }
        BlockByMask(dst, src, _mm256_castsi256_si128(a));
        BlockByMask(dst + 64, src + 48, _mm256_extracti128_si256(a, 1));
    }
    for (; i + 16 <= n; i += 16, dst += 64, src += 48)
        BlockByMask(dst, src, _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i)));
    if (i == n) return;
    const int rest = n - i;
    if (i >= 16) {
        // The last pixels as the end of a block of sixteen that reaches back
        // over pixels already blended: those are made clear, which leaves
        // their target as it now is.
        const int back = 16 - rest;
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i keep = _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(back - 1)));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + n - 16));
        Block(dst - 4 * back, src - 3 * back, _mm_and_si128(a, keep));
        return;
    }
    {
        // A row shorter than a block goes through a padded block: the
        // padding is clear, so it leaves its target alone, and only the
        // row's own bytes go back.
        alignas(16) uint8_t a[16] = {};
        uint8_t s[48] = {}, d[64];
        std::memcpy(a, alpha + i, static_cast<size_t>(rest));
        std::memcpy(s, src, static_cast<size_t>(rest) * 3);
        std::memcpy(d, dst, static_cast<size_t>(rest) * 4);
        Block(d, s, _mm_load_si128(reinterpret_cast<const __m128i*>(a)));
        std::memcpy(dst, d, static_cast<size_t>(rest) * 4);
    }
}

CORVELLA_AVX2 void CopyRowAvx2(uint8_t* dst, const uint8_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16, dst += 64, src += 48)
        Copy(dst, src);
    if (i == n) return;
    const int rest = n - i;
    if (i >= 16) {
        // The last pixels as the end of a block of sixteen that copies some
        // pixels again.
        Copy(dst - 4 * (16 - rest), src - 3 * (16 - rest));
        return;
    }
    {
        uint8_t s[48] = {}, d[64];
        std::memcpy(s, src, static_cast<size_t>(rest) * 3);
        Copy(d, s);
        std::memcpy(dst, d, static_cast<size_t>(rest) * 4);
    }
}

bool BlendAvx2Available() { return CpuHasAvx2(); }

} // namespace corvella

#else

namespace corvella {
void BlendRowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    BlendRowScalar(dst, src, alpha, n);
}
void CopyRowAvx2(uint8_t* dst, const uint8_t* src, int n) { CopyRowScalar(dst, src, n); }
bool BlendAvx2Available() { return false; }
} // namespace corvella

#endif
