// The window's outline where the system offers no way to shape a window: the
// device shows in a plain borderless window, and the user is told once.
#include "sdl_window.h"

#include "../platform.h"

namespace corvella {
namespace {
bool g_shapeReported = false;
} // namespace

void SdlShapeReset() { g_shapeReported = false; }

void SdlSetOutline(const PlatformRect*, int) {
    if (g_shapeReported || !SdlWindow()) return;
    g_shapeReported = true;
    PlatformReport("this display cannot shape windows (built without X11); the device is shown in a plain "
                   "borderless window");
}

} // namespace corvella
