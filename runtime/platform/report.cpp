// The platform layer's one line of output to the user, kept apart from the
// seams so that a backend alone (headless) links with nothing but itself.
#include "platform.h"

#include <cstdarg>
#include <cstdio>

namespace corvella {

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
