// The real window takes the device's outline and shows the device picture
// with the screen in it. Needs an X display (Xvfb in CI); skipped without.
#include "core/builtin_art.h"
#include "corvella.h"
#include "host/device.h"
#include "platform/sdl/sdl_window.h"
#include "runtime_fixture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdlib>

using namespace corvella;

namespace {

// Turns the headless option off before Start, so the runtime opens a real window. The helpers read
// that window back through Xlib, so the checks rest on what the X server holds and not on what SDL
// reports.
class WindowShapeTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The skip returns from SetUp at once, so headless is cleared only when a display is
        // named, and the test body does not run.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        options_.headless = false;
    }

    // The window's shape as X sees it: its rectangles' bounding box, and
    // whether a point lies inside one of them.
    struct Shape {
        int count = 0;
        // The box starts inside out so that the first rectangle replaces all four sides. The right
        // and bottom sides are exclusive, as in contains: a rectangle at x 10 with width 5 gives
        // right 15 and holds x 10 to 14.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        std::vector<XRectangle> rects;
        bool contains(int x, int y) const {
            for (const XRectangle& r : rects)
                if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
            return false;
        }
    };

    Shape ReadShape(Display* display, Window window) {
        Shape s;
        int ordering = 0;
        XRectangle* r = XShapeGetRectangles(display, window, ShapeBounding, &s.count, &ordering);
        for (int i = 0; i < s.count; ++i) {
            s.rects.push_back(r[i]);
            // XRectangle's fields are shorts, so min and max need the type int spelled out to
            // accept both arguments.
            s.left = std::min<int>(s.left, r[i].x);
            s.top = std::min<int>(s.top, r[i].y);
            s.right = std::max<int>(s.right, r[i].x + r[i].width);
            s.bottom = std::max<int>(s.bottom, r[i].y + r[i].height);
        }
        // Xlib allocates the array and the caller must free it; the entries have been copied into
        // the shape by now.
        if (r) XFree(r);
        return s;
    }

    uint32_t WindowPixel(Display* display, Window window, int x, int y) {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        // Masked colours have a zero top byte, so this failure value cannot equal any of them.
        if (!image) return 0xDEADBEEF;
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return static_cast<uint32_t>(p & 0xFFFFFF);
    }
};

TEST_F(WindowShapeTest, WindowTakesTheOutlineAndShowsTheDevice) {
    testgame::hooks().init = [] { ViewAdd(0, 0, 0); };
    Start();
    RunUntilFrame(3);
    SDL_Window* w = SdlWindow();
    ASSERT_NE(w, nullptr);
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version the caller was built with and fails if it is not
    // filled in first.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(w, &info));
    // The x11 member read below holds meaning only when SDL runs on its X11 driver.
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    Window window = info.info.x11.window;
    // This is SDL's own connection, so the sync waits until the server has handled the window
    // requests SDL has already queued.
    XSync(display, False);

    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // Portrait is checked first, as the window opens. The turn to landscape is then given
        // three further frames, and the same window handle is read again.
        if (landscape) {
            LandscapeInit();
            RunUntilFrame(FrameCount() + 3);
            XSync(display, False);
        }
        const EmbeddedOutline& outline = kSkinOutlines[0][landscape];
        Shape shape = ReadShape(display, window);
        ASSERT_GT(shape.count, 0) << "the window has no shape";
        // The shape may be smaller than the picture's bounds but must not reach beyond them on any
        // side.
        EXPECT_GE(shape.left, outline.bounds.left);
        EXPECT_GE(shape.top, outline.bounds.top);
        EXPECT_LE(shape.right, outline.bounds.right);
        EXPECT_LE(shape.bottom, outline.bounds.bottom);
        const DeviceGeometry& d = Geometry();
        EXPECT_TRUE(shape.contains(d.screenX + 5, d.screenY + 5));
        EXPECT_TRUE(shape.contains(d.homeX + d.homeSize / 2, d.homeY + d.homeSize / 2));
        EXPECT_FALSE(shape.contains(0, 0)) << "the corner outside the device is cut away";
        EXPECT_FALSE(shape.contains(727, 727));
        // The screen's first pixel shows the red image 0; the rim is drawn.
        EXPECT_EQ(WindowPixel(display, window, d.screenX, d.screenY), 0xFF0000u);
        EXPECT_NE(WindowPixel(display, window, d.screenX - 2, d.screenY + 40), 0u);
    }
    EXPECT_EQ(Finish(), 0);
}

} // namespace
