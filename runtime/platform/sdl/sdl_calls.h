// The backend's files include this instead of SDL.h: every SDL call by its
// usual name goes through the table that sdl_api.h loads.
#pragma once

#include "sdl_api.h"

// From here on, the backend's SDL calls go through the table.
#define SDL_Init corvella::sdlapi::sdl.SDL_Init
// These macros take no parameters, so they replace the bare name as well as a call, for instance
// where a function's address is taken. A macro is not expanded again inside its own expansion:
// SDL_InitSubSystem(flags) becomes corvella::sdlapi::sdl.SDL_InitSubSystem(flags) and stops there.
// The table has to be declared above these lines, or its member declarations would be rewritten
// too.
#define SDL_InitSubSystem corvella::sdlapi::sdl.SDL_InitSubSystem
#define SDL_QuitSubSystem corvella::sdlapi::sdl.SDL_QuitSubSystem
#define SDL_VideoInit corvella::sdlapi::sdl.SDL_VideoInit
// The error text lives in the SDL library that failed, so it is read through the same table as the
// failing call.
#define SDL_GetError corvella::sdlapi::sdl.SDL_GetError
#define SDL_getenv corvella::sdlapi::sdl.SDL_getenv
#define SDL_SetHint corvella::sdlapi::sdl.SDL_SetHint
#define SDL_CreateWindow corvella::sdlapi::sdl.SDL_CreateWindow
#define SDL_DestroyWindow corvella::sdlapi::sdl.SDL_DestroyWindow
#define SDL_GetWindowSurface corvella::sdlapi::sdl.SDL_GetWindowSurface
#define SDL_UpdateWindowSurfaceRects corvella::sdlapi::sdl.SDL_UpdateWindowSurfaceRects
#define SDL_LockSurface corvella::sdlapi::sdl.SDL_LockSurface
#define SDL_UnlockSurface corvella::sdlapi::sdl.SDL_UnlockSurface
#define SDL_ConvertPixels corvella::sdlapi::sdl.SDL_ConvertPixels
#define SDL_GetWindowPosition corvella::sdlapi::sdl.SDL_GetWindowPosition
#define SDL_SetWindowPosition corvella::sdlapi::sdl.SDL_SetWindowPosition
#define SDL_GetGlobalMouseState corvella::sdlapi::sdl.SDL_GetGlobalMouseState
#define SDL_GetModState corvella::sdlapi::sdl.SDL_GetModState
#define SDL_StartTextInput corvella::sdlapi::sdl.SDL_StartTextInput
#define SDL_PollEvent corvella::sdlapi::sdl.SDL_PollEvent
#define SDL_WaitEventTimeout corvella::sdlapi::sdl.SDL_WaitEventTimeout
#define SDL_PushEvent corvella::sdlapi::sdl.SDL_PushEvent
// Milliseconds in 32 bits wrap after about 49 days; unsigned subtraction of two readings stays
// right across the wrap.
#define SDL_GetTicks corvella::sdlapi::sdl.SDL_GetTicks
#define SDL_Delay corvella::sdlapi::sdl.SDL_Delay
#define SDL_ShowSimpleMessageBox corvella::sdlapi::sdl.SDL_ShowSimpleMessageBox
#define SDL_GetWindowDisplayIndex corvella::sdlapi::sdl.SDL_GetWindowDisplayIndex
#define SDL_GetCurrentDisplayMode corvella::sdlapi::sdl.SDL_GetCurrentDisplayMode
#define SDL_GetClosestDisplayMode corvella::sdlapi::sdl.SDL_GetClosestDisplayMode
#define SDL_SetWindowDisplayMode corvella::sdlapi::sdl.SDL_SetWindowDisplayMode
#define SDL_SetWindowFullscreen corvella::sdlapi::sdl.SDL_SetWindowFullscreen
// SDL fills the info only when its version field was set beforehand, as SdlSetOutline does with
// SDL_VERSION, a macro that needs no entry here.
#define SDL_GetWindowWMInfo corvella::sdlapi::sdl.SDL_GetWindowWMInfo
#define SDL_OpenAudioDevice corvella::sdlapi::sdl.SDL_OpenAudioDevice
#define SDL_CloseAudioDevice corvella::sdlapi::sdl.SDL_CloseAudioDevice
// A newly opened device starts paused, so it stays silent until this is called with 0.
#define SDL_PauseAudioDevice corvella::sdlapi::sdl.SDL_PauseAudioDevice
#define SDL_LockAudioDevice corvella::sdlapi::sdl.SDL_LockAudioDevice
#define SDL_UnlockAudioDevice corvella::sdlapi::sdl.SDL_UnlockAudioDevice
#define SDL_GetAudioDeviceStatus corvella::sdlapi::sdl.SDL_GetAudioDeviceStatus
