/*
 * Widens rows of three-byte pixels to four bytes, keeping the three in order and setting the
 * fourth to 255. The entry point at the end picks between a plain loop and an SSSE3 kernel, asking
 * about the processor once and keeping the answer. Builds without CORVELLA_X86_KERNELS define the
 * same functions, but there the SSSE3 name forwards to the plain loop and is reported as
 * unavailable.
 */
#include "pixel_convert.h"

#include "cpu_features.h"

#ifdef CORVELLA_X86_KERNELS
#include <immintrin.h>
#endif

namespace corvella {

// Each row starts from its own stride, so padding after the last pixel is skipped in the source
// and left untouched in the destination. A width or height of zero writes nothing.
void ConvertBgr24ToXrgb32Scalar(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                                int height) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = src + static_cast<size_t>(y) * srcStride;
        uint8_t* d = dst + static_cast<size_t>(y) * dstStride;
        for (int x = 0; x < width; ++x, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    }
}

#ifdef CORVELLA_X86_KERNELS

// Call only where ConvertSsse3Available() is true; a processor without SSSE3 faults on the
// shuffle.
CORVELLA_TARGET("ssse3")
void ConvertBgr24ToXrgb32Ssse3(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                               int height) {
    // Four pixels from twelve bytes; the fourth quarter of a block of sixteen
    // pixels is read from byte 32, so no load passes the block's 48 bytes.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    // Pixel 12 begins at byte 36, which is index 4 of the load from byte 32; pixel 15 ends at
    // index 15. A load from byte 36 would reach byte 51.
    const __m128i spreadLast = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    // An index of -1 makes the shuffle write zero, so this OR sets the fourth byte to 255 and
    // changes no colour.
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = src + static_cast<size_t>(y) * srcStride;
        uint8_t* d = dst + static_cast<size_t>(y) * dstStride;
        int x = 0;
        for (; x + 16 <= width; x += 16, s += 48, d += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 24));
            const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
            __m128i* out = reinterpret_cast<__m128i*>(d);
            _mm_storeu_si128(out, _mm_or_si128(_mm_shuffle_epi8(a, spread), opaque));
            _mm_storeu_si128(out + 1, _mm_or_si128(_mm_shuffle_epi8(b, spread), opaque));
            _mm_storeu_si128(out + 2, _mm_or_si128(_mm_shuffle_epi8(c, spread), opaque));
            _mm_storeu_si128(out + 3, _mm_or_si128(_mm_shuffle_epi8(e, spreadLast), opaque));
        }
        // Finishes the up to 15 pixels left over: at width 35 two blocks cover 32 and this loop
        // does 3.
        for (; x < width; ++x, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    }
}

bool ConvertSsse3Available() { return CpuHasSsse3(); }

#else

// Keeps the name defined in every build, so callers need no conditional code.
void ConvertBgr24ToXrgb32Ssse3(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                               int height) {
    ConvertBgr24ToXrgb32Scalar(src, srcStride, dst, dstStride, width, height);
}
bool ConvertSsse3Available() { return false; }

#endif

void ConvertBgr24ToXrgb32(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                          int height) {
    // Initialized on the first call only, and safely even if several threads make it together.
    static const bool fast = ConvertSsse3Available();
    if (fast)
        ConvertBgr24ToXrgb32Ssse3(src, srcStride, dst, dstStride, width, height);
    else
        ConvertBgr24ToXrgb32Scalar(src, srcStride, dst, dstStride, width, height);
}

} // namespace corvella
