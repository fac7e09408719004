// The window path's own conversion gives exactly what SDL's converter gives,
// at every row length and offset, so a window shows the same pixels.
#include "platform/pixel_convert.h"

#ifndef _WIN32
#include <SDL.h>
#endif
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace corvella;

namespace {

// The reference conversion, 0 when done: SDL's converter, or on Windows,
// which builds without SDL, the same written out byte by byte (each pixel's
// blue, green and red in that order, then an opaque spare byte, and the
// bytes past a row's pixels left as they were).
int Reference(int width, int height, const uint8_t* src, int srcStride, uint8_t* dst, int dstStride) {
#ifdef _WIN32
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = src + size_t(y) * srcStride;
        uint8_t* d = dst + size_t(y) * dstStride;
        for (int x = 0; x < width; ++x) {
            d[x * 4 + 0] = s[x * 3 + 0];
            d[x * 4 + 1] = s[x * 3 + 1];
            d[x * 4 + 2] = s[x * 3 + 2];
            d[x * 4 + 3] = 255;
        }
    }
    return 0;
#else
    return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_BGR24, src, srcStride, SDL_PIXELFORMAT_RGB888,
                             dst, dstStride);
#endif
}

TEST(PixelConvertTest, MatchesSdlAtEveryWidth) {
    std::mt19937 rng(7);
    for (int width = 1; width <= 70; ++width) {
        const int height = 3, srcStride = ((width * 3 + 3) & ~3) + 4, dstStride = width * 4 + 8;
        std::vector<uint8_t> src(size_t(srcStride) * height);
        for (auto& b : src)
            b = static_cast<uint8_t>(rng());
        std::vector<uint8_t> sdl(size_t(dstStride) * height, 0xAA), scalar = sdl, fast = sdl, chosen = sdl;
        ASSERT_EQ(Reference(width, height, src.data(), srcStride, sdl.data(), dstStride), 0);
        ConvertBgr24ToXrgb32Scalar(src.data(), srcStride, scalar.data(), dstStride, width, height);
        ConvertBgr24ToXrgb32(src.data(), srcStride, chosen.data(), dstStride, width, height);
        // SDL leaves the spare byte of RGB888 as it likes; the colours must agree.
        for (size_t i = 0; i < sdl.size(); ++i)
            if (i % size_t(dstStride) < size_t(width) * 4 && i % 4 == 3) sdl[i] = 255;
        EXPECT_EQ(scalar, sdl) << width;
        EXPECT_EQ(chosen, scalar) << width;
        if (ConvertSsse3Available()) {
            ConvertBgr24ToXrgb32Ssse3(src.data(), srcStride, fast.data(), dstStride, width, height);
            EXPECT_EQ(fast, scalar) << width;
        }
    }
}

} // namespace
