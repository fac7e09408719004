#include "platform.h"

#include <cstdarg>
#include <cstdio>

namespace corvella {

static const PlatformBackend* g_backend = nullptr;

const PlatformBackend* Platform() {
    // Until the host chooses, everything runs on the headless backend, so that
    // tests and tools that never start the host still have a clock.
    return g_backend ? g_backend : PlatformHeadless();
}

void PlatformSelect(const PlatformBackend* backend) { g_backend = backend; }

static uint32_t (*g_gameClock)() = nullptr;

uint32_t PlatformGameTicks() { return g_gameClock ? g_gameClock() : Platform()->ticks_ms(); }
void PlatformSetGameClock(uint32_t (*clock)()) { g_gameClock = clock; }

static void (*g_reporter)(const char*) = nullptr;

void PlatformSetReporter(void (*report)(const char* line)) { g_reporter = report; }

void PlatformReport(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0) return;
    if (g_reporter)
        g_reporter(line);
    else
        std::fprintf(stderr, "corvella: %s\n", line);
}

} // namespace corvella
