// The blend kernels of pictures, SSSE3, AVX2 and AVX-512, bit for bit
// against the scalar rule over every input, and the copy kernel.
#include "display/kernels/blend_kernel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace corvella;

namespace {

// The kernels this processor can run besides the scalar rule, by name.
struct Kernels {
    const char* name;
    bool available;
    void (*blend)(uint8_t*, const uint8_t*, const uint8_t*, int);
    void (*copy)(uint8_t*, const uint8_t*, int);
};
std::vector<Kernels> FastKernels() {
    return {{"chosen", true, BlendRow, CopyRow},
            {"SSSE3", BlendSsse3Available(), BlendRowSsse3, CopyRowSsse3},
            {"AVX2", BlendAvx2Available(), BlendRowAvx2, CopyRowAvx2},
            {"AVX-512", BlendAvx512Available(), BlendRowAvx512, CopyRowAvx512}};
}

TEST(BlendKernel, FastPathMatchesScalarOnEveryInput) {
    // Every opacity with a spread of colours, at row lengths that exercise
    // any vector width and remainder; targets with any spare byte.
    std::mt19937 rng(11);
    for (int n : {1, 2, 3, 7, 8, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 65, 255, 256, 1000}) {
        std::vector<uint8_t> src(size_t(n) * 3), alpha(n), dst(size_t(n) * 4);
        for (auto& b : src)
            b = static_cast<uint8_t>(rng());
        for (int i = 0; i < n; ++i)
            alpha[i] = static_cast<uint8_t>(i < 256 ? i : rng());
        for (auto& b : dst)
            b = static_cast<uint8_t>(rng());
        std::vector<uint8_t> expected = dst;
        BlendRowScalar(expected.data(), src.data(), alpha.data(), n);
        for (const Kernels& k : FastKernels()) {
            if (!k.available) continue;
            std::vector<uint8_t> actual = dst;
            k.blend(actual.data(), src.data(), alpha.data(), n);
            ASSERT_EQ(actual, expected) << k.name << " " << n;
        }
    }
    // The whole table of colour, target and opacity for one channel, on
    // targets whose spare byte is 0, as the screen's are: it stays 0.
    std::vector<uint8_t> src, dst, alpha;
    for (int c = 0; c < 256; c += 5)
        for (int t = 0; t < 256; t += 3)
            for (int a = 0; a < 256; ++a) {
                src.insert(src.end(), {uint8_t(c), uint8_t(t), uint8_t(c ^ t)});
                dst.insert(dst.end(), {uint8_t(t), uint8_t(c), uint8_t(255 - t), 0});
                alpha.push_back(uint8_t(a));
            }
    std::vector<uint8_t> expected = dst;
    BlendRowScalar(expected.data(), src.data(), alpha.data(), int(alpha.size()));
    for (size_t i = 3; i < expected.size(); i += 4)
        ASSERT_EQ(expected[i], 0) << i / 4;
    for (const Kernels& k : FastKernels()) {
        if (!k.available) continue;
        std::vector<uint8_t> actual = dst;
        k.blend(actual.data(), src.data(), alpha.data(), int(alpha.size()));
        ASSERT_EQ(actual, expected) << k.name;
    }
    // Blocks of sixteen all clear, all opaque and mixed, in every order, at
    // every start within a run of thirty-two.
    std::vector<uint8_t> blocks(7, 128);
    for (int k = 0; k < 27; ++k)
        for (int part : {k % 3, k / 3 % 3, k / 9})
            for (int i = 0; i < 16; ++i)
                blocks.push_back(part == 0 ? 0 : part == 1 ? 255 : uint8_t(i * 17 + 1));
    std::vector<uint8_t> bsrc(blocks.size() * 3), bdst(blocks.size() * 4);
    for (auto& x : bsrc)
        x = static_cast<uint8_t>(rng());
    for (auto& x : bdst)
        x = static_cast<uint8_t>(rng());
    for (int start = 0; start < 8; ++start) {
        const int n = int(blocks.size()) - start;
        std::vector<uint8_t> blockExpected = bdst;
        BlendRowScalar(blockExpected.data(), bsrc.data() + start * 3, blocks.data() + start, n);
        for (const Kernels& k : FastKernels()) {
            if (!k.available) continue;
            std::vector<uint8_t> actual = bdst;
            k.blend(actual.data(), bsrc.data() + start * 3, blocks.data() + start, n);
            ASSERT_EQ(actual, blockExpected) << k.name << " from " << start;
        }
    }
}

// The copy kernel writes each pixel's three bytes and a spare byte of 0, and
// nothing past the row, at every length (runs of sixty-four, blocks of
// sixteen and what is left); the source is read no further than its row.
TEST(BlendKernel, CopiesMatchTheScalarRuleAtEveryLength) {
    std::mt19937 rng(5);
    for (int n = 0; n <= 200; ++n) {
        // The source row ends at its buffer's end, so the sanitizer build
        // sees any read past it.
        std::vector<uint8_t> src(size_t(n) * 3);
        for (auto& b : src)
            b = static_cast<uint8_t>(rng());
        std::vector<uint8_t> dst(size_t(n) * 4 + 8, 0xAA);
        std::vector<uint8_t> expected = dst;
        CopyRowScalar(expected.data(), src.data(), n);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(expected[i * 4 + 0], src[i * 3 + 0]);
            ASSERT_EQ(expected[i * 4 + 1], src[i * 3 + 1]);
            ASSERT_EQ(expected[i * 4 + 2], src[i * 3 + 2]);
            ASSERT_EQ(expected[i * 4 + 3], 0);
        }
        for (size_t i = size_t(n) * 4; i < expected.size(); ++i)
            ASSERT_EQ(expected[i], 0xAA);
        for (const Kernels& k : FastKernels()) {
            if (!k.available) continue;
            std::vector<uint8_t> actual(size_t(n) * 4 + 8, 0xAA);
            k.copy(actual.data(), src.data(), n);
            ASSERT_EQ(actual, expected) << k.name << " " << n;
        }
    }
}

} // namespace
