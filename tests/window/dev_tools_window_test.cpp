// The developer's tools in the real window, worked as a user works them:
// function keys pressed with xdotool, the result read back from the X
// server's picture of the screen. Needs an X display (Xvfb in CI) and
// xdotool; skipped without.
#include "core/geometry.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/codecs/picture_load.h"
#include "host/tools/dev_tools.h"
#include "platform/sdl/sdl_window.h"
#include "runtime_fixture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace corvella;

namespace {

int ProbeTouch(int, int, int, int) { return 0; }

// What the X server shows of the window: a capture of the root window,
// which is what a screenshot of the desktop holds.
class XCapture {
  public:
    explicit XCapture(Display* display, int width, int height) {
        XSync(display, False);
        image_ = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), AllPlanes, ZPixmap);
    }
    ~XCapture() {
        if (image_) XDestroyImage(image_);
    }
    XCapture(const XCapture&) = delete;
    XCapture& operator=(const XCapture&) = delete;
    bool ok() const { return image_ != nullptr; }
    uint32_t at(int x, int y) const { return static_cast<uint32_t>(XGetPixel(image_, x, y) & 0xFFFFFF); }

  private:
    XImage* image_ = nullptr;
};

class DevToolsWindowTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        options_.headless = false;
    }
    void TearDown() override {
        if (display_) XCloseDisplay(display_);
        RuntimeTest::TearDown();
    }

    // Opens the window, runs a few frames and parks the mouse over an empty
    // part of the screen: with no window manager, keys go to the window
    // under the pointer.
    void Open() {
        Start();
        RunUntilFrame(3);
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        const DeviceGeometry& d = Geometry();
        Xdotool("mousemove " + std::to_string(d.screenX + 300) + " " + std::to_string(d.screenY + 460));
    }

    // Sends the keys (or any xdotool command) to the X server, then lets the
    // runtime take them: the loop runs on, as it would for the user.
    void Xdotool(const std::string& command, uint32_t thenRunMs = 300) {
        ASSERT_EQ(std::system(("xdotool " + command).c_str()), 0) << command;
        HostRunFor(thenRunMs);
    }

    int ProbeLines() {
        int n = 0;
        for (size_t at = diag_.find("probe: frame"); at != std::string::npos;
             at = diag_.find("probe: frame", at + 1))
            ++n;
        return n;
    }

    Display* display_ = nullptr;
};

TEST_F(DevToolsWindowTest, F1OutlinesTheRegionsOnTheWindowButNotInItsPictures) {
    testgame::hooks().init = [] {
        ViewAdd(0, 200, 100); // the red 10 x 10 square
        TouchAdd(40, 50, 100, 60, ProbeTouch, 1);
    };
    options_.screenshotPath = programDir() + "end.png";
    Open();
    const DeviceGeometry& d = Geometry();
    Xdotool("key F1");
    {
        XCapture x(display_, d.skinWidth, d.skinHeight);
        ASSERT_TRUE(x.ok());
        EXPECT_EQ(x.at(d.screenX + 40, d.screenY + 80), 0xFF7A1Au) << "the region's left edge";
        EXPECT_EQ(x.at(d.screenX + 90, d.screenY + 50), 0xFF7A1Au) << "the region's top edge";
        EXPECT_EQ(x.at(d.screenX + 90, d.screenY + 80), 0x000000u) << "inside the region";
        EXPECT_EQ(x.at(d.screenX + 200, d.screenY + 105), 0x33D6FFu) << "the view's left edge";
        EXPECT_EQ(x.at(d.screenX + 205, d.screenY + 105), 0xFF0000u) << "inside the view";
    }
    // A script's shot now, and the --screenshot at the end, show the game alone.
    const std::string shot = programDir() + "shot.png";
    PlatformEvent e;
    e.type = EventType::Screenshot;
    e.text = shot.c_str();
    HostPostEvent(e);
    HostRunFor(100);
    EXPECT_EQ(Finish(), 0);
    for (const std::string& path : {shot, options_.screenshotPath}) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Picture p;
        ASSERT_TRUE(
            PictureDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), ImageFormat::Png, &p))
            << path;
        auto pixel = [&](int x, int y) {
            const uint8_t* q = p.row(p.height - 1 - y) + x * 3;
            return (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
        };
        EXPECT_EQ(pixel(d.screenX + 40, d.screenY + 80), 0x000000u) << path;
        EXPECT_EQ(pixel(d.screenX + 200, d.screenY + 105), 0xFF0000u) << path;
    }
}

TEST_F(DevToolsWindowTest, F2StopsTheFramesAndF3RunsExactlyOne) {
    testgame::hooks().frame = [] { DebugPrint("probe: frame %d\n", FrameCount()); };
    Open();
    Xdotool("key F2");
    const int paused = ProbeLines();
    HostRunFor(700);
    EXPECT_EQ(ProbeLines(), paused) << "frames ran while paused";
    Xdotool("key F3");
    EXPECT_EQ(ProbeLines(), paused + 1);
    Xdotool("key F3", 500);
    EXPECT_EQ(ProbeLines(), paused + 2);
    Xdotool("key F2", 500);
    EXPECT_GT(ProbeLines(), paused + 5) << "the frames did not resume";
}

TEST_F(DevToolsWindowTest, F12WritesThePictureTheWindowShows) {
    testgame::hooks().init = [] { ViewAdd(0, 60, 70); };
    Open();
    const DeviceGeometry& d = Geometry();
    Xdotool("key F12");
    std::string written;
    for (const auto& entry : std::filesystem::directory_iterator(programDir() + "Screenshots"))
        written = entry.path().string();
    ASSERT_FALSE(written.empty());
    std::ifstream in(written, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Picture p;
    ASSERT_TRUE(
        PictureDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), ImageFormat::Png, &p));
    ASSERT_EQ(p.width, d.skinWidth);
    ASSERT_EQ(p.height, d.skinHeight);

    // Every pixel inside the window's outline is the one the X server shows.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SdlWindow(), &info));
    int count = 0, ordering = 0;
    XRectangle* rects =
        XShapeGetRectangles(info.info.x11.display, info.info.x11.window, ShapeBounding, &count, &ordering);
    ASSERT_GT(count, 0);
    XCapture x(display_, d.skinWidth, d.skinHeight);
    ASSERT_TRUE(x.ok());
    int compared = 0, differing = 0;
    for (int i = 0; i < count; ++i)
        for (int y = rects[i].y; y < rects[i].y + rects[i].height && y < p.height; ++y)
            for (int xx = rects[i].x; xx < rects[i].x + rects[i].width && xx < p.width; ++xx) {
                const uint8_t* q = p.row(p.height - 1 - y) + xx * 3;
                const uint32_t file = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
                ++compared;
                if (file != x.at(xx, y) && differing++ == 0)
                    ADD_FAILURE() << "first difference at (" << xx << ", " << y << ")";
            }
    XFree(rects);
    EXPECT_GT(compared, d.screenWidth * d.screenHeight);
    EXPECT_EQ(differing, 0);
}

TEST_F(DevToolsWindowTest, FunctionKeysNeverReachTheGameAsCharacters) {
    int edit = 0;
    testgame::hooks().init = [&] {
        edit = EditAdd(10, 10, 200);
        EditSetFocus(edit, 1);
    };
    Open();
    // Every function key but F12 (which writes a file), F4 five times to
    // come back to the normal pace, and pause, step and resume on the way.
    Xdotool("key F1 F2 F3 F2 F4 F4 F4 F4 F4 F5 F6 F7 F8 F9 F10 F11 F1 F5", 300);
    Xdotool("type a", 300);
    char text[100] = "";
    EditGetText(edit, text);
    EXPECT_STREQ(text, "a");
    EXPECT_FALSE(DevToolsOverlayShown());
}

} // namespace
