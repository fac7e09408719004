// The placeholder banner: its place and picture for every profile and
// orientation, and the calls made before it exists.
#include "core/png_writer.h"
#include "corvella.h"
#include "display/image_store.h"
#include "display/views.h"
#include "runtime_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using BannerTest = RuntimeTest;

// Compares the screen rectangle at (x0, y0) with the whole picture of an
// image. On a difference both pictures are written next to each other as
// PNG files, so the failure can be looked at.
void ExpectScreenShows(int image, int x0, int y0, const std::string& name) {
    const corvella::Picture* p = corvella::ImagePicture(image);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->bpp, 24);
    const int w = p->width, h = p->height;
    const int stride = w * 3;
    std::vector<uint8_t> actual(static_cast<size_t>(stride) * h), expected(actual.size());
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = p->row(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t shown = ScreenPixel(x0 + x, y0 + y);
            uint8_t* a = &actual[static_cast<size_t>(y) * stride + x * 3];
            uint8_t* e = &expected[static_cast<size_t>(y) * stride + x * 3];
            a[0] = shown & 0xFF;
            a[1] = (shown >> 8) & 0xFF;
            a[2] = (shown >> 16) & 0xFF;
            e[0] = src[x * 3];
            e[1] = src[x * 3 + 1];
            e[2] = src[x * 3 + 2];
            if (a[0] != e[0] || a[1] != e[1] || a[2] != e[2]) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << name;
    if (differing) {
        std::string dir = std::string(CORVELLA_BINARY_DIR) + "/test-output/";
        std::filesystem::create_directories(dir);
        corvella::WritePngBgr((dir + name + "-actual.png").c_str(), actual.data(), w, h, stride);
        corvella::WritePngBgr((dir + name + "-expected.png").c_str(), expected.data(), w, h, stride);
        ADD_FAILURE() << "pictures written to " << dir << name << "-*.png";
    }
}

TEST_F(BannerTest, PlacedForEveryProfileAndOrientation) {
    struct Case {
        const char* name;
        bool tablet;
        int position;
        bool landscape; // switch to landscape after adding
        bool backToPortrait;
        int image, x, y, width, height;
    };
    // Images 1 to 4 are the banner pictures, in the order phone portrait,
    // phone landscape, tablet portrait, tablet landscape.
    const Case cases[] = {
        {"phone-portrait-bottom", false, 1, false, false, 1, 0, 430, 320, 50},
        {"phone-landscape-bottom", false, 1, true, false, 2, 0, 288, 480, 32},
        {"phone-landscape-top", false, 0, true, false, 2, 0, 0, 480, 32},
        {"phone-portrait-again", false, 7, true, true, 1, 0, 430, 320, 50},
        {"tablet-portrait-bottom", true, 1, false, false, 3, 0, 958, 768, 66},
        {"tablet-landscape-bottom", true, -1, true, false, 4, 0, 702, 1024, 66},
        {"tablet-portrait-top", true, 0, false, false, 3, 0, 0, 768, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.tablet);
        EXPECT_EQ(AdBannerAdd(c.position), 1);
        if (c.landscape) OrientationSetLandscape();
        if (c.backToPortrait) OrientationSetPortrait();
        RunUntilFrame(1);
        EXPECT_EQ(ViewGetx(1), c.x);
        EXPECT_EQ(ViewGety(1), c.y);
        EXPECT_EQ(ViewGetWidth(1), c.width);
        EXPECT_EQ(ViewGetHeight(1), c.height);
        EXPECT_EQ(ImageGetWidth(c.image), c.width);
        EXPECT_EQ(ImageGetHeight(c.image), c.height);
        ExpectScreenShows(c.image, c.x, c.y, std::string("banner-") + c.name);
        // Nothing else is on the screen.
        int other = c.y == 0 ? c.height : c.y - 1;
        EXPECT_EQ(ScreenPixel(c.width / 2, other), 0u);
        EXPECT_EQ(TakeDiagnostics(), "");
        Finish();
    }
}

TEST_F(BannerTest, CallsBeforeTheBannerOnlyStoreTheirValues) {
    Start();
    EXPECT_EQ(AdBannerSetVisible(0), 0);
    EXPECT_EQ(AdBannerSetPosition(1), 0);
    EXPECT_EQ(corvella::ViewCount(), 1); // no view was made
    // The banner's own position and visibility win.
    EXPECT_EQ(AdBannerAdd(0), 1);
    RunUntilFrame(1);
    EXPECT_EQ(ViewGety(1), 0);
    ExpectScreenShows(1, 0, 0, "banner-after-early-calls");

    EXPECT_EQ(AdBannerSetVisible(0), 1);
    RunUntilFrame(2);
    EXPECT_EQ(ScreenPixel(10, 10), 0u);
    EXPECT_EQ(AdBannerSetPosition(1), 1);
    EXPECT_EQ(AdBannerSetVisible(1), 1);
    RunUntilFrame(3);
    EXPECT_EQ(ViewGety(1), 430);
    ExpectScreenShows(1, 0, 430, "banner-moved-down");
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(BannerTest, EachAddMakesANewBannerThatTheCallsThenMove) {
    Start();
    EXPECT_EQ(AdBannerAdd(1), 1);
    EXPECT_EQ(AdBannerAdd(0), 1);
    EXPECT_EQ(corvella::ViewCount(), 3);
    EXPECT_EQ(ImageGetWidth(8), 1024); // four more pictures, after image 0 and the first four
    EXPECT_EQ(AdBannerSetPosition(1), 1);
    OrientationSetLandscape();
    EXPECT_EQ(ViewGety(2), 288);
    EXPECT_EQ(ViewGetWidth(2), 480);
    // The first banner is left where it was.
    EXPECT_EQ(ViewGety(1), 430);
    EXPECT_EQ(ViewGetWidth(1), 320);
    EXPECT_EQ(TakeDiagnostics(), "");
}

} // namespace
