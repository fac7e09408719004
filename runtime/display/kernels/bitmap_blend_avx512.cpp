// The bitmap blend kernel for x86 processors with AVX-512 (byte and word
// operations): the SSSE3 kernel's steps on registers of sixteen pixels,
// whole blocks read and written whole and a row's last pixels by masks. The
// results are the scalar kernel's, bit for bit.
#include "bitmap_blend.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

namespace corvella {
namespace {

#define CORVELLA_AVX512 CORVELLA_TARGET("avx512f,avx512bw,avx512vl,avx512vbmi")

// (x + 128) / 255 for 0 <= x <= 255 * 255 is ((x + 129) * 257) >> 16, for
// sixteen-bit lanes: one add and one high multiply.
CORVELLA_AVX512 inline __m512i DivideRounded(__m512i x) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(129)), _mm512_set1_epi16(257));
}

// Sixteen target pixels t become min(255, c + (t * k + 128) / 255), k
// holding each pixel's 255 - A in all four of its bytes; even and odd bytes
// as 16-bit words in place, as in the SSSE3 kernel.
CORVELLA_AVX512 inline __m512i Mix(__m512i c, __m512i t, __m512i k) {
    const __m512i low = _mm512_set1_epi16(0x00FF);
    const __m512i kw = _mm512_and_si512(k, low);
    const __m512i even = DivideRounded(_mm512_mullo_epi16(_mm512_and_si512(t, low), kw));
    const __m512i odd = DivideRounded(_mm512_mullo_epi16(_mm512_srli_epi16(t, 8), kw));
    return _mm512_adds_epu8(c, _mm512_or_si512(even, _mm512_slli_epi16(odd, 8)));
}

} // namespace

CORVELLA_AVX512 void BitmapBlendRowAvx512(uint8_t* dst, const uint8_t* src, int n) {
    // A R G B -> B G R and a spare 0 (byte indices 3, 2, 1 and none), and A
    // four times, within each sixteen bytes.
    const __m512i toColour = _mm512_set4_epi32(static_cast<int>(0xFF0D0E0F), static_cast<int>(0xFF090A0B),
                                               static_cast<int>(0xFF050607), static_cast<int>(0xFF010203));
    const __m512i toAlpha = _mm512_set4_epi32(0x0C0C0C0C, 0x08080808, 0x04040404, 0);
    const __m512i alphaByte = _mm512_set1_epi32(0xFF);
    const __m512i ones = _mm512_set1_epi8(-1);
    int i = 0;
    // Whole blocks of sixteen are read and written whole: the rule itself
    // leaves a target alone under a pixel of all zero bytes and takes the
    // colour under an opaque one, and a masked store costs more than a
    // whole one on some processors.
    for (; i + 16 <= n; i += 16, dst += 64, src += 64) {
        const __m512i p = _mm512_loadu_si512(src);
        const __mmask16 written = _mm512_test_epi32_mask(p, p);
        if (written == 0) continue;
        const __m512i c = _mm512_shuffle_epi8(p, toColour);
        // Opaque pixels keep none of the target: (t * 0 + 128) / 255 is 0.
        const __mmask16 opaque = _mm512_cmpeq_epi32_mask(_mm512_and_si512(p, alphaByte), alphaByte);
        if (opaque == 0xFFFF) {
            _mm512_storeu_si512(dst, c);
            continue;
        }
        const __m512i k = _mm512_xor_si512(_mm512_shuffle_epi8(p, toAlpha), ones);
        _mm512_storeu_si512(dst, Mix(c, _mm512_loadu_si512(dst), k));
    }
    if (i < n) {
        // The row's last pixels, by masks.
        const __mmask16 row = static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i p = _mm512_maskz_loadu_epi32(row, src);
        const __mmask16 written = _mm512_test_epi32_mask(p, p);
        if (written == 0) return;
        const __m512i k = _mm512_xor_si512(_mm512_shuffle_epi8(p, toAlpha), ones);
        _mm512_mask_storeu_epi32(
            dst, written, Mix(_mm512_shuffle_epi8(p, toColour), _mm512_maskz_loadu_epi32(written, dst), k));
    }
}

} // namespace corvella

#else

namespace corvella {
void BitmapBlendRowAvx512(uint8_t* dst, const uint8_t* src, int n) { BitmapBlendRowScalar(dst, src, n); }
} // namespace corvella

#endif
