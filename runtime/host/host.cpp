// The host owns the process's one thread: it creates the window, sets up
// every runtime table in a fixed order, calls the game's AppInit and then
// drives everything from a frame clock of 30 frames per second that runs
// whenever no event is waiting. It only starts, loops and dispatches: the
// families do the work.
#include "host.h"

#include "core/diag.h"
#include "core/paths.h"
#include "core/screen.h"
#include "corvella.h"
#include "dev_tools.h"
#include "device.h"
#include "display/composition.h"
#include "display/draw_surfaces.h"
#include "display/image_store.h"
#include "display/startup/decode_ahead.h"
#include "display/views.h"
#include "input.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "recorder.h"
#include "runtime_reset.h"
#include "screen_check.h"
#include "script_player.h"
#include "services/device_services.h"
#include "services/files.h"
#include "services/http.h"
#include "services/timers.h"
#include "sound/sound_player.h"
#include "text/native_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

namespace corvella {
namespace {

// The frame clock's fixed step: about 30.3 frames per second.
constexpr uint32_t kFrameMs = 33;
// While paused the loop looks for input (and redraws a fading trail) this often.
constexpr uint32_t kPausedWaitMs = 33;

// Everything the host keeps between calls; HostStart begins from a fresh one.
struct HostState {
    bool running = false;       // set-up has finished; frames may run
    uint32_t nextFrameTime = 0; // time of the last scheduled frame
    bool quit = false;          // the program has been asked to end
    int exitCode = 0;
    bool windowOpen = false;
    bool paintPending = false; // the device picture is to be drawn anew
    // The last frame's screen is shown in the window but not yet in the
    // device picture (the skin buffer), where it is copied only when the
    // whole picture is asked for; shownScreen is where the frame showed it.
    bool screenUnsaved = false;
    PlatformRect shownScreen{0, 0, 0, 0};
    bool outputFailed = false;  // a screenshot could not be written
    bool screenDiffers = false; // an "expect" line found a difference
    bool updateExpected = false;
    bool decodeAhead = false;    // set-up decodes the last start's pictures ahead
    int32_t frameLimit = 0;      // end after this many frames; 0 runs until closed
    bool headless = false;       // no user: only a script can resume a pause
    bool timeBounded = false;    // the loop runs for a given time (tests)
    bool networkStarted = false; // the system's network is up and is stopped at teardown
    // Start-up ended the program before anything else started (the network
    // could not be started): there is nothing to write or tear down.
    bool endedAtStart = false;
    std::deque<PlatformEvent> queue;
    void (*observer)(int, int, int, int) = nullptr;
};

HostState g;

void PushEvent(const PlatformEvent& e) { g.queue.push_back(e); }

// Shows the whole device picture (after a paint) or only the screen in it
// (after a frame, which changes nothing else), with the developer's overlay
// over the screen while it is on.
void PresentSkin() {
    const DeviceGeometry& d = Geometry();
    DevToolsPresent(PlatformRect{0, 0, d.skinWidth, d.skinHeight});
}

// A frame's screen goes to the window straight from the screen buffer, whose
// pixels are the window's own, or through the device picture when the
// developer's overlay lies over it.
void PresentScreen() {
    const DeviceGeometry& d = Geometry();
    const PlatformRect area{d.screenX, d.screenY, d.screenX + d.screenWidth, d.screenY + d.screenHeight};
    if (DevToolsOverlayShown()) {
        DevToolsPresent(area);
        return;
    }
    const OffscreenBuffer& screen = ScreenBuffer();
    Platform()->present(screen.bits, screen.stride, area);
}

// A frame's screen goes to the window only where the frame drew; a frame
// that drew nothing shows nothing. The developer's overlay lies over the
// whole screen and is shown whole.
void PresentFrame() {
    if (DevToolsOverlayShown()) {
        PresentScreen();
        return;
    }
    const DeviceGeometry& d = Geometry();
    const OffscreenBuffer& screen = ScreenBuffer();
    const DamageRegion& drawn = ViewFrameDamage();
    for (int i = 0; i < drawn.Count(); ++i) {
        const DamageRect& r = drawn[i];
        Platform()->present(
            screen.bits + static_cast<size_t>(r.top) * screen.stride +
                static_cast<size_t>(r.left) * kPixelBytes,
            screen.stride,
            PlatformRect{d.screenX + r.left, d.screenY + r.top, d.screenX + r.right, d.screenY + r.bottom});
    }
}

// Copies the last frame's screen into the device picture, where that frame
// showed it in the window. Nothing but a frame writes the screen buffer, so
// the copy waits until the whole picture is read (a screenshot, an expect
// line, the developer's overlay); a frame followed by the next with nothing
// asking between skips it.
void SaveShownScreen() {
    if (!g.screenUnsaved) return;
    g.screenUnsaved = false;
    // The screen goes over the device picture as the last paint left it.
    DevicePaintPending();
    const PlatformRect& area = g.shownScreen;
    const OffscreenBuffer& screen = ScreenBuffer();
    OffscreenBuffer& skin = SkinBuffer();
    if (!screen.bits || !skin.bits) return;
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min({area.right, skin.side, left + screen.side});
    const int bottom = std::min({area.bottom, skin.side, top + screen.side});
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y)
        std::memcpy(skin.bits + static_cast<size_t>(y) * skin.stride +
                        static_cast<size_t>(left) * kPixelBytes,
                    screen.bits + static_cast<size_t>(y - area.top) * screen.stride +
                        static_cast<size_t>(left - area.left) * kPixelBytes,
                    static_cast<size_t>(right - left) * kPixelBytes);
}

// Compares the window's picture, as a screenshot has it, with a golden.
void ExpectScreen(const char* path) {
    const DeviceGeometry& d = Geometry();
    const OffscreenBuffer& skin = HostDevicePicture();
    if (!skin.bits) return;
    switch (ExpectPicture(path, BgrView{skin.bits, d.skinWidth, d.skinHeight, skin.stride, kPixelBytes},
                          g.updateExpected)) {
    case ExpectOutcome::Same:
    case ExpectOutcome::Written: break;
    case ExpectOutcome::Differs: g.screenDiffers = true; break;
    case ExpectOutcome::WriteFailed: g.outputFailed = true; break;
    }
}

// Writes the window's picture; a failure is told once per file and makes the
// program end with kExitOutputFailed.
void WriteScreenshot(const char* path) {
    if (DeviceWritePicture(path)) return;
    DiagSay("cannot write the screenshot %s", path);
    g.outputFailed = true;
}

// Paint: the device picture is drawn anew into the skin buffer and the whole
// skin is shown. The screen area shows the picture's own black screen until
// the next frame copies the screen in again.
void Paint() {
    // The new device picture shows its own black screen until the next
    // frame, which shows the whole screen again.
    g.screenUnsaved = false;
    FrameDamageAll();
    if (g.headless) {
        // Without a window the picture is drawn when something reads it.
        DevicePaintSkinLater();
        return;
    }
    DevicePaintSkin();
    PresentSkin();
}

void RuntimeSetUp() {
    FrameCountSet(0);
    PathsSetUpFolders();
    FileTableEmpty();
    // Both buffers are squares, so they hold either orientation.
    BufferCreate(SkinBuffer(), WindowSide(TabletProfile()));
    BufferCreate(ScreenBuffer(), ScreenBufferSide(TabletProfile()));
    // The draw surfaces' default pen, brush and clip on the screen buffer.
    DrawInit();
    OrientationSetPortrait();
    ImageStoreInit();           // the built-in image 0, the red square
    NativeFontsCreateDefault(); // native font 0: Arial, 18 pixels, black
    // The elapsed-time counter starts, so the game's first reading measures from here.
    ElapsedTimePrime();
    AppInit();
    // The worker is joined here at the latest: after AppInit the runtime is
    // one thread again.
    DecodeAheadEnd();
    g.nextFrameTime = PlatformGameTicks();
    g.running = true;
}

void WindowCreated() {
    // The pictures the game asked for at its last start are decoded ahead
    // from here on, while the rest of set-up runs.
    if (g.decodeAhead) DecodeAheadBegin();
    // The measuring font, with which edit fields measure their text.
    NativeFontsCreateMeasuringFont();
    // The sound player starts with the window; without a device it runs
    // silent, so its result is not looked at.
    SoundPlayerInit();
    RuntimeSetUp();
}

void Dispatch(const PlatformEvent& e) {
    // An observer (a test's) may draw into the screen buffer; the window
    // keeps the screen the frame showed.
    if (g.observer) {
        SaveShownScreen();
        g.observer(static_cast<int>(e.type), e.x, e.y, e.code);
        // What it drew is not the last frame's picture.
        FrameDamageAll();
    }
    RecorderWrite(e, FrameCount() + 1);
    switch (e.type) {
    case EventType::Quit:
        g.quit = true;
        g.exitCode = e.code;
        break;
    case EventType::MouseDown: InputMouseDown(e.x, e.y); break;
    case EventType::MouseUp: InputMouseUp(e.x, e.y); break;
    case EventType::MouseMove: InputMouseMove(e.x, e.y); break;
    case EventType::Char: InputChar(e.code, ScriptShiftHeld() || Platform()->is_shift_held()); break;
    case EventType::Shift: ScriptSetShift(e.code != 0); break;
    case EventType::Command:
        // Command 1000 plays "Sounds/01.mp3" from the program's folder on
        // channel 0 (sound family); every other command does nothing.
        if (e.code == 1000) SoundTestCommand();
        break;
    case EventType::Net: HttpNetEvent(e.x, e.code); break;
    case EventType::Screenshot: WriteScreenshot(e.text); break;
    case EventType::Expect: ExpectScreen(e.text); break;
    case EventType::FunctionKey: // the loop gives these to the developer's tools
    case EventType::None: break;
    }
}

// One frame: its steps in their fixed order, then the picture shown.
void RunFrame() {
    DevToolsFrameBegin();
    // Channels whose sound has ended are freed first.
    SoundService();
    FrameCountSet(FrameCount() + 1);
    // The schedule advances by exactly one step, so a late frame is followed
    // by further frames until it has caught up; none is skipped.
    g.nextFrameTime += kFrameMs;
    // Nothing asked for the last frame's screen: the window has it already.
    g.screenUnsaved = false;
    TimersRun();
    AppFrame();
    // The frame starts from a black screen; the composition clears it, after
    // AppFrame (nothing reads the screen buffer before), and leaves alone
    // what the frame's opaque pictures are about to cover.
    ViewComposeFrame();
    const DeviceGeometry& d = Geometry();
    g.shownScreen = {d.screenX, d.screenY, d.screenX + d.screenWidth, d.screenY + d.screenHeight};
    g.screenUnsaved = true;
    PresentFrame();
    DevToolsFrameEnd();

    if (g.frameLimit > 0 && FrameCount() >= g.frameLimit && !g.quit) {
        // Ends as a window closed by the desktop would: no AppShutdown.
        g.quit = true;
        g.exitCode = 0;
    }
}

// Paused by the developer: no frame runs unless F3 asks for one. Script
// input for the next frame still comes, as it may step or resume; the rest
// of it waits with what the user does.
void PausedTick() {
    if (ScriptPlayerInject(FrameCount() + 1, PushEvent)) return;
    if (DevToolsTakeStep()) {
        // The input held so far belongs to this frame and is handled before it.
        for (const PlatformEvent& e : DevToolsTakeHeld()) {
            Dispatch(e);
            if (g.quit) return;
        }
        // The game's clock moves on to the frame's time first, so the frame
        // sees the 33 ms pass that every frame sees.
        DevToolsSteppedTo(g.nextFrameTime + kFrameMs);
        RunFrame();
        return;
    }
    if (g.headless && !g.timeBounded && ScriptPlayerFinished() && g.queue.empty()) {
        // Nothing could ever resume: without a window only the script can.
        DiagSay("paused, and the script has nothing left to resume the game; the run ends");
        g.quit = true;
        g.exitCode = kExitUsage;
        return;
    }
    if (DevToolsOverlayAnimating()) PresentScreen();
    Platform()->wait_events(kPausedWaitMs);
}

void FrameTick() {
    if (DevToolsPaused()) {
        PausedTick();
        return;
    }
    // The schedule runs on the game's clock, which the developer may slow
    // down or speed up; the wait is on the backend's.
    int32_t elapsed = static_cast<int32_t>(PlatformGameTicks() - g.nextFrameTime);
    if (elapsed < static_cast<int32_t>(kFrameMs)) {
        // Nothing to do until the next frame is due or an event comes; the
        // loop handles the event first if one does.
        Platform()->wait_events(
            DevToolsBackendMsFor(static_cast<uint32_t>(static_cast<int32_t>(kFrameMs) - elapsed)));
        return;
    }
    // Script input for this frame is handled as waiting events first.
    if (ScriptPlayerInject(FrameCount() + 1, PushEvent)) return;
    RunFrame();
}

// A function key is the developer's: it never reaches the game.
void ToolKey(const PlatformEvent& e) {
    const bool wasPaused = DevToolsPaused();
    DevToolsKey(e.code, ScriptShiftHeld() || Platform()->is_shift_held());
    if (wasPaused && !DevToolsPaused()) {
        // Resumed: the held input comes first, in its order, and the frames
        // start on a fresh schedule from now, with none owed for the pause.
        std::deque<PlatformEvent> held = DevToolsTakeHeld();
        g.queue.insert(g.queue.begin(), held.begin(), held.end());
        g.nextFrameTime = PlatformGameTicks();
    }
    // The overlay shows the change at once, also while paused.
    if (g.running) PresentScreen();
}

void StopNetwork() {
    if (!g.networkStarted) return;
    g.networkStarted = false;
    System()->network_stop();
}

void Teardown() {
    // The stream closes first and the sound player shuts down after the skin
    // buffer is released, as the program's teardown has it; the network is
    // the last of the system's services to stop.
    Mp3Stop();
    BufferRelease(SkinBuffer());
    SoundPlayerShutdown();
    StopNetwork();
    BufferRelease(ScreenBuffer());
    Platform()->close_window();
    g.windowOpen = false;
    DevToolsShutdown();
}

// One pass of the loop: a waiting event, else a redraw, else the frame tick.
void LoopPass() {
    Platform()->pump_events(PushEvent);
    // Network readiness becomes events when nothing else waits, handled
    // like any other event before the next frame.
    if (g.queue.empty()) System()->net_poll(PushEvent, Platform()->net_wait_ms);
    if (!g.queue.empty()) {
        PlatformEvent e = g.queue.front();
        g.queue.pop_front();
        DevToolsSee(e);
        if (e.type == EventType::FunctionKey) {
            ToolKey(e);
        } else if (DevToolsHold(e)) {
            // Held while paused; the overlay follows the mouse meanwhile.
            if (e.type == EventType::MouseMove || e.type == EventType::MouseDown) PresentScreen();
        } else {
            Dispatch(e);
        }
        return;
    }
    // A redraw comes when no event waits, before the next frame.
    if (g.paintPending) {
        g.paintPending = false;
        Paint();
        return;
    }
    if (g.running) FrameTick();
}

} // namespace

bool HostEnded() { return g.quit; }
void HostRequestPaint() { g.paintPending = true; }
void HostSetEventObserver(void (*observer)(int, int, int, int)) { g.observer = observer; }

void HostClose() {
    AppShutdown();
    // The window closes and the loop ends with exit code 0.
    Platform()->close_window();
    g.windowOpen = false;
    g.quit = true;
    g.exitCode = 0;
}

int HostStart(const RunOptions& options) {
    // Program start: a fresh host, input and runtime state.
    auto observer = g.observer;
    g = HostState{};
    g.observer = observer;
    RuntimeReset();
    ScriptPlayerReset();
    DiagInit();
    TabletProfileSet(options.tablet);
    g.frameLimit = options.frames;
    g.updateExpected = options.updateExpected;
    g.decodeAhead = options.decodeAhead;
    // The backend is found by name, so the host never names one but headless.
    const WindowBackend* backend = options.headless          ? FindWindowBackend("headless")
                                   : options.backend.empty() ? BestWindowBackend()
                                                             : FindWindowBackend(options.backend.c_str());
    if (!backend) {
        DiagSay("there is no window backend \"%s\" in this program; it has %s", options.backend.c_str(),
                WindowBackendNames().c_str());
        return kExitUsage;
    }
    PlatformSelect(backend);
    g.headless = backend == FindWindowBackend("headless");
    // A save past the file-size limit then fails and says so (-1) instead of
    // ending the program.
    SurviveFileSizeLimit();

    char programPath[kPathSize];
    if (!options.programPath.empty())
        std::snprintf(programPath, sizeof programPath, "%s", options.programPath.c_str());
    else
        ProgramPath(programPath, sizeof programPath);
    PathsInitModuleFolder(programPath);

    // The network starts before anything else does. Without it the program
    // tells the user and ends at once, with no window and no AppInit, and
    // with the exit code of a program that ended normally.
    if (!System()->network_start()) {
        Platform()->message_box("Startup Failed", "Winsock TCPIP failed Init");
        g.quit = true;
        g.exitCode = 0;
        g.endedAtStart = true;
        return 0;
    }
    g.networkStarted = true;
    DevToolsReset(programPath);

    if (!options.scriptPath.empty()) {
        std::string error;
        // A golden that cannot be compared with stops the run before it
        // starts, like a malformed line: the check could never pass.
        if (!ScriptPlayerLoad(options.scriptPath, &error) ||
            (!options.updateExpected && !ScriptPlayerCheckGoldens(options.scriptPath, &error))) {
            DiagSay("%s", error.c_str());
            StopNetwork();
            return kExitUsage;
        }
    }
    if (!options.recordPath.empty() && !RecorderOpen(options.recordPath)) {
        DiagSay("cannot write the recording %s", options.recordPath.c_str());
        StopNetwork();
        return kExitUsage;
    }

    const char* error = "";
    int side = WindowSide(TabletProfile());
    if (!Platform()->create_window(side, side, "Corvella", &error)) {
        DiagSay("cannot open a window: no display is available (%s).\nRun with --headless to play without a "
                "window.",
                error && *error ? error : "unknown error");
        RecorderClose(0);
        StopNetwork();
        return kExitNoDisplay;
    }
    g.windowOpen = true;
    // The game sees time through the developer's tools, which may pause it
    // or change its pace; until they do it is the backend's clock (whose
    // library is there once the window is).
    DevToolsStartClock();
    PlatformSetGameClock(DevToolsGameTicks);
    WindowCreated();
    Paint();
    return 0;
}

void HostLoop(int32_t untilFrame) {
    while (!g.quit && (untilFrame <= 0 || FrameCount() < untilFrame || !g.queue.empty()))
        LoopPass();
}

void HostRunFor(uint32_t ms) {
    const uint32_t start = Platform()->ticks_ms();
    g.timeBounded = true;
    while (!g.quit && (Platform()->ticks_ms() - start < ms || !g.queue.empty()))
        LoopPass();
    g.timeBounded = false;
}

void HostPostEvent(const PlatformEvent& event) { PushEvent(event); }

const OffscreenBuffer& HostDevicePicture() {
    SaveShownScreen();
    DevicePaintPending();
    return SkinBuffer();
}

int HostFinish(const RunOptions& options) {
    if (g.endedAtStart) return g.exitCode;
    if (!options.screenshotPath.empty()) WriteScreenshot(options.screenshotPath.c_str());
    g.running = false;
    if (!RecorderClose(FrameCount())) {
        DiagSay("cannot write the recording %s", options.recordPath.c_str());
        g.outputFailed = true;
    }
    if (g.windowOpen || SkinBuffer().bits) Teardown();
    StopNetwork();
    PlatformSetGameClock(nullptr);
    if (g.outputFailed && g.exitCode == 0) return kExitOutputFailed;
    if (g.screenDiffers && g.exitCode == 0) return kExitScreenDiffers;
    return g.exitCode;
}

int HostRun(const RunOptions& options) {
    int failed = HostStart(options);
    if (failed) return failed;
    HostLoop(0);
    return HostFinish(options);
}

} // namespace corvella
