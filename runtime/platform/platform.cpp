#include "platform.h"

namespace corvella {

// This system's own services, defined by the one system folder the build
// compiles (linux/, win32/).
extern const SystemServices kSystemServices;

static const WindowBackend* g_backend = nullptr;
static const SystemServices* g_system = nullptr;

const WindowBackend* Platform() {
    // Until the host chooses, everything runs on the headless backend, so that
    // tests and tools that never start the host still have a clock.
    return g_backend ? g_backend : FindWindowBackend("headless");
}

void PlatformSelect(const WindowBackend* backend) { g_backend = backend; }

static uint32_t (*g_gameClock)() = nullptr;

uint32_t PlatformGameTicks() { return g_gameClock ? g_gameClock() : Platform()->ticks_ms(); }
void PlatformSetGameClock(uint32_t (*clock)()) { g_gameClock = clock; }

bool PlatformOpenWithDesktop(const char* url) { return System()->open_with_desktop(url); }

bool PlatformClipPresent(PlatformRect* area, const uint8_t** pixels, int stride, int bytesPerPixel, int width,
                         int height) {
    // The pixels are the area's own: what is cut off the area's top and left
    // is skipped in them too.
    const int skipX = area->left < 0 ? -area->left : 0, skipY = area->top < 0 ? -area->top : 0;
    if (area->left < 0) area->left = 0;
    if (area->top < 0) area->top = 0;
    if (area->right > width) area->right = width;
    if (area->bottom > height) area->bottom = height;
    if (area->right <= area->left || area->bottom <= area->top) return false;
    *pixels += static_cast<size_t>(skipY) * stride + static_cast<size_t>(skipX) * bytesPerPixel;
    return true;
}

const SystemServices* System() { return g_system ? g_system : &kSystemServices; }

void SystemSelect(const SystemServices* services) { g_system = services; }

} // namespace corvella
