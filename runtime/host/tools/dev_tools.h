// The developer's tools in the window, worked with the function keys, which
// never reach the game:
//   F1   touch regions and views drawn over the window (again: hidden)
//   F2   pause: no frames, timers or sound, input held back until resumed
//   F3   while paused, one frame
//   F4   the game's pace: 1x, 2x, 4x, 1/4x, 1/2x in turn (Shift+F4 back)
//   F5   the frame budget graph with counters (again: hidden)
//   F6   the pictures and sounds changed on disk reloaded in place
//   F12  the window's picture to Screenshots/NAME-YYYYMMDD-HHMMSS.png
// The overlay is drawn into a picture of its own over a copy of the window's,
// never into the screen or the device picture, so screenshots never show it.
//
// The tools hang on the loop: the loop calls these hooks (a frame seen, input
// seen and held, a function key, a part of the window to show) and gives
// them what they need, the device picture included; they never call back
// into the loop.
#pragma once

#include "core/screen.h"
#include "host/tools/screenshot_files.h"
#include "platform/platform.h"

#include <cstdint>
#include <deque>

namespace corvella {

// Program start: everything off, normal pace, running. The program's path
// names the screenshots, which writePicture writes.
void DevToolsReset(const char* programPath, ScreenshotWriter writePicture);
// Once the window is open: the game's clock starts at the backend's time.
void DevToolsStartClock();
// Teardown: the overlay's picture is freed.
void DevToolsShutdown();

// The game's time (the platform's game clock while the host runs).
uint32_t DevToolsGameTicks();
// The backend's milliseconds until gameMs of the game's time have passed.
uint32_t DevToolsBackendMsFor(uint32_t gameMs);

// A function key (1 for F1 .. 12 for F12); shift: Shift is held.
void DevToolsKey(int key, bool shift);

// Every event the loop takes, before anything else: the overlay follows the
// mouse and the touches from it.
void DevToolsSee(const PlatformEvent& event);
// While paused, the user's input is held back: true when the event was kept
// (anything but a quit and the function keys).
bool DevToolsHold(const PlatformEvent& event);
// Hands over the held input, oldest first, and forgets it.
std::deque<PlatformEvent> DevToolsTakeHeld();

bool DevToolsPaused();
// True once per F3 pressed while paused: the host runs one frame.
bool DevToolsTakeStep();
// Before a frame run by F3: the game's clock moves on to the frame's time.
void DevToolsSteppedTo(uint32_t frameTime);

// The frame's work, from its start to its picture shown, for the graph.
void DevToolsFrameBegin();
void DevToolsFrameEnd();

// Shows an area of the window: straight from the device picture, or, while
// the overlay is on, from a copy with the overlay drawn over its screen.
void DevToolsPresent(const OffscreenBuffer& devicePicture, PlatformRect area);
// True while anything of the overlay is on (regions, graph, pause, pace).
bool DevToolsOverlayShown();
// True when the overlay changes by itself (a fading trail) while paused.
bool DevToolsOverlayAnimating();
// The overlay's picture as last shown (window-sized; tests read it).
const OffscreenBuffer& DevToolsPicture();

} // namespace corvella
