#include "platform.h"

namespace corvella {

static const PlatformBackend* g_backend = nullptr;

const PlatformBackend* Platform() {
    // Until the host chooses, everything runs on the headless backend, so that
    // tests and tools that never start the host still have a clock.
    return g_backend ? g_backend : PlatformHeadless();
}

void PlatformSelect(const PlatformBackend* backend) { g_backend = backend; }

} // namespace corvella
