// The pixel store and the decoders that write into it without zeroing it
// first: a picture decoded into memory that held other bytes must come out
// byte for byte the same as one decoded into fresh memory, row padding and
// alpha plane included (a game reads them through ImageGetBits).
#include "display/codecs/picture_load.h"
#include "display/pictures/pixel_store.h"
#include "display_support.h"

#include <cstring>
#include <string>
#include <vector>

using namespace corvella;
using namespace displaytest;

namespace {

TEST(PixelStore, AVeryLargeBufferTakesABlockOfItsOwnAndGivesItBack) {
    const PixelStoreState before = PixelStoreStateNow();
    const size_t bytes = size_t{20} << 20;
    auto* p = static_cast<uint8_t*>(PixelStoreAllocate(bytes));
    const PixelStoreState during = PixelStoreStateNow();
    EXPECT_EQ(during.blocks, before.blocks + 1);
    EXPECT_EQ(during.blockBytes, before.blockBytes + int64_t{20 << 20});
    EXPECT_EQ(during.liveBuffers, before.liveBuffers + 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (2u << 20), 0u);
    // Every byte is usable.
    std::memset(p, 0x5A, bytes);
    EXPECT_EQ(p[bytes - 1], 0x5A);
    PixelStoreFree(p, bytes);
    const PixelStoreState after = PixelStoreStateNow();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.liveBuffers, before.liveBuffers);
}

TEST(PixelStore, LargeBuffersShareABlockUntilTheLastIsFreed) {
    const PixelStoreState before = PixelStoreStateNow();
    std::vector<uint8_t*> buffers;
    // More than one block's worth of 1 MB buffers.
    for (int i = 0; i < 40; ++i) {
        buffers.push_back(static_cast<uint8_t*>(PixelStoreAllocate(size_t{1} << 20)));
        std::memset(buffers.back(), i, size_t{1} << 20);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffers.back()) % 64, 0u);
    }
    const PixelStoreState during = PixelStoreStateNow();
    EXPECT_EQ(during.liveBuffers, before.liveBuffers + 40);
    EXPECT_GE(during.blocks, before.blocks + 1);
    EXPECT_LE(during.blocks, before.blocks + 2);
    // Nothing overlaps: each buffer still holds its own bytes.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(buffers[i][0], i) << i;
    for (uint8_t* b : buffers)
        PixelStoreFree(b, size_t{1} << 20);
    const PixelStoreState after = PixelStoreStateNow();
    EXPECT_EQ(after.liveBuffers, before.liveBuffers);
    // At most the block new buffers come from is kept.
    EXPECT_LE(after.blocks, before.blocks + 1);
}

struct DirtyCase {
    std::string name;
    std::string file;
    ImageFormat format;
};

std::vector<DirtyCase> DirtyCases() {
    std::vector<DirtyCase> cases;
    // Odd widths, so every row has padding; each colour type and depth.
    auto png = [](int type, int depth, int w, int h, bool interlace) {
        PngRecipe r;
        r.colorType = type;
        r.depth = depth;
        r.width = w;
        r.height = h;
        r.interlace = interlace;
        const int channels = type == 2 ? 3 : type == 6 ? 4 : type == 4 ? 2 : 1;
        for (int i = 0; i < w * h * channels; ++i)
            r.samples.push_back(static_cast<uint16_t>((i * 37 + 11) % (1 << depth)));
        if (type == 3)
            for (int i = 0; i < (1 << depth); ++i)
                r.palette.push_back(0x102030u * static_cast<uint32_t>(i + 1));
        return picturefiles::EncodePng(r);
    };
    for (bool interlace : {false, true}) {
        const std::string tag = interlace ? " interlaced" : "";
        cases.push_back({"rgb" + tag, png(2, 8, 13, 11, interlace), ImageFormat::Png});
        cases.push_back({"rgba" + tag, png(6, 8, 13, 11, interlace), ImageFormat::Png});
        cases.push_back({"grey 1" + tag, png(0, 1, 13, 11, interlace), ImageFormat::Png});
        cases.push_back({"grey 4" + tag, png(0, 4, 13, 11, interlace), ImageFormat::Png});
        cases.push_back({"grey alpha" + tag, png(4, 8, 13, 11, interlace), ImageFormat::Png});
        cases.push_back({"palette 2" + tag, png(3, 2, 13, 11, interlace), ImageFormat::Png});
        cases.push_back({"palette 8" + tag, png(3, 8, 13, 11, interlace), ImageFormat::Png});
    }
    std::vector<uint32_t> rgb;
    for (int i = 0; i < 13 * 11; ++i)
        rgb.push_back(0x0F1E2Du * static_cast<uint32_t>(i));
    cases.push_back({"jpeg colour", EncodeJpeg(13, 11, rgb, false, 90), ImageFormat::Jpeg});
    cases.push_back({"jpeg grey", EncodeJpeg(13, 11, rgb, true, 90), ImageFormat::Jpeg});
    return cases;
}

// Leaves the heap's free lists holding many buffers of `bytes` full of junk,
// so the next buffers of that size are likely to be one of them.
void SoilBuffersOf(size_t bytes) {
    std::vector<void*> soiled;
    for (int i = 0; i < 64; ++i) {
        soiled.push_back(PixelStoreAllocate(bytes));
        std::memset(soiled.back(), 0xA5, bytes);
    }
    for (void* p : soiled)
        PixelStoreFree(p, bytes);
}

TEST(PixelStore, DecodersGiveTheSameBytesInSoiledMemory) {
    for (const DirtyCase& k : DirtyCases()) {
        Picture fresh, soiled;
        ASSERT_TRUE(
            PictureDecode(reinterpret_cast<const uint8_t*>(k.file.data()), k.file.size(), k.format, &fresh))
            << k.name;
        SoilBuffersOf(fresh.bits.size());
        if (!fresh.alpha.empty()) SoilBuffersOf(fresh.alpha.size());
        ASSERT_TRUE(
            PictureDecode(reinterpret_cast<const uint8_t*>(k.file.data()), k.file.size(), k.format, &soiled))
            << k.name;
        EXPECT_TRUE(std::vector<uint8_t>(fresh.bits.begin(), fresh.bits.end()) ==
                    std::vector<uint8_t>(soiled.bits.begin(), soiled.bits.end()))
            << k.name;
        EXPECT_TRUE(std::vector<uint8_t>(fresh.alpha.begin(), fresh.alpha.end()) ==
                    std::vector<uint8_t>(soiled.alpha.begin(), soiled.alpha.end()))
            << k.name;
        // The padding after each row's pixels is zero, as a zeroed picture's is.
        const size_t used = (static_cast<size_t>(soiled.width) * soiled.bpp + 7) / 8;
        for (int r = 0; r < soiled.height; ++r)
            for (size_t i = used; i < static_cast<size_t>(soiled.stride); ++i)
                ASSERT_EQ(soiled.row(r)[i], 0) << k.name << " row " << r;
    }
}

} // namespace
