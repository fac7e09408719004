// The SDL2 backend: a borderless window at the desktop's top-left corner,
// presented through the window surface, with mouse and keyboard input turned
// into the events a Windows message loop would deliver.
#include "../platform.h"
#include "../windows1252.h"
#include "sdl_keys.h"
#include "sdl_window.h"

#include "sdl_calls.h"

#include <cstdio>
#include <cstring>

namespace corvella {
namespace {

SDL_Window* g_window = nullptr;
bool g_videoStarted = false;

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

// What failed, with SDL's own reason; the text must outlive the call.
const char* SdlReason(const char* what) {
    static char reason[512];
    std::snprintf(reason, sizeof reason, "%s: %s", what, SDL_GetError());
    return reason;
}

bool CreateWindow(int width, int height, const char* title, const char** error) {
    if (!sdlapi::Load(error)) return false;
    if (!g_videoStarted) {
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            *error = SdlReason("SDL could not start");
            return false;
        }
        // Only a real desktop counts as a display: without one SDL would fall
        // back to drivers that show nothing. SDL_VIDEODRIVER still chooses.
        // The libraries SDL probes print their own complaints to standard
        // error (the Wayland client says "XDG_RUNTIME_DIR is invalid or not
        // set" where there is no desktop), which --quiet could not silence;
        // they are held back, and a failure is told through the diagnostic
        // channel instead.
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        System()->hold_stderr(true);
        bool ok =
            chosen ? SDL_VideoInit(nullptr) == 0 : SDL_VideoInit("x11") == 0 || SDL_VideoInit("wayland") == 0;
        System()->hold_stderr(false);
        if (!ok) {
            *error = chosen
                         ? SdlReason("SDL's video driver from SDL_VIDEODRIVER could not start")
                         : "no display is available (neither an X11 nor a Wayland display could be opened)";
            return false;
        }
        g_videoStarted = true;
    }
    // The window surface stays in memory: a software OpenGL surface would cost
    // a core's worth of threads and 60 MB for a picture that changes in one
    // rectangle per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    g_window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_BORDERLESS);
    if (!g_window) {
        *error = SdlReason("SDL could not make the window");
        return false;
    }
    // The window surface is made now, before any outline: making it resets
    // the window's shape on X11.
    SDL_GetWindowSurface(g_window);
    SdlShapeReset();
    SDL_StartTextInput();
    return true;
}

// Shows one rectangle of the window-sized picture. Only that rectangle is
// sent to the display: a frame changes the screen alone.
void Present(const uint8_t* pixels, int stride, PlatformRect area) {
    if (!g_window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(g_window);
    if (!surface) return;
    const uint8_t* src = pixels;
    if (!PlatformClipPresent(&area, &src, stride, 4, surface->w, surface->h)) return;
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(area.top) * surface->pitch +
                   area.left * surface->format->BytesPerPixel;
    // The usual window surface takes the runtime's pixels as they are (SDL's
    // RGB888 is blue, green, red and a spare byte in memory), so each row is
    // one copy; any other format, one with alpha included, goes through
    // SDL's converter, which makes such a surface opaque.
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * surface->pitch, src + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(w) * 4);
    } else {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, src, stride, surface->format->format, dst,
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_Rect rect{area.left, area.top, w, h};
    SDL_UpdateWindowSurfaceRects(g_window, &rect, 1);
}

// Waits until an event may be waiting, at most timeout milliseconds.
void WaitEvents(uint32_t timeout) { SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout)); }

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
    // Where no dialog can be shown the user still reads the message.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, g_window) != 0)
        PlatformReport("message box: %s: %s", caption, text);
}

// The exit code of the next quit event; a quit from the desktop carries 0.
int g_quitCode = 0;

void PostQuit(int code) {
    g_quitCode = code;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void PumpEvents(PlatformPushFn push) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PlatformEvent out;
        switch (e.type) {
        case SDL_QUIT:
            out.type = EventType::Quit;
            out.code = g_quitCode;
            g_quitCode = 0;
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
            // A function key is the developer's, once per press (a held key's
            // repeats would step or cycle on their own).
            if (int key = FunctionKeyNumber(e.key.keysym.sym)) {
                if (!e.key.repeat) {
                    out.type = EventType::FunctionKey;
                    out.code = key;
                    push(out);
                }
                break;
            }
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
        default: break;
        }
    }
}

uint32_t TicksMs() { return SDL_GetTicks(); }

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
// format); its thread asks the runtime's mixer for every block.
SDL_AudioDeviceID g_audio = 0;
void (*g_render)(int16_t* out, int frames) = nullptr;

void AudioCallback(void*, Uint8* stream, int len) { g_render(reinterpret_cast<int16_t*>(stream), len / 4); }
void LockAudio() { SDL_LockAudioDevice(g_audio); }
void UnlockAudio() { SDL_UnlockAudioDevice(g_audio); }
bool AudioAlive() { return g_audio && SDL_GetAudioDeviceStatus(g_audio) != SDL_AUDIO_STOPPED; }

bool AudioOpen(void (*render)(int16_t* out, int frames), const char** why) {
    if (!sdlapi::Load(why)) return false; // without the library there is no device either
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    g_render = render;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    g_audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!g_audio) {
        *why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(g_audio, 0);
    return true;
}

void AudioClose() {
    if (!g_audio) return;
    // Closing waits for the device's thread.
    SDL_CloseAudioDevice(g_audio);
    g_audio = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioDevice kSdlAudio = {
    .open = AudioOpen,
    .lock = LockAudio,
    .unlock = UnlockAudio,
    .alive = AudioAlive,
    .close = AudioClose,
};

} // namespace

extern const WindowBackend kSdlBackend;
const WindowBackend kSdlBackend = {
    .name = "sdl",
    .create_window = CreateWindow,
    .set_outline = SdlSetOutline,
    .present = Present,
    .begin_window_drag = BeginWindowDrag,
    .is_shift_held = IsShiftHeld,
    .close_window = CloseWindow,
    .message_box = MessageBox,
    .pump_events = PumpEvents,
    .post_quit = PostQuit,
    .wait_events = WaitEvents,
    .ticks_ms = TicksMs,
    .set_display_mode = SetDisplayMode,
    .open_url = PlatformOpenWithDesktop,
    .net_wait_ms = 0, // the loop sleeps between frames anyway
    .audio = &kSdlAudio,
};

SDL_Window* SdlWindow() { return g_window; }

} // namespace corvella
