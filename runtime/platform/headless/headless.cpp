// The headless backend: no window, no device, a virtual clock. Each frame runs
// at once and time advances exactly as far as the host sleeps, so runs are
// fast and identical every time. Message boxes go to standard error and are
// answered OK; pictures are never shown (screenshots read the host's buffers).
#include "headless.h"

namespace corvella {
namespace {

uint32_t g_clock = 0;
const PlatformRect* g_outline = nullptr;
int g_outlineCount = 0;

bool CreateWindow(int, int, const char*, const char**) { return true; }
void SetOutline(const PlatformRect* rects, int count) {
    g_outline = rects;
    g_outlineCount = count;
}
void Present(const uint8_t*, int, PlatformRect) {}
void BeginWindowDrag() {}
bool IsShiftHeld() { return false; }
void CloseWindow() {}

void MessageBox(const char* caption, const char* text) {
    PlatformReport("message box: %s: %s", caption, text);
}

bool g_quitPosted = false;
int g_quitCode = 0;
void PumpEvents(PlatformPushFn push) {
    if (!g_quitPosted) return;
    g_quitPosted = false;
    PlatformEvent quit;
    quit.type = EventType::Quit;
    quit.code = g_quitCode;
    push(quit);
}

void PostQuit(int code) {
    g_quitPosted = true;
    g_quitCode = code;
}

uint32_t TicksMs() { return g_clock; }
// No event ever comes by itself: the wait lasts its whole time.
void WaitEvents(uint32_t timeout) { g_clock += timeout; }

// There is no desktop: the services say what they would have done.
bool OpenUrl(const char* url) {
    PlatformReport("open url: %s", url);
    return true;
}

bool SetDisplayMode(int width, int height) {
    PlatformReport("display mode: %d x %d", width, height);
    return true;
}

} // namespace

extern const WindowBackend kHeadlessBackend;
const WindowBackend kHeadlessBackend = {
    .name = "headless",
    .create_window = CreateWindow,
    .set_outline = SetOutline,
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
    .open_url = OpenUrl,
    // Network: real sockets on the virtual clock. Frames run at once here, so
    // an answer could otherwise take any number of frames to arrive. While a
    // socket waits for the network, the loop's wait between frames also
    // watches it in real time, up to one frame's time: a request in flight
    // runs the frames at the pace of a window, and without one they run at once.
    .net_wait_ms = 33,
    // There is no device: sound plays on the silent device, on the virtual clock.
    .audio = nullptr,
};

void HeadlessSetClock(uint32_t ms) {
    g_clock = ms;
    g_quitPosted = false;
}
void HeadlessAdvanceClock(uint32_t ms) { g_clock += ms; }
int HeadlessOutline(const PlatformRect** rects) {
    *rects = g_outline;
    return g_outlineCount;
}

} // namespace corvella
