// The SDL window of the SDL backend, for tests that check the real window.
#pragma once

struct SDL_Window;

namespace corvella {
SDL_Window* SdlWindow(); // null while no window is open
}
