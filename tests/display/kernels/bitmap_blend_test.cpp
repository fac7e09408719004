// The bitmap blend kernels bit for bit against the scalar rule over every
// colour, target and opacity, and on ragged rows.
#include "display/kernels/bitmap_blend.h"
#include "display/kernels/blend_kernel.h"
#include "pixel_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace corvella;
using namespace displaytest;

namespace {

// Each test blends one source row into copies of the same target, once by the scalar kernel and
// once by each kernel the processor offers, and compares the whole buffers. Blending works in
// place, so every kernel needs its own fresh copy of the target. The first test also ties the
// scalar kernel to BitmapRuleMixed at sampled targets, so agreement between kernels means
// agreement with the rule. The second leaves the rule aside and varies the row length and the
// pattern of alphas.
TEST(BitmapBlend, KernelsAgreeBitForBitOverEveryColourTargetAndOpacity) {
    // Every alpha, colour byte and target byte, with colours above their
    // alpha included; rows of 256 pixels run through the blocks of sixteen.
    // The target's spare byte takes the rule with a colour of 0.
    std::vector<uint8_t> src(256 * 4), scalar(256 * 4), fast(256 * 4), start(256 * 4);
    for (int t = 0; t < 256; ++t)
        start[t * 4] = start[t * 4 + 1] = start[t * 4 + 2] = start[t * 4 + 3] = static_cast<uint8_t>(t);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            // The pixel index doubles as the target value, so one row meets all 256 targets for
            // this alpha and colour.
            for (int t = 0; t < 256; ++t) {
                uint8_t* p = &src[t * 4];
                p[0] = static_cast<uint8_t>(a);
                p[1] = static_cast<uint8_t>(c);
                p[2] = static_cast<uint8_t>(255 - c);
                // This colour changes from pixel to pixel, unlike the two above, so a kernel that
                // mixes up neighbouring pixels shows. Over all c it still meets every target with
                // every colour.
                p[3] = static_cast<uint8_t>(c ^ t);
            }
            scalar = start;
            BitmapBlendRowScalar(scalar.data(), src.data(), 256);
            if (BlendSsse3Available()) {
                fast = start;
                BitmapBlendRowSsse3(fast.data(), src.data(), 256);
                ASSERT_EQ(scalar, fast) << "SSSE3: alpha " << a << " colour " << c;
            }
            if (BlendAvx2Available()) {
                fast = start;
                BitmapBlendRowAvx2(fast.data(), src.data(), 256);
                ASSERT_EQ(scalar, fast) << "AVX2: alpha " << a << " colour " << c;
            }
            // The AVX-512 bitmap kernel has a check of its own, apart from the
            // BlendAvx512Available of the picture kernels.
            if (BitmapBlendAvx512Available()) {
                fast = start;
                BitmapBlendRowAvx512(fast.data(), src.data(), 256);
                ASSERT_EQ(scalar, fast) << "AVX-512: alpha " << a << " colour " << c;
            }
            fast = start;
            BitmapBlendRow(fast.data(), src.data(), 256);
            ASSERT_EQ(scalar, fast) << "alpha " << a << " colour " << c;
            // The scalar kernel is the rule.
            for (int t = 0; t < 256; t += 51) {
                // The source holds alpha first and its colours in the reverse of the target's
                // order: source byte 1 lands in target byte 2, byte 2 in 1 and byte 3 in 0. The
                // step of 51 samples targets 0, 51, 102, 153, 204 and 255.
                ASSERT_EQ(scalar[t * 4 + 2], BitmapRuleMixed(c, t, a));
                ASSERT_EQ(scalar[t * 4 + 1], BitmapRuleMixed(255 - c, t, a));
                ASSERT_EQ(scalar[t * 4 + 0], BitmapRuleMixed(c ^ t, t, a));
                ASSERT_EQ(scalar[t * 4 + 3], BitmapRuleMixed(0, t, a));
            }
        }
}

TEST(BitmapBlend, KernelsAgreeOnRaggedRowsAndWholeBlocks) {
    // Blocks all clear, all opaque and mixed, and every row length up to 200.
    std::mt19937 random(11);
    for (int n = 0; n <= 200; ++n) {
        for (int kind = 0; kind < 4; ++kind) {
            // One pixel more than the row keeps data() usable at length 0, and the comparisons
            // cover those four bytes too.
            std::vector<uint8_t> src(n * 4 + 4), target(n * 4 + 4);
            for (auto& b : target)
                b = static_cast<uint8_t>(random());
            for (int i = 0; i < n; ++i) {
                uint8_t* p = &src[i * 4];
                const uint32_t r = random();
                // Kind 2 takes its alpha from the lowest bit of r and its colours from the higher
                // bytes, so a pixel of alpha 0 can still carry colour. Kind 0 clears all four
                // bytes.
                p[0] = kind == 0   ? 0
                       : kind == 1 ? 255
                       : kind == 2 ? (r & 1 ? 255 : 0)
                                   : static_cast<uint8_t>(r);
                p[1] = kind == 0 ? 0 : static_cast<uint8_t>(r >> 8);
                p[2] = kind == 0 ? 0 : static_cast<uint8_t>(r >> 16);
                p[3] = kind == 0 ? 0 : static_cast<uint8_t>(r >> 24);
            }
            std::vector<uint8_t> a = target, b = target, c = target, d = target, e = target;
            BitmapBlendRowScalar(a.data(), src.data(), n);
            BitmapBlendRow(b.data(), src.data(), n);
            ASSERT_EQ(a, b) << "length " << n << " kind " << kind;
            if (BlendSsse3Available()) {
                BitmapBlendRowSsse3(c.data(), src.data(), n);
                ASSERT_EQ(a, c) << "SSSE3: length " << n << " kind " << kind;
            }
            if (BlendAvx2Available()) {
                BitmapBlendRowAvx2(d.data(), src.data(), n);
                ASSERT_EQ(a, d) << "AVX2: length " << n << " kind " << kind;
            }
            if (BitmapBlendAvx512Available()) {
                BitmapBlendRowAvx512(e.data(), src.data(), n);
                ASSERT_EQ(a, e) << "AVX-512: length " << n << " kind " << kind;
            }
            // An all-zero source must leave the target as it was, spare byte included. The other
            // kernels already equal a here, so one check serves them all.
            if (kind == 0) {
                EXPECT_EQ(a, target);
            }
        }
    }
}

} // namespace
