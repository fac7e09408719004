// The bitmap blend kernel for x86 processors with AVX2: thirty-two pixels at
// a time, as two blocks of sixteen side by side in the two halves of each
// register, with the same steps (and results) as the SSSE3 kernel.
#include "bitmap_blend.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

namespace corvella {
namespace {

#define CORVELLA_AVX2 CORVELLA_TARGET("avx2")

// Sixteen bytes from a and sixteen from b, one per half.
CORVELLA_AVX2 inline __m256i Load2(const uint8_t* a, const uint8_t* b) {
    // The loads need no alignment. The first block goes to the lower half, which byte shuffles,
    // shifts and unpacks then treat apart from the upper one.
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
}

CORVELLA_AVX2 inline void Store2(uint8_t* a, uint8_t* b, __m256i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(a), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b), _mm256_extracti128_si256(v, 1));
}

// t becomes min(255, c + (t * k + 128) / 255), as in the SSSE3 kernel.
CORVELLA_AVX2 inline __m256i Mix(__m256i c, __m256i t, __m256i k) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(128);
    // For 16-bit x, x / 255 equals (x * 0x8081) >> 23: mulhi drops 16 bits and the shift 7 more.
    // The largest x, 255 * 255 + 128 = 65153, still fits unsigned. With t = 200 and k = 128, x is
    // 25728 and the result 100.
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    __m256i lo = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(k, zero)), half);
    __m256i hi = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(k, zero)), half);
    lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, magic), 7);
    hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, magic), 7);
    return _mm256_adds_epu8(c, _mm256_packus_epi16(lo, hi));
}

// Packs four groups of 12 bytes into three full registers, in each half separately: p0 with 4
// bytes of p1, the other 8 of p1 with 8 of p2, the last 4 of p2 with p3. The or works only because
// the top 4 bytes of every group are zero.
CORVELLA_AVX2 inline void Join(__m256i p0, __m256i p1, __m256i p2, __m256i p3, __m256i out[3]) {
    out[0] = _mm256_or_si256(p0, _mm256_slli_si256(p1, 12));
    out[1] = _mm256_or_si256(_mm256_srli_si256(p1, 4), _mm256_slli_si256(p2, 8));
    out[2] = _mm256_or_si256(_mm256_srli_si256(p2, 8), _mm256_slli_si256(p3, 4));
}

} // namespace

// Runs AVX2 instructions without asking, so the processor must have them. Source pixels are 4
// bytes with alpha first, their colours already multiplied by alpha since Mix adds them unscaled;
// destination pixels are 3 bytes.
CORVELLA_AVX2 void BitmapBlendRowAvx2(uint8_t* dst, const uint8_t* src, int n) {
    // Takes bytes 3, 2, 1 of each pixel, reversing the colour order and dropping alpha; an index
    // of -1 writes the zero that Join relies on.
    const __m256i toColour = _mm256_setr_epi8(3, 2, 1, 7, 6, 5, 11, 10, 9, 15, 14, 13, -1, -1, -1, -1, 3, 2,
                                              1, 7, 6, 5, 11, 10, 9, 15, 14, 13, -1, -1, -1, -1);
    const __m256i toAlpha = _mm256_setr_epi8(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1, 0, 0, 0,
                                             4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1);
    const __m256i ones = _mm256_set1_epi8(static_cast<char>(255));
    int i = 0;
    for (; i + 32 <= n; i += 32, dst += 96, src += 128) {
        // The lower half holds pixels 0..15, the upper half 16..31.
        __m256i s0 = Load2(src, src + 64), s1 = Load2(src + 16, src + 80);
        __m256i s2 = Load2(src + 32, src + 96), s3 = Load2(src + 48, src + 112);
        __m256i any = _mm256_or_si256(_mm256_or_si256(s0, s1), _mm256_or_si256(s2, s3));
        // All-zero pixels would leave the destination as it is, so the block is skipped; continue
        // still advances both pointers.
        if (_mm256_testz_si256(any, any)) continue;
        __m256i colour[3];
        Join(_mm256_shuffle_epi8(s0, toColour), _mm256_shuffle_epi8(s1, toColour),
             _mm256_shuffle_epi8(s2, toColour), _mm256_shuffle_epi8(s3, toColour), colour);
        __m256i all = _mm256_and_si256(_mm256_and_si256(s0, s1), _mm256_and_si256(s2, s3));
        // The mask keeps every fourth bit, the alpha bytes. If all are 255, nothing of the
        // destination shows through and the colours are stored without reading it.
        if ((static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(all, ones))) & 0x11111111u) ==
            0x11111111u) {
            for (int part = 0; part < 3; ++part)
                Store2(dst + 16 * part, dst + 48 + 16 * part, colour[part]);
            continue;
        }
        __m256i alpha[3];
        Join(_mm256_shuffle_epi8(s0, toAlpha), _mm256_shuffle_epi8(s1, toAlpha),
             _mm256_shuffle_epi8(s2, toAlpha), _mm256_shuffle_epi8(s3, toAlpha), alpha);
        for (int part = 0; part < 3; ++part) {
            const __m256i t = Load2(dst + 16 * part, dst + 48 + 16 * part);
            // The xor gives 255 - alpha, the share of the destination that remains.
            Store2(dst + 16 * part, dst + 48 + 16 * part,
                   Mix(colour[part], t, _mm256_xor_si256(alpha[part], ones)));
        }
    }
    // The last 0 to 31 pixels: for n = 70, two rounds leave 6, and dst and src already point at
    // them.
    if (i < n) BitmapBlendRowSsse3(dst, src, n - i);
}

} // namespace corvella

#else

namespace corvella {
void BitmapBlendRowAvx2(uint8_t* dst, const uint8_t* src, int n) { BitmapBlendRowScalar(dst, src, n); }
} // namespace corvella

#endif
