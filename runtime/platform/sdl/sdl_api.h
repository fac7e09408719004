// SDL2 and the X11 shape calls, loaded when the first window is made.
//
// A headless run never opens a window, so it should not pay for loading the
// window system's libraries (some sixty shared objects with X11). The SDL
// backend therefore calls SDL through this table, filled from
// libSDL2-2.0.so.0 by dlopen at the first window, and the library links
// neither SDL nor X11. Every SDL call of the backend must be listed here;
// sdl_calls.h sends the usual names through the table.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

// Each entry gives a return type, a name and a parameter list, and X decides what becomes of it:
// Api declares a pointer from it, and Load looks the name up in the library. One new entry
// therefore serves both. The parameters keep their own parentheses so that their commas don't
// split the macro's argument. A signature must match SDL's header, since Load casts the address
// dlsym returns and nothing checks it there. Load also refuses a library that lacks even one of
// these names, so an entry from a newer SDL raises the oldest version that still works.
#define CORVELLA_SDL_FUNCTIONS(X)                                                                            \
    X(int, SDL_Init, (Uint32 flags))                                                                         \
    X(int, SDL_InitSubSystem, (Uint32 flags))                                                                \
    X(void, SDL_QuitSubSystem, (Uint32 flags))                                                               \
    X(int, SDL_VideoInit, (const char* driver))                                                              \
    X(const char*, SDL_GetError, (void))                                                                     \
    X(char*, SDL_getenv, (const char* name))                                                                 \
    X(SDL_bool, SDL_SetHint, (const char* name, const char* value))                                          \
    X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags))          \
    X(void, SDL_DestroyWindow, (SDL_Window * window))                                                        \
    X(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window))                                             \
    X(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count))            \
    X(int, SDL_LockSurface, (SDL_Surface * surface))                                                         \
    X(void, SDL_UnlockSurface, (SDL_Surface * surface))                                                      \
    X(int, SDL_ConvertPixels,                                                                                \
      (int w, int h, Uint32 srcFormat, const void* src, int srcPitch, Uint32 dstFormat, void* dst,           \
       int dstPitch))                                                                                        \
    X(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y))                                    \
    X(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y))                                      \
    X(Uint32, SDL_GetGlobalMouseState, (int* x, int* y))                                                     \
    X(SDL_Keymod, SDL_GetModState, (void))                                                                   \
    X(void, SDL_StartTextInput, (void))                                                                      \
    X(int, SDL_PollEvent, (SDL_Event * event))                                                               \
    X(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout))                                           \
    X(int, SDL_PushEvent, (SDL_Event * event))                                                               \
    X(Uint32, SDL_GetTicks, (void))                                                                          \
    X(void, SDL_Delay, (Uint32 ms))                                                                          \
    X(int, SDL_ShowSimpleMessageBox, (Uint32 flags, const char* title, const char* message, SDL_Window* w))  \
    X(int, SDL_GetWindowDisplayIndex, (SDL_Window * window))                                                 \
    X(int, SDL_GetCurrentDisplayMode, (int display, SDL_DisplayMode* mode))                                  \
    X(SDL_DisplayMode*, SDL_GetClosestDisplayMode,                                                           \
      (int display, const SDL_DisplayMode* mode, SDL_DisplayMode* closest))                                  \
    X(int, SDL_SetWindowDisplayMode, (SDL_Window * window, const SDL_DisplayMode* mode))                     \
    X(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags))                                     \
    X(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo * info))                            \
    X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                                \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,             \
       int allowed_changes))                                                                                 \
    X(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev))                                                   \
    X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on))                                     \
    X(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev))                                                    \
    X(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev))                                                  \
    X(SDL_AudioStatus, SDL_GetAudioDeviceStatus, (SDL_AudioDeviceID dev))

namespace corvella::sdlapi {

// The members carry the SDL functions' own names, so a call reads sdl.SDL_GetTicks(). They start
// null, and Load fills a local Api first, copying it into the shared table only when every lookup
// has succeeded. The shared table is thus either wholly null or complete, never half filled after
// a failed load.
struct Api {
// For example, X(Uint32, SDL_GetTicks, (void)) becomes Uint32(*SDL_GetTicks)(void) = nullptr; with
// the semicolon included, which is why none follows the list below.
#define CORVELLA_SDL_POINTER(ret, name, params) ret(*name) params = nullptr;
    CORVELLA_SDL_FUNCTIONS(CORVELLA_SDL_POINTER)
#undef CORVELLA_SDL_POINTER
};

// Window and sound share this one table, and whichever opens first fills it: CreateWindow and
// AudioOpen both begin with Load, which returns at once when the table is already full. Until Load
// has returned true, a call through it would go through a null pointer. Load keeps the library
// open after success, so the pointers stay valid until the program ends.
extern Api sdl;

// Loads SDL once; false with a short reason when it cannot be found.
bool Load(const char** error);

} // namespace corvella::sdlapi
