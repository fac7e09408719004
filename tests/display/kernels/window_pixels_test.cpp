// An opaque picture drawn into the screen buffer gives exactly the window
// pixels SDL's converter makes of the same 24-bit rows (RGB888, with the
// spare byte 0), at every row length and offset, so a window shows the
// picture's own colours when its rows are copied as they are. A Windows
// build has no SDL: there the rows are compared with the rule itself (blue,
// green, red, 0), which a 32-bit DIB section takes as it is.
#include "display/kernels/blend_kernel.h"

#ifndef _WIN32
#include <SDL.h>
#endif
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace corvella;

namespace {

TEST(WindowPixelsTest, OpaqueRowsMatchSdlAtEveryWidth) {
    std::mt19937 rng(7);
    struct Kernel {
        const char* name;
        bool available;
        void (*copy)(uint8_t*, const uint8_t*, int);
    } kernels[] = {{"chosen", true, CopyRow},
                   {"scalar", true, CopyRowScalar},
                   {"SSSE3", BlendSsse3Available(), CopyRowSsse3},
                   {"AVX2", BlendAvx2Available(), CopyRowAvx2},
                   {"AVX-512", BlendAvx512Available(), CopyRowAvx512}};
    for (int width = 1; width <= 140; ++width) {
        const int height = 3, srcStride = ((width * 3 + 3) & ~3) + 4, dstStride = width * 4 + 8;
        std::vector<uint8_t> src(size_t(srcStride) * height);
        for (auto& b : src)
            b = static_cast<uint8_t>(rng());
        std::vector<uint8_t> sdl(size_t(dstStride) * height, 0xAA);
#ifdef _WIN32
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* from = src.data() + size_t(y) * srcStride + size_t(x) * 3;
                uint8_t* to = sdl.data() + size_t(y) * dstStride + size_t(x) * 4;
                to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 0;
            }
#else
        ASSERT_EQ(SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_BGR24, src.data(), srcStride,
                                    SDL_PIXELFORMAT_RGB888, sdl.data(), dstStride),
                  0);
        // SDL leaves the spare byte of RGB888 as it likes; the screen's is 0.
        for (size_t i = 0; i < sdl.size(); ++i)
            if (i % size_t(dstStride) < size_t(width) * 4 && i % 4 == 3) sdl[i] = 0;
#endif
        for (const Kernel& k : kernels) {
            if (!k.available) continue;
            std::vector<uint8_t> ours(size_t(dstStride) * height, 0xAA);
            for (int y = 0; y < height; ++y)
                k.copy(ours.data() + size_t(y) * dstStride, src.data() + size_t(y) * srcStride, width);
            EXPECT_EQ(ours, sdl) << k.name << " " << width;
        }
    }
}

} // namespace
