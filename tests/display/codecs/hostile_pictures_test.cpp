// Hostile picture files made here: truncated, bit-flipped, with huge headers,
// and progressive JPEGs of very many scans. Every decode must return; the
// ones that cannot be a whole picture must be refused, and anything accepted
// must have a consistent layout.
#include "display_support.h"

#include <random>

using namespace corvella;
using namespace displaytest;
using picturefiles::EncodeProgressiveJpeg;

namespace {

bool Decode(const std::string& bytes, ImageFormat format, Picture* out) {
    return PictureDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), format, out);
}

void ExpectConsistent(const Picture& p) {
    ASSERT_GE(p.width, 1);
    ASSERT_GE(p.height, 1);
    EXPECT_TRUE(PictureSizeAllowed(p.width, p.height));
    EXPECT_GE(p.stride, (p.width * p.bpp + 7) / 8);
    EXPECT_EQ(p.bits.size(), static_cast<size_t>(p.stride) * p.height);
    if (!p.alpha.empty()) {
        EXPECT_EQ(p.alpha.size(), static_cast<size_t>(p.width) * p.height);
    }
}

// Sets the frame size in a JPEG's first start-of-frame marker (baseline or progressive).
std::string WithJpegFrame(std::string jpeg, int width, int height) {
    size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos) sof = jpeg.find("\xFF\xC2");
    if (sof == std::string::npos) return jpeg;
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 255);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 255);
    return jpeg;
}

TEST(HostilePictures, ProgressiveJpegWithTooManyScansIsRefused) {
    Picture p;
    // The usual progression decodes.
    ASSERT_TRUE(Decode(EncodeProgressiveJpeg(64, 48, 200, false), ImageFormat::Jpeg, &p));
    EXPECT_EQ(p.width, 64);
    EXPECT_EQ(p.height, 48);
    // A valid progression of 694 scans is more work than any real picture
    // needs: refused, with the picture left as it was.
    Picture refused;
    EXPECT_FALSE(Decode(EncodeProgressiveJpeg(64, 48, 200, true), ImageFormat::Jpeg, &refused));
    EXPECT_TRUE(refused.empty());
    EXPECT_FALSE(Decode(EncodeProgressiveJpeg(8, 8, 10, true), ImageFormat::Unknown, &refused));
}

TEST(HostilePictures, JpegHeaderOfTheLargestSizeWithoutDataIsRefused) {
    // The frame header claims the largest allowed picture and the data ends
    // right after the first scan header: the first warning ends the decode.
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive);
        std::string small = progressive ? EncodeProgressiveJpeg(16, 16, 90, false)
                                        : EncodeJpeg(16, 16, std::vector<uint32_t>(256, 0x404040), false, 80);
        size_t sos = small.find("\xFF\xDA");
        ASSERT_NE(sos, std::string::npos);
        size_t sosLength = (static_cast<uint8_t>(small[sos + 2]) << 8) | static_cast<uint8_t>(small[sos + 3]);
        std::string header = WithJpegFrame(small.substr(0, sos + 2 + sosLength), kMaxSide, 4096);
        Picture p;
        EXPECT_FALSE(Decode(header, ImageFormat::Jpeg, &p));
        EXPECT_FALSE(Decode(header + "\xFF\xD9", ImageFormat::Jpeg, &p));
        EXPECT_TRUE(p.empty());
    }
}

TEST(HostilePictures, TruncatedFilesAreRefused) {
    std::vector<uint32_t> pixels(32 * 24);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    struct Case {
        const char* name;
        std::string bytes;
        ImageFormat format;
    } cases[] = {
        {"png", EncodeRgbPng(32, 24, pixels), ImageFormat::Png},
        {"jpeg", EncodeJpeg(32, 24, pixels, false, 90), ImageFormat::Jpeg},
        {"progressive jpeg", EncodeProgressiveJpeg(32, 24, 77, false), ImageFormat::Jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture whole;
        ASSERT_TRUE(Decode(c.bytes, c.format, &whole));
        // Every cut that loses picture data is refused (the last cut takes a
        // PNG's end chunk and the checksum of its data).
        for (size_t keep : {size_t{1}, size_t{8}, size_t{40}, c.bytes.size() / 2, c.bytes.size() - 16}) {
            SCOPED_TRACE(keep);
            Picture p;
            EXPECT_FALSE(Decode(c.bytes.substr(0, keep), c.format, &p));
            EXPECT_TRUE(p.empty());
        }
    }
}

TEST(HostilePictures, BitFlippedFilesDecodeConsistentlyOrNotAtAll) {
    std::vector<uint32_t> pixels(24 * 16, 0x336699);
    const std::string sources[] = {EncodeRgbPng(24, 16, pixels), EncodeJpeg(24, 16, pixels, false, 90),
                                   EncodeProgressiveJpeg(24, 16, 50, false)};
    std::mt19937 random(17);
    int accepted = 0, refused = 0;
    for (const std::string& source : sources) {
        for (int trial = 0; trial < 200; ++trial) {
            std::string bytes = source;
            for (int flips = 0; flips < 3; ++flips)
                bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
            Picture p;
            if (Decode(bytes, ImageFormat::Unknown, &p)) {
                ++accepted;
                ExpectConsistent(p);
            } else {
                ++refused;
                EXPECT_TRUE(p.empty());
            }
        }
    }
    // Flips in checksums and markers are caught; flips in JPEG pixel data may pass.
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}

TEST(HostilePictures, HugeHeadersAreRefusedBeforeAllocating) {
    Picture p;
    std::string jpeg = EncodeJpeg(8, 8, std::vector<uint32_t>(64, 0), false, 50);
    for (auto [w, h] : {std::pair{kMaxSide + 1, 1}, std::pair{kMaxSide, kMaxSide}, std::pair{65535, 65535},
                        std::pair{0, 8}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        EXPECT_FALSE(Decode(WithJpegFrame(jpeg, w, h), ImageFormat::Jpeg, &p));
    }
    EXPECT_TRUE(p.empty());
}

} // namespace
