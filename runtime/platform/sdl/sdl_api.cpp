#include "sdl_api.h"

#include <dlfcn.h>

#include <cstdio>

namespace corvella::sdlapi {

Api sdl;

bool Load(const char** error) {
    static bool loaded = false;
    if (loaded) return true;
    // The name the SDL2 runtime package installs; the development link name
    // as a second try.
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // The loader's reason for the runtime package's name is the one
        // that tells the user what is missing or broken.
        static char reason[512];
        const char* why = dlerror();
        std::snprintf(reason, sizeof reason, "the SDL2 library cannot be loaded (%s)",
                      why ? why : "no reason given");
        lib = dlopen("libSDL2.so", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            *error = reason;
            return false;
        }
    }
    Api api;
    bool complete = true;
#define CORVELLA_SDL_RESOLVE(ret, name, params)                                                              \
    api.name = reinterpret_cast<ret(*) params>(dlsym(lib, #name));                                           \
    complete = complete && api.name != nullptr;
    CORVELLA_SDL_FUNCTIONS(CORVELLA_SDL_RESOLVE)
#undef CORVELLA_SDL_RESOLVE
    if (!complete) {
        *error = "the SDL2 library installed is too old";
        return false;
    }
    sdl = api;
    loaded = true;
    return true;
}

} // namespace corvella::sdlapi
