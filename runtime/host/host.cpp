// The host owns the process's one thread: it creates the window, sets up
// every runtime table in a fixed order, calls the game's AppInit and then
// drives everything from a frame clock of 30 frames per second that runs
// whenever no event is waiting. It only starts, steps and dispatches: the
// families do the work, the device keeps the window's picture, and the
// developer's tools (tools/) and scripts (scripts/) hang on the loop.
#include "host.h"

#include "core/diag.h"
#include "core/paths.h"
#include "core/screen.h"
#include "corvella.h"
#include "device.h"
#include "display/composition.h"
#include "display/draw_surfaces.h"
#include "display/image_store.h"
#include "display/startup/decode_ahead.h"
#include "display/views.h"
#include "host/scripts/recorder.h"
#include "host/scripts/screen_check.h"
#include "host/scripts/script_player.h"
#include "host/tools/dev_tools.h"
#include "input.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "runtime_reset.h"
#include "services/device_services.h"
#include "services/files.h"
#include "services/http.h"
#include "services/timers.h"
#include "sound/sound_player.h"
#include "text/native_fonts.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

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
    bool outputFailed = false;  // a screenshot could not be written
    bool screenDiffers = false; // an "expect" line found a difference
    bool updateExpected = false;
    bool decodeAhead = false;    // set-up decodes the last start's pictures ahead
    int32_t frameLimit = 0;      // end after this many frames; 0 runs until closed
    bool headless = false;       // no user: only a script can resume a pause
    bool endsWithScript = false; // headless with a script and no frame limit: ends when it is done
    size_t expectsChecked = 0;   // the script's expect lines handled so far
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

// Shows the whole device picture after a paint, with the developer's
// overlay over the screen while it is on.
void PresentSkin() {
    const DeviceGeometry& d = Geometry();
    DevToolsPresent(DevicePicture(), PlatformRect{0, 0, d.skinWidth, d.skinHeight});
}

// A frame's screen goes to the window straight from the screen buffer, whose
// pixels are the window's own, or through the device picture when the
// developer's overlay lies over it.
void PresentScreen() {
    const DeviceGeometry& d = Geometry();
    const PlatformRect area{d.screenX, d.screenY, d.screenX + d.screenWidth, d.screenY + d.screenHeight};
    if (DevToolsOverlayShown()) {
        DevToolsPresent(DevicePicture(), area);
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

// Compares the window's picture, as a screenshot has it, with a golden.
void ExpectScreen(const char* path) {
    ++g.expectsChecked;
    const DeviceGeometry& d = Geometry();
    const OffscreenBuffer& skin = DevicePicture();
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
// program end with kExitOutputFailed. A pipe or anything else but a regular
// file is refused at once, never waited on.
void WriteScreenshot(const char* path) {
    switch (DeviceWritePicture(path, PngFileMode::Replace)) {
    case PngFileResult::Written: return;
    case PngFileResult::NotRegular:
        DiagSay("cannot write the screenshot %s: not a regular file", path);
        break;
    case PngFileResult::NameTaken:
    case PngFileResult::Failed: DiagSay("cannot write the screenshot %s", path); break;
    }
    g.outputFailed = true;
}

// Paint: the device picture is drawn anew into the skin buffer and the whole
// skin is shown. The screen area shows the picture's own black screen until
// the next frame copies the screen in again.
void Paint() {
    // The new device picture shows its own black screen until the next
    // frame, which shows the whole screen again.
    DeviceScreenCovered();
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
    // one thread again. This is the end of HostStart, so no step ever waits
    // for the worker.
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
        DevicePicture();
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
    case EventType::MouseDown:
        if (InputMouseDown(e.x, e.y)) HostClose();
        break;
    case EventType::MouseUp: InputMouseUp(e.x, e.y); break;
    case EventType::MouseMove: InputMouseMove(e.x, e.y); break;
    case EventType::Char:
        if (InputChar(e.code, ScriptShiftHeld() || Platform()->is_shift_held())) HostClose();
        break;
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
    DeviceScreenCovered();
    TimersRun();
    AppFrame();
    // The frame starts from a black screen; the composition clears it, after
    // AppFrame (nothing reads the screen buffer before), and leaves alone
    // what the frame's opaque pictures are about to cover.
    ViewComposeFrame();
    const DeviceGeometry& d = Geometry();
    DeviceScreenShown({d.screenX, d.screenY, d.screenX + d.screenWidth, d.screenY + d.screenHeight});
    PresentFrame();
    DevToolsFrameEnd();

    if (g.frameLimit > 0 && FrameCount() >= g.frameLimit && !g.quit) {
        // Ends as a window closed by the desktop would: no AppShutdown.
        g.quit = true;
        g.exitCode = 0;
    }
    // Without a frame limit a headless script run ends, the same way, once
    // the frame of the script's last line has run: nothing else could ever
    // happen in it.
    if (g.endsWithScript && !g.quit && ScriptPlayerFinished() && g.queue.empty()) {
        g.quit = true;
        g.exitCode = 0;
    }
}

// Paused by the developer: no frame runs unless F3 asks for one. Script
// input for the next frame still comes, as it may step or resume; lines for
// later frames can never come while no frame runs, and what the user does
// waits. Returns the wait before the next pass, or 0 when the pass did something.
uint32_t PausedTick() {
    if (ScriptPlayerInject(FrameCount() + 1, PushEvent)) return 0;
    if (DevToolsTakeStep()) {
        // The input held so far belongs to this frame and is handled before it.
        for (const PlatformEvent& e : DevToolsTakeHeld()) {
            Dispatch(e);
            if (g.quit) return 0;
        }
        // The game's clock moves on to the frame's time first, so the frame
        // sees the 33 ms pass that every frame sees.
        DevToolsSteppedTo(g.nextFrameTime + kFrameMs);
        RunFrame();
        return 0;
    }
    if (g.headless && !g.timeBounded && g.queue.empty()) {
        // Nothing could ever resume: without a window only the script can,
        // and it has nothing for the next frame.
        DiagSay("paused, and the script has nothing left to resume the game; the run ends");
        g.quit = true;
        g.exitCode = kExitUsage;
        return 0;
    }
    if (DevToolsOverlayAnimating()) PresentScreen();
    return kPausedWaitMs;
}

uint32_t FrameTick() {
    if (DevToolsPaused()) return PausedTick();
    // The schedule runs on the game's clock, which the developer may slow
    // down or speed up; the wait is on the backend's.
    int32_t elapsed = static_cast<int32_t>(PlatformGameTicks() - g.nextFrameTime);
    if (elapsed < static_cast<int32_t>(kFrameMs)) {
        // Nothing to do until the next frame is due or an event comes; the
        // loop handles the event first if one does.
        return DevToolsBackendMsFor(static_cast<uint32_t>(static_cast<int32_t>(kFrameMs) - elapsed));
    }
    // Script input for this frame is handled as waiting events first.
    if (ScriptPlayerInject(FrameCount() + 1, PushEvent)) return 0;
    RunFrame();
    return 0;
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

// One pass of the loop: a waiting event, else a redraw, else the frame
// tick. It never waits: it returns how long the loop may wait for events
// before the next pass (0: go on at once).
uint32_t LoopPass() {
    Platform()->pump_events(PushEvent);
    // Network readiness becomes events when nothing else waits, handled
    // like any other event before the next frame. The look never waits: a
    // backend that waits for the network does so in its wait_events.
    if (g.queue.empty()) System()->net_poll(PushEvent, 0);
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
        return 0;
    }
    // A redraw comes when no event waits, before the next frame.
    if (DeviceTakePaintRequest()) {
        Paint();
        return 0;
    }
    return g.running ? FrameTick() : 0;
}

// Waits as the loop does between passes: until an event may be waiting, or
// at most ms of the backend's clock. A backend on a virtual clock asks for a
// request in flight to be watched in real time first (net_wait_ms), so that
// an answer takes as many frames as in a window, whatever the machine's speed.
void WaitAfterPass(uint32_t ms) {
    if (ms == 0 || g.quit) return;
    const int netWaitMs = Platform()->net_wait_ms;
    if (netWaitMs > 0) System()->net_poll(PushEvent, std::min(static_cast<int>(ms), netWaitMs));
    Platform()->wait_events(ms);
}

} // namespace

bool HostEnded() { return g.quit; }
void HostRequestPaint() { DeviceRequestPaint(); }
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
    g.endsWithScript = g.headless && options.frames <= 0 && !options.scriptPath.empty();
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
    DevToolsReset(programPath, DeviceWritePicture);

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
        // The backend says what failed: no display, a missing library, or
        // the library's own reason.
        DiagSay("cannot open a window: %s.\nRun with --headless to play without a window.",
                error && *error ? error : "the window backend gave no reason");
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

uint32_t HostStep() {
    // Passes run until one would wait or has run a frame: every waiting
    // event is handled, then at most one frame runs.
    while (!g.quit) {
        const int32_t frame = FrameCount();
        const uint32_t wait = LoopPass();
        if (wait > 0) return wait;
        if (FrameCount() != frame) return 0;
    }
    return 0;
}

void HostLoop(int32_t untilFrame) {
    while (!g.quit && (untilFrame <= 0 || FrameCount() < untilFrame || !g.queue.empty()))
        WaitAfterPass(LoopPass());
}

void HostRunFor(uint32_t ms) {
    const uint32_t start = Platform()->ticks_ms();
    g.timeBounded = true;
    while (!g.quit && (Platform()->ticks_ms() - start < ms || !g.queue.empty()))
        WaitAfterPass(LoopPass());
    g.timeBounded = false;
}

void HostPostEvent(const PlatformEvent& event) { PushEvent(event); }

const OffscreenBuffer& HostDevicePicture() { return DevicePicture(); }

int HostFinish(const RunOptions& options) {
    if (g.endedAtStart) return g.exitCode;
    if (!options.screenshotPath.empty()) WriteScreenshot(options.screenshotPath.c_str());
    g.running = false;
    if (!RecorderClose(FrameCount())) {
        DiagSay("cannot write the recording %s", options.recordPath.c_str());
        g.outputFailed = true;
    }
    // An expect line the run never reached checked nothing: that fails the
    // run as a difference would, and each such line is named.
    if (ScriptPlayerLoaded()) {
        const std::vector<std::string> missed = ScriptPlayerExpectsNotReached(g.expectsChecked, FrameCount());
        for (const std::string& line : missed)
            DiagSay("%s", line.c_str());
        if (!missed.empty()) g.screenDiffers = true;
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
    // The desktop's own loop: a step, then a wait for events until the step
    // is due again.
    while (!HostEnded())
        WaitAfterPass(HostStep());
    return HostFinish(options);
}

} // namespace corvella
