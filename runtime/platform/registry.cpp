// The window backends of this build, one line each, best first. CMake
// compiles a backend's folder and defines its CORVELLA_BACKEND_* flag in the
// same block, so a line here never names a backend the build lacks. The host
// asks by name and never names a backend itself.
#include "platform.h"

#include <cstring>

namespace corvella {

extern const WindowBackend kHeadlessBackend;
extern const WindowBackend kSdlBackend;
extern const WindowBackend kWin32Backend;

namespace {

// Each table carries its own name.
const WindowBackend* const kBackends[] = {
#ifdef CORVELLA_BACKEND_WIN32
    &kWin32Backend,
#endif
#ifdef CORVELLA_BACKEND_SDL
    &kSdlBackend,
#endif
    &kHeadlessBackend,
};

} // namespace

const WindowBackend* FindWindowBackend(const char* name) {
    if (!name) return nullptr;
    for (const WindowBackend* b : kBackends)
        if (std::strcmp(b->name, name) == 0) return b;
    return nullptr;
}

const WindowBackend* BestWindowBackend() { return kBackends[0]; }

std::string WindowBackendNames() {
    std::string names;
    for (const WindowBackend* b : kBackends)
        names += (names.empty() ? "" : ", ") + std::string(b->name);
    return names;
}

} // namespace corvella
