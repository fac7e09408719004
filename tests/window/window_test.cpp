// The real SDL window, under a display server (Xvfb in CI). Skipped when no
// display is available.
#include "platform/sdl/sdl_window.h"
#include "runtime_fixture.h"

#include <SDL.h>

#include <cstdlib>

using namespace corvella;

namespace {

class WindowTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        options_.headless = false;
    }
};

TEST_F(WindowTest, OpensBorderlessSquareWindowTitledCorvellaAtTheOrigin) {
    // Each side is the longer one of the device picture, 383 x 728 or 880 x 1131, so the square
    // holds the device both upright and turned.
    struct Case {
        bool tablet;
        int side;
    } cases[] = {{false, 728}, {true, 1131}};
    for (const Case& c : cases) {
        Start(c.tablet);
        SDL_Window* w = SdlWindow();
        ASSERT_NE(w, nullptr);
        // The position starts at -1 so that a call which writes nothing cannot pass the checks for
        // 0.
        int width = 0, height = 0, x = -1, y = -1;
        SDL_GetWindowSize(w, &width, &height);
        SDL_GetWindowPosition(w, &x, &y);
        EXPECT_EQ(width, c.side);
        EXPECT_EQ(height, c.side);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_STREQ(SDL_GetWindowTitle(w), "Corvella");
        EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS);
        RunUntilFrame(3);
        EXPECT_EQ(Finish(), 0);
        // Finish must have taken the window down, since the next case starts the runtime again in
        // the same process.
        EXPECT_EQ(SdlWindow(), nullptr);
    }
}

} // namespace
