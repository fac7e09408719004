// The headless backend: no window, no device, a virtual clock. Each frame runs
// at once and time advances exactly as far as the host sleeps, so runs are
// fast and identical every time. Message boxes go to standard error and are
// answered OK; pictures are never shown (screenshots read the host's buffers).
#include "../platform.h"
#include "../posix.h"
#include "../audio_engine.h"

#include <cstdio>
#include <ctime>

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
void Present(const uint8_t*, int, int, int) {}
void BeginWindowDrag() {}
bool IsShiftHeld() { return false; }
void CloseWindow() {}

void MessageBox(const char* caption, const char* text) {
    std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
}

void PumpEvents(PlatformPushFn) {}

uint32_t TicksMs() { return g_clock; }
void SleepMs(uint32_t ms) { g_clock += ms; }


// There is no desktop: the services say what they would have done.
bool OpenUrl(const char* url) {
    std::fprintf(stderr, "[open url] %s\n", url);
    return true;
}

bool SetDisplayMode(int width, int height) {
    std::fprintf(stderr, "[display mode] %d x %d\n", width, height);
    return true;
}

// There is no device: sound plays on the silent device, on the virtual clock.
bool AudioOpen() {
    AudioEngineStartSilent(TicksMs);
    return false;
}
void AudioClose() { AudioEngineStop(); }

const PlatformBackend kHeadless = {
    "headless", CreateWindow, SetOutline, Present, BeginWindowDrag, IsShiftHeld, CloseWindow,
    MessageBox, PumpEvents, TicksMs, SleepMs, PosixLocalTime, PosixSecondsSince1970,
    OpenUrl, SetDisplayMode,
    AudioOpen, AudioClose, AudioBufferCreate, AudioBufferPlay, AudioBufferStop, AudioBufferPlaying,
    AudioBufferSetVolume, AudioBufferRelease, AudioStreamOpen, AudioStreamWrite, AudioStreamReset,
    AudioStreamClose,
};

} // namespace

const PlatformBackend* PlatformHeadless() { return &kHeadless; }
void HeadlessSetClock(uint32_t ms) { g_clock = ms; }
int HeadlessOutline(const PlatformRect** rects) {
    *rects = g_outline;
    return g_outlineCount;
}

} // namespace corvella
