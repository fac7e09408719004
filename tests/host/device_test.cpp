// The device on screen: geometry per profile and orientation, the switch
// with its callback, the device picture with the screen copied into it, and
// the window's outline.
#include "core/builtin_art.h"
#include "core/geometry.h"
#include "core/screen.h"
#include "corvella.h"
#include "host/device.h"
#include "host/host.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

using namespace corvella;

namespace {

std::vector<int> g_calls;
int RecordOrientation(int o) {
    g_calls.push_back(o);
    return 40 + o;
}

class DeviceTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(DeviceTest, GeometryOfEachProfileAndOrientation) {
    struct Case {
        bool tablet, landscape;
        int screenX, screenY, screenW, screenH, skinW, skinH;
    } cases[] = {
        {false, false, 33, 131, 320, 480, 383, 728},
        {false, true, 131, 30, 480, 320, 728, 383},
        {true, false, 55, 54, 768, 1024, 880, 1131},
        {true, true, 54, 57, 1024, 768, 1131, 880},
    };
    for (const Case& c : cases) {
        Start(c.tablet);
        if (c.landscape) LandscapeInit();
        const DeviceGeometry& d = Geometry();
        EXPECT_EQ(d.screenX, c.screenX);
        EXPECT_EQ(d.screenY, c.screenY);
        EXPECT_EQ(d.screenWidth, c.screenW);
        EXPECT_EQ(d.screenHeight, c.screenH);
        EXPECT_EQ(d.skinWidth, c.skinW);
        EXPECT_EQ(d.skinHeight, c.skinH);
        // The window takes this orientation's outline, inside the skin's size.
        const PlatformRect* rects = nullptr;
        int n = HeadlessOutline(&rects);
        const EmbeddedOutline& outline = kSkinOutlines[c.tablet][c.landscape];
        ASSERT_EQ(n, outline.count);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(rects[i].left, outline.rects[i].left);
            EXPECT_LE(rects[i].right, c.skinW);
            EXPECT_LE(rects[i].bottom, c.skinH);
        }
        Finish();
    }
}

TEST_F(DeviceTest, SwitchesCallTheCallbackEveryTime) {
    testgame::hooks().init = [] {
        EXPECT_EQ(AutoRotateInit(3, RecordOrientation), 0);
        EXPECT_TRUE(g_calls.empty()) << "3 in portrait changes nothing";
        EXPECT_FALSE(Landscape());
        EXPECT_EQ(AutoRotateInit(2, RecordOrientation), 0);
        EXPECT_TRUE(Landscape()) << "2 switches at once";
        EXPECT_EQ(g_calls, std::vector<int>{2});
        EXPECT_EQ(LandscapeInit(), 42) << "the callback's result comes back";
        EXPECT_EQ(LandscapeInit(), 42);
        EXPECT_EQ(g_calls, (std::vector<int>{2, 2, 2})) << "twice in a row switches twice";
        EXPECT_EQ(AllowedOrientations(), 2);
        EXPECT_EQ(PortraitInit(), 41);
        EXPECT_EQ(AllowedOrientations(), 1);
        EXPECT_FALSE(Landscape());
        AutoRotateInit(7, nullptr);
        EXPECT_EQ(AllowedOrientations(), 7) << "other values are stored unchanged";
        EXPECT_EQ(OrientationSetLandscape(), 0) << "no callback: 0";
    };
    Start();
}

// A small game: a red view at the screen's top-left corner and a green one at
// its bottom-right corner.
void RedAndGreenCorners() {
    int green = ImageAdd("green.png");
    ViewAdd(0, 0, 0);
    ViewAdd(green, Geometry().screenWidth - 10, Geometry().screenHeight - 10);
}

TEST_F(DeviceTest, ScreenIsCopiedIntoTheDevicePictureInBothOrientations) {
    // A 10 x 10 green PNG, written with libpng.
    std::vector<uint8_t> png;
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 10;
        image.height = 10;
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> pixels(300, 0);
        for (int i = 0; i < 100; ++i)
            pixels[i * 3 + 1] = 255;
        png_alloc_size_t size = 0;
        ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
        png.resize(size);
        ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    }
    WriteFile("Assets/green.png", std::string(png.begin(), png.end()));

    struct Case {
        bool landscape;
        int x0, y0; // window pixel of screen (0, 0)
        int x1, y1; // window pixel of the screen's last pixel
    } cases[] = {{false, 33, 131, 352, 610}, {true, 131, 30, 610, 349}};
    for (const Case& c : cases) {
        testgame::hooks().init = [&] {
            if (c.landscape) LandscapeInit();
            RedAndGreenCorners();
        };
        Start();
        RunUntilFrame(2);
        EXPECT_EQ(SkinPixel(c.x0, c.y0), 0xFF0000u);
        EXPECT_EQ(SkinPixel(c.x1, c.y1), 0x00FF00u);
        EXPECT_EQ(SkinPixel(c.x0 + 20, c.y0 + 20), 0x000000u) << "the rest of the screen is black";
        // Just outside the screen the device's rim shows.
        EXPECT_NE(SkinPixel(c.x0 - 2, c.y0 + 50), 0x000000u);
        EXPECT_NE(SkinPixel(c.x1 + 2, c.y1 - 50), 0x000000u);
        Finish();
    }
}

// A frame shows its screen straight from the screen buffer; the window's
// whole picture (screenshots) holds the screen as that frame showed it, even
// when an event's handler draws into the screen buffer before the next frame.
TEST_F(DeviceTest, TheWindowPictureHoldsTheScreenTheLastFrameShowed) {
    testgame::hooks().init = [] { ViewAdd(0, 0, 0); }; // the red square at the screen's corner
    Start();
    RunUntilFrame(2);
    const int x = Geometry().screenX, y = Geometry().screenY;
    HostSetEventObserver([](int, int, int, int) {
        uint8_t* corner = ScreenBuffer().bits;
        corner[0] = corner[1] = corner[2] = 0xFF;
    });
    PlatformEvent command;
    command.type = EventType::Command;
    command.code = 5;
    HostPostEvent(command);
    RunUntilFrame(2);
    HostSetEventObserver(nullptr);
    EXPECT_EQ(ScreenPixel(0, 0), 0xFFFFFFu) << "the handler drew into the screen buffer";
    EXPECT_EQ(SkinPixel(x, y), 0xFF0000u) << "the window still shows the frame's screen";
    RunUntilFrame(3);
    EXPECT_EQ(SkinPixel(x, y), 0xFF0000u);
    EXPECT_EQ(SkinPixel(x + 12, y + 12), 0x000000u);
    Finish();
}

TEST_F(DeviceTest, ScreenshotIsTheDevicePictureAtTheSkinSize) {
    struct Case {
        const char* profile;
        bool tablet, landscape;
        unsigned width, height;
    } cases[] = {{"phone", false, false, 383, 728},
                 {"phone", false, true, 728, 383},
                 {"tablet", true, false, 880, 1131},
                 {"tablet", true, true, 1131, 880}};
    for (const Case& c : cases) {
        bool landscape = c.landscape;
        testgame::hooks().init = [landscape] {
            if (landscape) LandscapeInit();
            ViewAdd(0, 0, 0);
        };
        RunOptions o;
        o.tablet = c.tablet;
        o.frames = 3;
        o.screenshotPath = programDir() + "shot.png";
        ASSERT_EQ(RunProgram(o), 0);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, o.screenshotPath.c_str()));
        EXPECT_EQ(image.width, c.width) << c.profile;
        EXPECT_EQ(image.height, c.height) << c.profile;
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        const DeviceGeometry& d = GeometryFor(c.tablet, c.landscape);
        const uint8_t* p = &rgb[(static_cast<size_t>(d.screenY) * image.width + d.screenX) * 3];
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
    }
}

// Paints drawn later give the device picture the paints at their own times
// would have given it: a table of paints, switches and writes into the
// picture, each run with every paint drawn at once and with every paint
// drawn only when the picture is next written or read.
TEST_F(DeviceTest, APaintDrawnLaterLeavesWhatItWouldHaveLeft) {
    enum Step { Paint, ToLandscape, ToPortrait, Write, Read };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"one paint", {Paint, Read}},
        {"the same skin twice", {ToLandscape, Paint, Paint, Read}},
        {"portrait, then landscape", {Paint, ToLandscape, Paint, Read}},
        {"landscape, then portrait", {ToLandscape, Paint, ToPortrait, Paint, Read}},
        {"a switch read before its paint", {Paint, ToLandscape, Read, Paint, Read}},
        {"a write between paints", {ToLandscape, Paint, Write, Paint, Write, Read}},
        {"there and back", {Paint, ToLandscape, Paint, ToPortrait, Paint, Write, ToLandscape, Paint, Read}},
        {"a read with nothing to paint", {Read, Paint, Read, Read}},
    };
    for (const bool tablet : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (tablet ? ", tablet" : ", phone"));
            std::vector<std::vector<uint8_t>> reads[2];
            for (const bool later : {false, true}) {
                Start(tablet);
                OffscreenBuffer& skin = SkinBuffer();
                ASSERT_NE(skin.bits, nullptr);
                const size_t bytes = static_cast<size_t>(skin.stride) * skin.side;
                // What no paint covers keeps this.
                std::memset(skin.bits, 0x5A, bytes);
                uint8_t mark = 1;
                for (const Step step : c.steps) {
                    switch (step) {
                    case Paint: later ? DevicePaintSkinLater() : DevicePaintSkin(); break;
                    case ToLandscape: OrientationSetLandscape(); break;
                    case ToPortrait: OrientationSetPortrait(); break;
                    case Write:
                        // As the host copies the screen in: the pending paint first.
                        DevicePaintPending();
                        std::memset(skin.bits + static_cast<size_t>(skin.stride) * 100, mark++, 300);
                        break;
                    case Read:
                        DevicePaintPending();
                        reads[later].emplace_back(skin.bits, skin.bits + bytes);
                        break;
                    }
                }
                Finish();
            }
            ASSERT_EQ(reads[0].size(), reads[1].size());
            for (size_t i = 0; i < reads[0].size(); ++i)
                EXPECT_TRUE(reads[0][i] == reads[1][i]) << "read " << i;
        }
    }
}

} // namespace
