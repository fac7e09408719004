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

const SystemServices* System() { return g_system ? g_system : &kSystemServices; }

void SystemSelect(const SystemServices* services) { g_system = services; }

} // namespace corvella
