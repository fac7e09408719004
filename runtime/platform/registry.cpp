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

struct RegisteredBackend {
    const char* name;
    const WindowBackend* table;
};

const RegisteredBackend kBackends[] = {
#ifdef CORVELLA_BACKEND_WIN32
    {"win32", &kWin32Backend},
#endif
#ifdef CORVELLA_BACKEND_SDL
    {"sdl", &kSdlBackend},
#endif
    {"headless", &kHeadlessBackend},
};

} // namespace

const WindowBackend* FindWindowBackend(const char* name) {
    if (!name) return nullptr;
    for (const RegisteredBackend& b : kBackends)
        if (std::strcmp(b.name, name) == 0) return b.table;
    return nullptr;
}

const WindowBackend* BestWindowBackend() { return kBackends[0].table; }

std::string WindowBackendNames() {
    std::string names;
    for (const RegisteredBackend& b : kBackends)
        names += (names.empty() ? "" : ", ") + std::string(b.name);
    return names;
}

} // namespace corvella
