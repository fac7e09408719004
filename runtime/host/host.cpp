// The host owns the process's one thread: it creates the window, sets up
// every runtime table in a fixed order, calls the game's AppInit and then
// drives everything from a frame clock of 30 frames per second that runs
// whenever no event is waiting.
#include "host.h"

#include "corvella.h"
#include "device.h"
#include "diag.h"
#include "input.h"
#include "options.h"
#include "paths.h"
#include "platform/platform.h"
#include "png_writer.h"
#include "runtime_reset.h"
#include "script.h"
#include "display/draw_surfaces.h"
#include "display/image_store.h"
#include "display/views.h"
#include "text/native_fonts.h"
#include "services/device_services.h"
#include "services/files.h"
#include "services/timers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#ifndef CORVELLA_VERSION
#define CORVELLA_VERSION "0.0.0"
#endif

namespace corvella {
namespace {

// The frame clock's fixed step: about 30.3 frames per second.
constexpr uint32_t kFrameMs = 33;

struct HostState {
    bool running = false;
    int32_t frameCount = 0;
    uint32_t nextFrameTime = 0;
    bool tablet = false;
    bool quit = false;
    int exitCode = 0;
    bool windowOpen = false;
};

HostState g;
OffscreenBuffer g_skin;
OffscreenBuffer g_screen;
std::vector<uint8_t> g_skinPixels;
std::vector<uint8_t> g_screenPixels;
std::deque<PlatformEvent> g_queue;
void (*g_observer)(int, int, int, int) = nullptr;

// The script being played: events not yet handed to the loop, in frame order.
std::vector<ScriptEvent> g_script;
size_t g_scriptNext = 0;
bool g_scriptShift = false;
// A tap's release, due before the frame after its press.
struct PendingUp {
    int frame, x, y;
};
std::vector<PendingUp> g_pendingUps;
std::deque<std::string> g_shotNames; // keeps screenshot names alive while queued

void PushEvent(const PlatformEvent& e) { g_queue.push_back(e); }

bool g_paintPending = false;

// Recording: every input event the window delivers is written as a script
// line for the frame it is handled before, so a replay meets it at the same
// point of the game.
std::FILE* g_record = nullptr;
bool g_recordShift = false;

void Record(const PlatformEvent& e) {
    if (!g_record) return;
    int32_t frame = g.frameCount + 1;
    switch (e.type) {
    case EventType::MouseDown: std::fprintf(g_record, "%d down %d %d\n", frame, e.x, e.y); break;
    case EventType::MouseUp: std::fprintf(g_record, "%d up %d %d\n", frame, e.x, e.y); break;
    case EventType::MouseMove: std::fprintf(g_record, "%d move %d %d\n", frame, e.x, e.y); break;
    case EventType::Char: {
        bool shift = Platform()->is_shift_held();
        if (shift != g_recordShift) {
            std::fprintf(g_record, "%d shift %d\n", frame, shift ? 1 : 0);
            g_recordShift = shift;
        }
        std::fprintf(g_record, "%d char %d\n", frame, e.code);
        break;
    }
    case EventType::Command: std::fprintf(g_record, "%d command %d\n", frame, e.code); break;
    default: break;
    }
}

void CreateBuffer(OffscreenBuffer& buffer, std::vector<uint8_t>& pixels, int side) {
    // A 24-bit top-down bitmap; each row is padded to a multiple of 4 bytes.
    buffer.side = side;
    buffer.width = side;
    buffer.height = side;
    buffer.stride = (side * 3 + 3) & ~3;
    pixels.assign(static_cast<size_t>(buffer.stride) * side, 0);
    buffer.bits = pixels.data();
}

void ReleaseBuffer(OffscreenBuffer& buffer, std::vector<uint8_t>& pixels) {
    pixels.clear();
    pixels.shrink_to_fit();
    buffer = OffscreenBuffer{};
}

void PresentSkin() {
    const DeviceGeometry& d = Geometry();
    Platform()->present(g_skin.bits, d.skinWidth, d.skinHeight, g_skin.stride);
}

bool WriteScreenshot(const char* path) {
    const DeviceGeometry& d = Geometry();
    if (!g_skin.bits) return false;
    return WritePngBgr(path, g_skin.bits, d.skinWidth, d.skinHeight, g_skin.stride);
}

// Paint: the device picture is drawn anew into the skin buffer and the whole
// skin is shown. The screen area shows the picture's own black screen until
// the next frame copies the screen in again.
void Paint() {
    DevicePaintSkin();
    PresentSkin();
}

// --- Set-up steps whose subsystems join later keep their place here.

// The measuring font, with which edit fields measure their text.
void CreateMeasuringFont() { NativeFontsCreateMeasuringFont(); }
// The sound player joins with the sound subsystem.
void StartSoundSystem() {}
void StopSoundSystem() {}
void CloseWaveOut() {}
// The file-handle table starts empty.
void EmptyFileTable() { FileTableEmpty(); }
// The draw surfaces' default pen, brush and clip on the screen buffer.
void PrepareDrawDefaults() { DrawInit(); } // draw surfaces
// The image store starts with its built-in image 0, the red square.
void SetUpImageStore() { ImageStoreInit(); }
// Native font 0, the default font (Arial, 18 pixels, black).
void CreateDefaultFont() { NativeFontsCreateDefault(); }
// The elapsed-time counter starts, so the game's first reading measures from here.
void PrimeElapsedTime() { ElapsedTimePrime(); }
// Channels whose sound has finished are freed by the sound player.
void FreeFinishedChannels() {}
// Every active timer runs once, before AppFrame.
void RunTimers() { TimersRun(); }
// Every visible view is drawn into the screen buffer, in handle order.
void ComposeViews() { ViewRenderAll(); }

void RuntimeSetUp() {
    g.frameCount = 0;
    PathsSetUpFolders();
    EmptyFileTable();
    CreateBuffer(g_skin, g_skinPixels, WindowSide(g.tablet));
    CreateBuffer(g_screen, g_screenPixels, ScreenBufferSide(g.tablet));
    PrepareDrawDefaults();
    OrientationSetPortrait();
    SetUpImageStore();
    CreateDefaultFont();
    PrimeElapsedTime();
    AppInit();
    g.nextFrameTime = Platform()->ticks_ms();
    g.running = true;
}

void WindowCreated() {
    CreateMeasuringFont();
    StartSoundSystem();
    RuntimeSetUp();
}

void Dispatch(const PlatformEvent& e) {
    if (g_observer) g_observer(static_cast<int>(e.type), e.x, e.y, e.code);
    Record(e);
    switch (e.type) {
    case EventType::Quit:
        g.quit = true;
        g.exitCode = e.code;
        break;
    case EventType::MouseDown: InputMouseDown(e.x, e.y); break;
    case EventType::MouseUp: InputMouseUp(e.x, e.y); break;
    case EventType::MouseMove: InputMouseMove(e.x, e.y); break;
    case EventType::Char: InputChar(e.code, g_scriptShift || Platform()->is_shift_held()); break;
    case EventType::Shift: g_scriptShift = e.code != 0; break;
    case EventType::Command:
        // Command 1000 plays "Sounds/01.mp3" once the sound player exists;
        // every other command does nothing.
        break;
    case EventType::Net: break;
    case EventType::Screenshot:
        if (!WriteScreenshot(e.text)) std::fprintf(stderr, "corvella: cannot write the screenshot %s\n", e.text);
        break;
    case EventType::None: break;
    }
}

// Hands the loop every script event due before the given frame. Returns true
// when it queued any, so that they are handled before the frame runs.
bool InjectScriptEvents(int32_t frame) {
    bool any = false;
    for (size_t i = 0; i < g_pendingUps.size();) {
        if (g_pendingUps[i].frame <= frame) {
            PlatformEvent e;
            e.type = EventType::MouseUp;
            e.x = g_pendingUps[i].x;
            e.y = g_pendingUps[i].y;
            PushEvent(e);
            g_pendingUps.erase(g_pendingUps.begin() + static_cast<long>(i));
            any = true;
        } else {
            ++i;
        }
    }
    while (g_scriptNext < g_script.size() && g_script[g_scriptNext].frame <= frame) {
        const ScriptEvent& s = g_script[g_scriptNext++];
        PlatformEvent e;
        e.x = s.x;
        e.y = s.y;
        e.code = s.code;
        switch (s.verb) {
        case ScriptVerb::Down: e.type = EventType::MouseDown; break;
        case ScriptVerb::Up: e.type = EventType::MouseUp; break;
        case ScriptVerb::Move: e.type = EventType::MouseMove; break;
        case ScriptVerb::Tap: {
            // A tap is given in screen pixels: press in this frame, release in the next.
            const DeviceGeometry& d = Geometry();
            e.type = EventType::MouseDown;
            e.x = s.x + d.screenX;
            e.y = s.y + d.screenY;
            g_pendingUps.push_back({frame + 1, e.x, e.y});
            break;
        }
        case ScriptVerb::Char: e.type = EventType::Char; break;
        case ScriptVerb::Shift: e.type = EventType::Shift; break;
        case ScriptVerb::Command: e.type = EventType::Command; break;
        case ScriptVerb::Shot:
            e.type = EventType::Screenshot;
            g_shotNames.push_back(s.file);
            e.text = g_shotNames.back().c_str();
            break;
        }
        PushEvent(e);
        any = true;
    }
    return any;
}

int g_frameLimit = 0;

void FrameTick() {
    int32_t elapsed = static_cast<int32_t>(Platform()->ticks_ms() - g.nextFrameTime);
    if (elapsed < static_cast<int32_t>(kFrameMs)) {
        Platform()->sleep_ms(1);
        return;
    }
    // Script input for this frame is handled as waiting events first.
    if (InjectScriptEvents(g.frameCount + 1)) return;

    FreeFinishedChannels();
    ++g.frameCount;
    // The schedule advances by exactly one step, so a late frame is followed
    // by further frames until it has caught up; none is skipped.
    g.nextFrameTime += kFrameMs;
    std::memset(g_screen.bits, 0, static_cast<size_t>(g_screen.stride) * g_screen.side);
    RunTimers();
    AppFrame();
    ComposeViews();

    const DeviceGeometry& d = Geometry();
    for (int row = 0; row < d.screenHeight; ++row)
        std::memcpy(g_skin.bits + static_cast<size_t>(d.screenY + row) * g_skin.stride + d.screenX * 3,
                    g_screen.bits + static_cast<size_t>(row) * g_screen.stride,
                    static_cast<size_t>(d.screenWidth) * 3);
    PresentSkin();

    if (g_frameLimit > 0 && g.frameCount >= g_frameLimit && !g.quit) {
        // Ends as a window closed by the desktop would: no AppShutdown.
        g.quit = true;
        g.exitCode = 0;
    }
}

void Teardown() {
    CloseWaveOut();
    ReleaseBuffer(g_skin, g_skinPixels);
    StopSoundSystem();
    ReleaseBuffer(g_screen, g_screenPixels);
    Platform()->close_window();
    g.windowOpen = false;
}

} // namespace

OffscreenBuffer& SkinBuffer() { return g_skin; }
OffscreenBuffer& ScreenBuffer() { return g_screen; }
int32_t FrameCount() { return g.frameCount; }
bool TabletProfile() { return g.tablet; }
bool HostRunning() { return g.running; }
bool HostEnded() { return g.quit; }
void HostRequestPaint() { g_paintPending = true; }
void HostSetEventObserver(void (*observer)(int, int, int, int)) { g_observer = observer; }

void HostClose() {
    AppShutdown();
    // The window closes and the loop ends with exit code 0.
    Platform()->close_window();
    g.windowOpen = false;
    g.quit = true;
    g.exitCode = 0;
}

int HostStart(const RunOptions& options) {
    // Program start: a fresh host and input state, phone profile until chosen.
    g = HostState{};
    RuntimeReset();
    g_queue.clear();
    g_pendingUps.clear();
    g_shotNames.clear();
    g_scriptNext = 0;
    g_scriptShift = false;
    g_paintPending = false;
    g.tablet = options.tablet;
    g_frameLimit = options.frames;
    PlatformSelect(options.headless ? PlatformHeadless() : PlatformSdl());

    char programPath[kPathSize];
    if (!options.programPath.empty()) std::snprintf(programPath, sizeof programPath, "%s", options.programPath.c_str());
    else PlatformProgramPath(programPath, sizeof programPath);
    PathsInitModuleFolder(programPath);

    g_script.clear();
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!LoadScript(options.scriptPath, &g_script, &error)) {
            std::fprintf(stderr, "corvella: %s\n", error.c_str());
            return 2;
        }
    }

    if (!options.recordPath.empty()) {
        g_record = std::fopen(options.recordPath.c_str(), "w");
        if (!g_record) {
            std::fprintf(stderr, "corvella: cannot write the recording %s\n", options.recordPath.c_str());
            return 2;
        }
        std::fprintf(g_record, "# input recorded from a window; replay with --headless --script\n");
        g_recordShift = false;
    }

    // The network needs no start-up on this platform layer; the failure that
    // can happen here is a missing display.
    const char* error = "";
    int side = WindowSide(g.tablet);
    if (!Platform()->create_window(side, side, "Corvella", &error)) {
        std::fprintf(stderr,
                     "corvella: cannot open a window: no display is available (%s).\n"
                     "Run with --headless to play without a window.\n",
                     error && *error ? error : "unknown error");
        return 1;
    }
    g.windowOpen = true;
    WindowCreated();
    Paint();
    return 0;
}

void HostLoop(int32_t untilFrame) {
    while (!g.quit && (untilFrame <= 0 || g.frameCount < untilFrame || !g_queue.empty())) {
        Platform()->pump_events(PushEvent);
        if (!g_queue.empty()) {
            PlatformEvent e = g_queue.front();
            g_queue.pop_front();
            Dispatch(e);
            continue;
        }
        // A redraw comes when no event waits, before the next frame.
        if (g_paintPending) {
            g_paintPending = false;
            Paint();
            continue;
        }
        if (g.running) FrameTick();
    }
}

void HostPostEvent(const PlatformEvent& event) { PushEvent(event); }

int HostFinish(const RunOptions& options) {
    if (!options.screenshotPath.empty() && !WriteScreenshot(options.screenshotPath.c_str()))
        std::fprintf(stderr, "corvella: cannot write the screenshot %s\n", options.screenshotPath.c_str());
    g.running = false;
    if (g_record) {
        // The replay ends where the recording ended.
        std::fprintf(g_record, "# ended after frame %d\n", g.frameCount);
        std::fclose(g_record);
        g_record = nullptr;
    }
    if (g.windowOpen || g_skin.bits) Teardown();
    return g.exitCode;
}

int HostRun(const RunOptions& options) {
    int failed = HostStart(options);
    if (failed) return failed;
    HostLoop(0);
    return HostFinish(options);
}

int HostMain(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    switch (ParseOptions(argc, argv, &cl, &error)) {
    case OptionsResult::Help:
        std::fputs(UsageText(argv[0]).c_str(), stdout);
        return 0;
    case OptionsResult::Version:
        std::printf("Corvella %s\n", CORVELLA_VERSION);
        return 0;
    case OptionsResult::Error:
        std::fprintf(stderr, "error: %s\n%s", error.c_str(), UsageText(argv[0]).c_str());
        return 2;
    case OptionsResult::Run: break;
    }
    std::FILE* log = nullptr;
    if (!cl.logPath.empty()) {
        log = std::fopen(cl.logPath.c_str(), "w");
        if (!log) {
            std::fprintf(stderr, "error: cannot write the log file %s\n", cl.logPath.c_str());
            return 2;
        }
    }
    DiagSetLogFile(log);
    DiagSetQuiet(cl.quiet);
    int code = HostRun(cl.run);
    DiagSetLogFile(nullptr);
    if (log) std::fclose(log);
    return code;
}

} // namespace corvella
