// The host: program start, set-up, the message loop and the frame clock.
// Only the program entry, the input emulation and tests call it.
#pragma once

#include <cstdint>
#include <string>

namespace corvella {

// Exit codes of a program besides the game's own 0: no display (1), a bad
// command line, script or recording file (2), and a screenshot, recording or
// log that could not be written (3), and a script's "expect" line that found
// the window's picture different from its golden (4; 3 goes first).
constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;
constexpr int kExitOutputFailed = 3;
constexpr int kExitScreenDiffers = 4;

// Calls AppShutdown, then closes the window; the program then ends with 0.
void HostClose();

// Asks for the device picture to be drawn anew before the next frame, as a
// window asks for a redraw after its outline changes.
void HostRequestPaint();

struct RunOptions {
    bool headless = false; // the headless backend, whatever backend names
    std::string backend;   // a window backend by name; empty: the best one
    bool tablet = false;
    int frames = 0;              // end after this many frames; 0 runs until closed
    std::string scriptPath;      // input script
    std::string screenshotPath;  // PNG of the window's picture when the run ends
    std::string recordPath;      // write the user's input as a script
    std::string programPath;     // the program file; empty: asked of the system
    bool updateExpected = false; // "expect" lines write their goldens instead of comparing
    // Set-up decodes ahead, on a second thread, the pictures the last start
    // asked for (display/decode_ahead.h): the program entry's choice.
    bool decodeAhead = false;
};

// Runs a game from program start to teardown and returns the exit code: the
// desktop's loop, which waits with the backend's wait_events between steps.
int HostRun(const RunOptions& options);

// The host as steps, for a caller that owns the loop (a browser's animation
// frames, a test harness): HostStart, then HostStep until HostEnded, then
// HostFinish.
// HostStart runs program start and set-up (AppInit included) and returns 0,
// or the exit code when no window could be made; when the network cannot be
// started it tells the user, starts nothing and returns 0 with the program
// ended (HostEnded), and HostFinish then only returns 0.
int HostStart(const RunOptions& options);
// One step of the loop: handles every waiting event (the platform's, the
// network's, the script's), then runs at most one frame. It never waits;
// it returns how many milliseconds of the backend's clock the caller may
// wait for events before the next step (0: step again at once).
uint32_t HostStep();
bool HostEnded(); // the program has been asked to end
// Writes the screenshot, tears down and returns the exit code.
int HostFinish(const RunOptions& options);

// For tests that work between frames: HostLoop handles events and runs
// frames, waiting between them as HostRun does, until frame untilFrame has
// run and no event waits (0: until the program ends).
void HostLoop(int32_t untilFrame);
// Runs the loop for ms of the backend's clock (and until no event waits),
// whatever the frames do: the developer may have paused them.
void HostRunFor(uint32_t ms);

struct PlatformEvent;
struct OffscreenBuffer;
// Queues an event as if the platform had delivered it.
void HostPostEvent(const PlatformEvent& event);

// The window's whole picture: the device with its screen as the window shows
// it. A frame shows its screen straight from the screen buffer, so the
// picture is brought up to date here, when it is asked for (screenshots).
const OffscreenBuffer& HostDevicePicture();

// What the program entry calls: the process's arguments as the system keeps
// them (platform/arguments.h; Windows' wide command line), then HostMain.
int HostMainOfProcess(int argc, char** argv);
// Parses the command line and runs; a test calls it with arguments of its own.
int HostMain(int argc, char** argv);

// Tests: called with every event the loop dispatches, before it is handled.
void HostSetEventObserver(void (*observer)(int type, int x, int y, int code));

} // namespace corvella
