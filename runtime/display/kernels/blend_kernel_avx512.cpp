// The row kernels for x86 processors with AVX-512 (byte and word operations
// and byte permutes): sixteen pixels to a register, their 48 picture bytes
// spread over the 64 target bytes by one byte permute. Whole blocks read and
// write their targets whole (a masked store costs more than a whole one on
// some processors); a row's last pixels go by masks. The results are the
// scalar kernels', bit for bit.
#include "blend_kernel.h"
#include "platform/cpu_features.h"

#ifdef CORVELLA_X86_KERNELS

#include <immintrin.h>

// GCC 12 takes the deliberately undefined lanes inside its own AVX-512
// intrinsics for uninitialised variables; the warning says nothing of this code.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace corvella {
namespace {

#define CORVELLA_AVX512 CORVELLA_TARGET("avx512f,avx512bw,avx512vl,avx512vbmi")

// Every target pixel's three colour bytes; its spare byte is left out (0).
constexpr __mmask64 kColourBytes = 0x7777777777777777ull;

// Permute indices. widen[j]: byte b of target register j of a run of 64
// pixels takes byte 3 * (16j + b / 4) + b % 4 of the picture row, counted
// from the first of the two registers the permute reads (the run's register
// base[j]). spread: byte b takes the opacity of pixel b / 4.
struct Indices {
    alignas(64) uint8_t widen[4][64];
    alignas(64) uint8_t spread[64];
    Indices() {
        const int base[4] = {0, 0, 64, 128};
        for (int j = 0; j < 4; ++j)
            for (int b = 0; b < 64; ++b)
                widen[j][b] = static_cast<uint8_t>(b % 4 == 3 ? 0 : 3 * (16 * j + b / 4) + b % 4 - base[j]);
        for (int b = 0; b < 64; ++b)
            spread[b] = static_cast<uint8_t>(b / 4);
    }
};
const Indices g_indices;

// The first 3n bytes, for a load of n picture pixels (n <= 16).
inline __mmask64 PictureBytes(int n) { return n >= 16 ? 0xFFFFFFFFFFFFull : (__mmask64{1} << (3 * n)) - 1; }

// Sixteen picture pixels (the first 48 bytes of bytes) as target pixels.
CORVELLA_AVX512 inline __m512i Widen(__m512i bytes) {
    return _mm512_maskz_permutexvar_epi8(kColourBytes, _mm512_load_si512(g_indices.widen[0]), bytes);
}

// Mixes sixteen target pixels t with sixteen colours c by the opacities in a
// (each pixel's opacity in all four of its bytes). The even bytes (blue,
// red) and the odd ones (green, spare) are worked on as 16-bit words in place.
CORVELLA_AVX512 inline __m512i Mix(__m512i c, __m512i t, __m512i a) {
    const __m512i low = _mm512_set1_epi16(0x00FF);
    const __m512i aw = _mm512_and_si512(a, low);
    const __m512i naw = _mm512_sub_epi16(low, aw);
    // c * a + t * (255 - a) stays below 65536, so 16-bit products are exact.
    const __m512i even = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(c, low), aw),
                                          _mm512_mullo_epi16(_mm512_and_si512(t, low), naw));
    const __m512i odd = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(c, 8), aw),
                                         _mm512_mullo_epi16(_mm512_srli_epi16(t, 8), naw));
    return _mm512_or_si512(_mm512_srli_epi16(even, 8), _mm512_andnot_si512(low, odd));
}

// Blends a whole block of sixteen pixels, whose picture bytes are the first
// 48 of bytes, by their opacities a, of which those in clear are 0 and
// those in opaque 255. The target is read and written whole: a masked
// store costs more than a whole one on some processors, and a clear
// pixel's target is written back as it was.
CORVELLA_AVX512 inline void Block(uint8_t* dst, __m512i bytes, __m128i a, __mmask16 clear, __mmask16 opaque) {
    const __m512i c = Widen(bytes);
    if (opaque == 0xFFFF) {
        _mm512_storeu_si512(dst, c);
        return;
    }
    const __m512i t = _mm512_loadu_si512(dst);
    const __m512i spread =
        _mm512_permutexvar_epi8(_mm512_load_si512(g_indices.spread), _mm512_zextsi128_si512(a));
    // Opacity 255 takes the colour and 0 keeps the target, exactly.
    const __m512i mixed = _mm512_mask_mov_epi32(Mix(c, t, spread), opaque, c);
    _mm512_storeu_si512(dst, _mm512_mask_mov_epi32(mixed, clear, t));
}

// The picture bytes of sixteen pixels at src, where the row has left pixels
// from src on: read whole when the row holds the register's 64 bytes.
CORVELLA_AVX512 inline __m512i PictureBlock(const uint8_t* src, int left) {
    return left * 3 >= 64 ? _mm512_loadu_si512(src) : _mm512_maskz_loadu_epi8(PictureBytes(16), src);
}

// Sixty-four pixels (192 picture bytes) as target pixels: three whole
// registers of picture bytes make four of target pixels.
CORVELLA_AVX512 inline void CopyRun(uint8_t* dst, const uint8_t* src) {
    const __m512i r0 = _mm512_loadu_si512(src);
    const __m512i r1 = _mm512_loadu_si512(src + 64);
    const __m512i r2 = _mm512_loadu_si512(src + 128);
    _mm512_storeu_si512(
        dst, _mm512_maskz_permutexvar_epi8(kColourBytes, _mm512_load_si512(g_indices.widen[0]), r0));
    _mm512_storeu_si512(dst + 64, _mm512_maskz_permutex2var_epi8(kColourBytes, r0,
                                                                 _mm512_load_si512(g_indices.widen[1]), r1));
    _mm512_storeu_si512(dst + 128, _mm512_maskz_permutex2var_epi8(kColourBytes, r1,
                                                                  _mm512_load_si512(g_indices.widen[2]), r2));
    _mm512_storeu_si512(
        dst + 192, _mm512_maskz_permutexvar_epi8(kColourBytes, _mm512_load_si512(g_indices.widen[3]), r2));
}

} // namespace

CORVELLA_AVX512 void BlendRowAvx512(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(static_cast<char>(255));
    int i = 0;
    // Runs of sixty-four pixels all clear are skipped and all opaque copied
    // at once; the others go by blocks of sixteen.
    for (; i + 64 <= n; i += 64, dst += 256, src += 192) {
        const __m512i a = _mm512_loadu_si512(alpha + i);
        const __mmask64 clear = _mm512_cmpeq_epi8_mask(a, _mm512_setzero_si512());
        if (clear == ~__mmask64{0}) continue;
        const __mmask64 opaque = _mm512_cmpeq_epi8_mask(a, _mm512_set1_epi8(-1));
        if (opaque == ~__mmask64{0}) {
            CopyRun(dst, src);
            continue;
        }
        for (int q = 0; q < 4; ++q) {
            const __mmask16 blockClear = static_cast<__mmask16>(clear >> (16 * q));
            if (blockClear == 0xFFFF) continue;
            Block(dst + 64 * q, PictureBlock(src + 48 * q, n - i - 16 * q),
                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i + 16 * q)), blockClear,
                  static_cast<__mmask16>(opaque >> (16 * q)));
        }
    }
    for (; i + 16 <= n; i += 16, dst += 64, src += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        const __mmask16 clear = _mm_cmpeq_epi8_mask(a, zero);
        if (clear == 0xFFFF) continue;
        Block(dst, PictureBlock(src, n - i), a, clear, _mm_cmpeq_epi8_mask(a, ones));
    }
    if (i == n) return;
    const int rest = n - i;
    // The row's last pixels go by masks: clear pixels and those past the
    // row's end are not written. (A block reaching back over pixels just
    // written would read the target the store before it is still writing.)
    const __mmask16 row = static_cast<__mmask16>((1u << rest) - 1);
    const __m128i a = _mm_maskz_loadu_epi8(row, alpha + i);
    const __mmask16 written = static_cast<__mmask16>(row & ~_mm_cmpeq_epi8_mask(a, zero));
    if (written == 0) return;
    const __m512i c = Widen(_mm512_maskz_loadu_epi8(PictureBytes(rest), src));
    const __m512i t = _mm512_maskz_loadu_epi32(written, dst);
    const __m512i spread =
        _mm512_permutexvar_epi8(_mm512_load_si512(g_indices.spread), _mm512_zextsi128_si512(a));
    _mm512_mask_storeu_epi32(dst, written,
                             _mm512_mask_mov_epi32(Mix(c, t, spread), _mm_cmpeq_epi8_mask(a, ones), c));
}

CORVELLA_AVX512 void CopyRowAvx512(uint8_t* dst, const uint8_t* src, int n) {
    int i = 0;
    for (; i + 64 <= n; i += 64, dst += 256, src += 192)
        CopyRun(dst, src);
    if (i == n) return;
    if (i >= 64) {
        // The last pixels as the end of a run of sixty-four that copies some
        // pixels again: whole stores, which cost less than masked ones.
        const int back = 64 - (n - i);
        CopyRun(dst - 4 * back, src - 3 * back);
        return;
    }
    for (; i < n; i += 16, dst += 64, src += 48) {
        const int count = n - i < 16 ? n - i : 16;
        const __m512i c = Widen(_mm512_maskz_loadu_epi8(PictureBytes(count), src));
        _mm512_mask_storeu_epi32(dst, static_cast<__mmask16>((1u << count) - 1), c);
    }
}

bool BlendAvx512Available() { return CpuHasAvx512Bytes(); }

} // namespace corvella

#else

namespace corvella {
void BlendRowAvx512(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n) {
    BlendRowScalar(dst, src, alpha, n);
}
void CopyRowAvx512(uint8_t* dst, const uint8_t* src, int n) { CopyRowScalar(dst, src, n); }
bool BlendAvx512Available() { return false; }
} // namespace corvella

#endif
