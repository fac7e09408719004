// What the files of the SDL backend share, and the window for tests that
// check the real window.
#pragma once

struct SDL_Window;

namespace corvella {

struct PlatformRect;

SDL_Window* SdlWindow(); // null while no window is open

// The window's outline, by the display's own shape support.
void SdlSetOutline(const PlatformRect* rects, int count);
// A new window: a display that cannot shape is reported again.
void SdlShapeReset();

} // namespace corvella
