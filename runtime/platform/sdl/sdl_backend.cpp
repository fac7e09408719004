// The SDL2 backend: a borderless window at the desktop's top-left corner,
// presented through the window surface, with mouse and keyboard input turned
// into the events a Windows message loop would deliver.
#include "../platform.h"
#include "../posix.h"
#include "../audio_engine.h"
#include "sdl_keys.h"
#include "sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace corvella {
namespace {

SDL_Window* g_window = nullptr;
bool g_videoStarted = false;
bool g_shapeReported = false;

// Dragging the device by its rim: the window follows the mouse from where
// the drag began until the button is let go. Done here rather than by the
// window manager, so it also works where there is none.
struct WindowDrag {
    bool active = false;
    int mouseX = 0, mouseY = 0;   // desktop position of the mouse at the start
    int windowX = 0, windowY = 0; // window position at the start
};
WindowDrag g_drag;

void FollowDrag() {
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    SDL_SetWindowPosition(g_window, g_drag.windowX + mx - g_drag.mouseX, g_drag.windowY + my - g_drag.mouseY);
}

bool CreateWindow(int width, int height, const char* title, const char** error) {
    if (!g_videoStarted) {
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            *error = SDL_GetError();
            return false;
        }
        // Only a real desktop counts as a display: without one SDL would fall
        // back to drivers that show nothing. SDL_VIDEODRIVER still chooses.
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        bool ok = chosen ? SDL_VideoInit(nullptr) == 0
                         : SDL_VideoInit("x11") == 0 || SDL_VideoInit("wayland") == 0;
        if (!ok) {
            *error = chosen ? SDL_GetError() : "neither an X11 nor a Wayland display could be opened";
            return false;
        }
        g_videoStarted = true;
    }
    g_window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_BORDERLESS);
    if (!g_window) {
        *error = SDL_GetError();
        return false;
    }
    // The window surface is made now, before any outline: making it resets
    // the window's shape on X11.
    SDL_GetWindowSurface(g_window);
    g_shapeReported = false;
    SDL_StartTextInput();
    return true;
}

void ReportNoShape(const char* why) {
    if (g_shapeReported) return;
    g_shapeReported = true;
    std::fprintf(stderr, "corvella: this display cannot shape windows (%s); the device is shown in a plain "
                         "borderless window\n", why);
}

// The outline becomes the window's shape. On X11 the rectangles go straight
// to the shape extension: SDL's own shaped windows lose their shape when the
// window surface is made, and the rectangles are what we have anyway.
void SetOutline(const PlatformRect* rects, int count) {
    if (!g_window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(g_window, &info) || info.subsystem != SDL_SYSWM_X11) {
        ReportNoShape("not an X11 display");
        return;
    }
    Display* display = info.info.x11.display;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) {
        ReportNoShape("the X server has no shape extension");
        return;
    }
    std::vector<XRectangle> xr(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        xr[i].x = static_cast<short>(rects[i].left);
        xr[i].y = static_cast<short>(rects[i].top);
        xr[i].width = static_cast<unsigned short>(rects[i].right - rects[i].left);
        xr[i].height = static_cast<unsigned short>(rects[i].bottom - rects[i].top);
    }
    XShapeCombineRectangles(display, info.info.x11.window, ShapeBounding, 0, 0, xr.data(), count, ShapeSet,
                            Unsorted);
    XFlush(display);
}

void Present(const uint8_t* bgr, int width, int height, int stride) {
    if (!g_window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(g_window);
    if (!surface) return;
    int w = width < surface->w ? width : surface->w;
    int h = height < surface->h ? height : surface->h;
    if (w <= 0 || h <= 0) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_BGR24, bgr, stride, surface->format->format,
                      surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(g_window);
}

void BeginWindowDrag() {
    if (!g_window) return;
    g_drag.active = true;
    SDL_GetGlobalMouseState(&g_drag.mouseX, &g_drag.mouseY);
    SDL_GetWindowPosition(g_window, &g_drag.windowX, &g_drag.windowY);
}

bool IsShiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

void CloseWindow() {
    g_drag.active = false;
    if (g_window) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
}

void MessageBox(const char* caption, const char* text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, g_window) != 0)
        std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
}

void PumpEvents(PlatformPushFn push) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PlatformEvent out;
        switch (e.type) {
        case SDL_QUIT:
            out.type = EventType::Quit;
            push(out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONUP && g_drag.active) {
                FollowDrag();
                g_drag.active = false;
            }
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            out.x = e.button.x;
            out.y = e.button.y;
            push(out);
            break;
        case SDL_MOUSEMOTION:
            if (g_drag.active) FollowDrag();
            out.type = EventType::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            push(out);
            break;
        case SDL_KEYDOWN: {
            int code = CharCodeForKey(e.key.keysym.sym, e.key.keysym.mod);
            if (code >= 0) {
                out.type = EventType::Char;
                out.code = code;
                push(out);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // Printable text arrives as UTF-8; the runtime speaks Windows-1252.
            int codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
            int n = Utf8ToWindows1252(e.text.text, codes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
            for (int i = 0; i < n; ++i) {
                out.type = EventType::Char;
                out.code = codes[i];
                push(out);
            }
            break;
        }
        default:
            break;
        }
    }
}

uint32_t TicksMs() { return SDL_GetTicks(); }
void SleepMs(uint32_t ms) { SDL_Delay(ms); }


// Children started by OpenUrl that have not been waited for yet. They are
// collected at the next call, so finished ones do not linger.
constexpr int kMaxOpeners = 16;
pid_t g_openers[kMaxOpeners];
int g_openerCount = 0;

void ReapOpeners() {
    int kept = 0;
    for (int i = 0; i < g_openerCount; ++i) {
        int status = 0;
        if (waitpid(g_openers[i], &status, WNOHANG) == 0) g_openers[kept++] = g_openers[i];
    }
    g_openerCount = kept;
}

// The desktop's handler is started directly with the URL as its only
// argument, never through a shell, so no character of the URL is special.
bool OpenUrl(const char* url) {
    ReapOpeners();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    if (g_openerCount < kMaxOpeners) g_openers[g_openerCount++] = pid;
    return true;
}

// SDL changes the display mode only for a fullscreen window, so the window
// becomes fullscreen in the asked mode; SDL gives the desktop its mode back
// when the window closes.
bool SetDisplayMode(int width, int height) {
    int display = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
    SDL_DisplayMode current;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &current) != 0) {
        MessageBox("Error", "Could Not Enum Display Settings");
        return true;
    }
    if (!g_window) return false;
    SDL_DisplayMode wanted = current;
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest;
    if (!SDL_GetClosestDisplayMode(display, &wanted, &closest) || closest.w != width || closest.h != height)
        return false;
    if (SDL_SetWindowDisplayMode(g_window, &closest) != 0) return false;
    return SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN) == 0;
}

// Audio: SDL's device at 44100 Hz stereo (SDL converts to the hardware's
// format); its thread asks the runtime's mixer for every block. Without a
// device the sound runs silent, which is said once.
SDL_AudioDeviceID g_audio = 0;
bool g_silentReported = false;

void AudioCallback(void*, Uint8* stream, int len) {
    AudioEngineRender(reinterpret_cast<int16_t*>(stream), len / 4);
}
void LockAudio() { SDL_LockAudioDevice(g_audio); }
void UnlockAudio() { SDL_UnlockAudioDevice(g_audio); }
bool AudioAlive() { return g_audio && SDL_GetAudioDeviceStatus(g_audio) != SDL_AUDIO_STOPPED; }

bool AudioOpen() {
    const char* why = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = AudioCallback;
        g_audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!g_audio) {
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!g_audio) {
        if (!g_silentReported)
            std::fprintf(stderr, "corvella: no audio device could be opened (%s); sound is silent\n",
                         why && *why ? why : "unknown error");
        g_silentReported = true;
        AudioEngineStartSilent(TicksMs);
        return false;
    }
    AudioEngineStartDevice(LockAudio, UnlockAudio, AudioAlive);
    SDL_PauseAudioDevice(g_audio, 0);
    return true;
}

void AudioClose() {
    if (g_audio) {
        // Closing waits for the device's thread, so the engine is alone after it.
        SDL_CloseAudioDevice(g_audio);
        g_audio = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioEngineStop();
}

const PlatformBackend kSdl = {
    "sdl", CreateWindow, SetOutline, Present, BeginWindowDrag, IsShiftHeld, CloseWindow,
    MessageBox, PumpEvents, TicksMs, SleepMs, PosixLocalTime, PosixSecondsSince1970,
    OpenUrl, SetDisplayMode,
    AudioOpen, AudioClose, AudioBufferCreate, AudioBufferPlay, AudioBufferStop, AudioBufferPlaying,
    AudioBufferSetVolume, AudioBufferRelease, AudioStreamOpen, AudioStreamWrite, AudioStreamReset,
    AudioStreamClose,
};

} // namespace

const PlatformBackend* PlatformSdl() { return &kSdl; }
SDL_Window* SdlWindow() { return g_window; }

} // namespace corvella
