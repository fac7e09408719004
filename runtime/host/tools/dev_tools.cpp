/*
 * Keeps the state behind the function keys and turns it into what the window shows. One static
 * object holds the paused or paced clock, the input held back, the touch trail and the frame
 * times. The event hooks and frame timing fill it, and presenting gathers it into an overlay drawn
 * over a copy of the device picture. A reset has to come first, then the clock start once a
 * backend can give the time. After that each event is seen before it may be held, and each frame
 * end needs its frame begin.
 */
#include "dev_tools.h"

#include "asset_reload.h"
#include "core/geometry.h"
#include "core/limits.h"
#include "dev_overlay.h"
#include "game_clock.h"
#include "platform/audio_engine.h"
#include "screenshot_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace corvella {
namespace {

// The paces in quarters of the normal one, slowest first: 1/4x, 1/2x, 1x,
// 2x, 4x. F4 goes up from the current one, wrapping round; Shift+F4 down.
constexpr int kPaces[] = {1, 2, 4, 8, 16};
constexpr int kPaceCount = 5;
constexpr int kTrailPoints = 24;

struct TrailPoint {
    int x, y;      // screen pixels
    uint32_t time; // the backend's clock
};

// The trail and the frame times are rings. The trail keeps the slot of its oldest point, while the
// work ring keeps the slot written next, so its oldest entry is workCount slots behind workNext.
// Slots outside the counts hold stale values and must not be read.
struct Tools {
    GameClock clock;
    bool regions = false, budget = false;
    bool stepPending = false;
    std::deque<PlatformEvent> held;
    char programPath[kPathSize] = "";
    ScreenshotWriter writePicture = nullptr;

    // The mouse, for the hover list and the touch trail.
    bool mouseKnown = false;
    int mouseX = 0, mouseY = 0; // window pixels
    bool pressedOnScreen = false;
    TrailPoint trail[kTrailPoints];
    int trailStart = 0, trailCount = 0;

    // The last frames' work, a ring of kOverlayGraphFrames.
    float workMs[kOverlayGraphFrames];
    int workNext = 0, workCount = 0;
    std::chrono::steady_clock::time_point frameStart;

    // What the overlay is given, gathered here so a frame allocates nothing.
    OverlayTrailPoint trailOut[kTrailPoints];
    float workOut[kOverlayGraphFrames];

    OffscreenBuffer picture;
};

Tools g_tools;

uint32_t Now() { return Platform()->ticks_ms(); }

// Takes window pixels. The right and bottom edges are excluded, so a screen at 100 that is 320
// wide covers 100 to 419.
bool OnScreen(const DeviceGeometry& d, int x, int y) {
    return x >= d.screenX && x < d.screenX + d.screenWidth && y >= d.screenY &&
           y < d.screenY + d.screenHeight;
}

void AddTrailPoint(int x, int y) {
    const DeviceGeometry& d = Geometry();
    // A full ring gives up its oldest point first. With start 0 and 24 points, start becomes 1 and
    // the count 23, so the new point lands in slot (1 + 23) % 24 = 0, the one just freed.
    if (g_tools.trailCount == kTrailPoints) {
        g_tools.trailStart = (g_tools.trailStart + 1) % kTrailPoints;
        --g_tools.trailCount;
    }
    // Stored relative to the screen's corner, as the overlay draws it; the mouse position stays in
    // window pixels until it is gathered.
    g_tools.trail[(g_tools.trailStart + g_tools.trailCount++) % kTrailPoints] = {x - d.screenX, y - d.screenY,
                                                                                 Now()};
}

void SetPaused(bool paused) {
    if (paused) {
        g_tools.clock.Stop(Now());
    } else {
        g_tools.clock.Start(Now());
        // A step asked for but not yet taken is dropped on resuming, or it would still be waiting
        // at the next pause.
        g_tools.stepPending = false;
    }
    // A device plays silence meanwhile; the silent device stands with the clock.
    AudioEngineSetPaused(paused);
}

void CyclePace(bool back) {
    // Going back adds 4 rather than subtracting 1, so the index never turns negative: from 1x at
    // index 2, (2 + 4) % 5 = 1 gives 1/2x.
    int i = 0;
    while (i < kPaceCount && kPaces[i] != g_tools.clock.Pace())
        ++i;
    // From normal the pace goes up first: 1x, 2x, 4x, then 1/4x, 1/2x.
    i = (i + (back ? kPaceCount - 1 : 1)) % kPaceCount;
    g_tools.clock.SetPace(kPaces[i], Now());
}

// The result points into the arrays of g_tools, not at copies of its own, so it is good only until
// the next gather.
OverlayInput GatherOverlay() {
    const DeviceGeometry& d = Geometry();
    OverlayInput in;
    in.regions = g_tools.regions;
    in.budget = g_tools.budget;
    in.paused = DevToolsPaused();
    in.heldEvents = static_cast<int>(g_tools.held.size());
    in.pace = g_tools.clock.Pace();
    in.mouseOnScreen = g_tools.mouseKnown && OnScreen(d, g_tools.mouseX, g_tools.mouseY);
    in.mouseX = g_tools.mouseX - d.screenX;
    in.mouseY = g_tools.mouseY - d.screenY;
    const uint32_t now = Now();
    for (int i = 0; i < g_tools.trailCount; ++i) {
        const TrailPoint& p = g_tools.trail[(g_tools.trailStart + i) % kTrailPoints];
        // The unsigned difference stays right when the millisecond counter wraps round between the
        // two times.
        g_tools.trailOut[i] = {p.x, p.y, now - p.time};
    }
    in.trail = g_tools.trailOut;
    in.trailCount = g_tools.trailCount;
    // Adding the ring's size keeps the dividend from going negative. With workNext 5 and a full
    // 120 entries the oldest is slot 5; with only 5 entries it is slot 0.
    const int first = (g_tools.workNext - g_tools.workCount + kOverlayGraphFrames) % kOverlayGraphFrames;
    for (int i = 0; i < g_tools.workCount; ++i)
        g_tools.workOut[i] = g_tools.workMs[(first + i) % kOverlayGraphFrames];
    in.workMs = g_tools.workOut;
    in.workCount = g_tools.workCount;
    return in;
}

} // namespace

void DevToolsReset(const char* programPath, ScreenshotWriter writePicture) {
    // Frees the picture of an earlier run; on a first start there is none and nothing happens.
    DevToolsShutdown();
    g_tools.clock = GameClock{};
    g_tools.regions = g_tools.budget = false;
    g_tools.stepPending = false;
    g_tools.held.clear();
    g_tools.mouseKnown = g_tools.pressedOnScreen = false;
    g_tools.trailStart = g_tools.trailCount = 0;
    g_tools.workNext = g_tools.workCount = 0;
    AudioEngineSetPaused(false);
    OverlayReset();
    std::snprintf(g_tools.programPath, sizeof g_tools.programPath, "%s", programPath ? programPath : "");
    g_tools.writePicture = writePicture;
}

void DevToolsStartClock() { g_tools.clock.Reset(Platform()->ticks_ms()); }

void DevToolsShutdown() {
    if (g_tools.picture.bits) BufferRelease(g_tools.picture);
}

uint32_t DevToolsGameTicks() { return g_tools.clock.Read(Now()); }
uint32_t DevToolsBackendMsFor(uint32_t gameMs) { return g_tools.clock.BackendMsFor(gameMs); }

void DevToolsKey(int key, bool shift) {
    switch (key) {
    case 1: g_tools.regions = !g_tools.regions; break;
    case 2: SetPaused(!DevToolsPaused()); break;
    case 3:
        // A flag, not a count: several presses before the step is taken still run one frame, and a
        // press while running is ignored.
        if (DevToolsPaused()) g_tools.stepPending = true;
        break;
    case 4: CyclePace(shift); break;
    case 5: g_tools.budget = !g_tools.budget; break;
    case 6: AssetsReload(); break;
    case 12:
        if (g_tools.writePicture) ScreenshotTake(g_tools.programPath, g_tools.writePicture);
        break;
    default: break; // the other function keys do nothing
    }
}

void DevToolsSee(const PlatformEvent& e) {
    const DeviceGeometry& d = Geometry();
    switch (e.type) {
    case EventType::MouseDown:
        // Decides for the whole drag. A press that begins off the screen leaves no trail even if
        // it moves onto it, while one that began on the screen resumes its trail after straying
        // outside.
        g_tools.pressedOnScreen = OnScreen(d, e.x, e.y);
        if (g_tools.pressedOnScreen) AddTrailPoint(e.x, e.y);
        break;
    case EventType::MouseMove:
        if (g_tools.pressedOnScreen && OnScreen(d, e.x, e.y)) AddTrailPoint(e.x, e.y);
        break;
    case EventType::MouseUp:
        if (g_tools.pressedOnScreen && OnScreen(d, e.x, e.y)) AddTrailPoint(e.x, e.y);
        g_tools.pressedOnScreen = false;
        break;
    // Other events leave here, before their x and y could be taken for a mouse position.
    default: return;
    }
    g_tools.mouseKnown = true;
    g_tools.mouseX = e.x;
    g_tools.mouseY = e.y;
}

bool DevToolsHold(const PlatformEvent& e) {
    // Function keys must pass even while paused, since F2 is what resumes.
    if (!DevToolsPaused() || e.type == EventType::Quit || e.type == EventType::FunctionKey) return false;
    g_tools.held.push_back(e);
    return true;
}

std::deque<PlatformEvent> DevToolsTakeHeld() {
    std::deque<PlatformEvent> out;
    out.swap(g_tools.held);
    return out;
}

bool DevToolsPaused() { return g_tools.clock.Stopped(); }

bool DevToolsTakeStep() {
    const bool step = g_tools.stepPending;
    g_tools.stepPending = false;
    return step;
}

void DevToolsSteppedTo(uint32_t frameTime) { g_tools.clock.AdvanceTo(frameTime); }

void DevToolsFrameBegin() { g_tools.frameStart = std::chrono::steady_clock::now(); }

// Measured on the steady clock, not the game's, so pause and pace do not distort the figures. Once
// the ring is full, each frame overwrites the oldest.
void DevToolsFrameEnd() {
    const auto spent = std::chrono::steady_clock::now() - g_tools.frameStart;
    g_tools.workMs[g_tools.workNext] = std::chrono::duration<float, std::milli>(spent).count();
    g_tools.workNext = (g_tools.workNext + 1) % kOverlayGraphFrames;
    if (g_tools.workCount < kOverlayGraphFrames) ++g_tools.workCount;
}

bool DevToolsOverlayShown() {
    // Pause and a changed pace count by themselves, because their banner and label are drawn by
    // the overlay too.
    return g_tools.regions || g_tools.budget || DevToolsPaused() ||
           g_tools.clock.Pace() != GameClock::kNormalPace;
}

bool DevToolsOverlayAnimating() {
    // The newest point is a cross that does not fade, so a trail of one point has nothing to
    // animate.
    if (!g_tools.regions || g_tools.trailCount < 2) return false;
    // The newest point but one is the last to fade.
    const TrailPoint& p = g_tools.trail[(g_tools.trailStart + g_tools.trailCount - 2) % kTrailPoints];
    return Now() - p.time < kOverlayTrailMs;
}

const OffscreenBuffer& DevToolsPicture() { return g_tools.picture; }

namespace {

// The backends take the shown area's own pixels, starting at its top left.
const uint8_t* PixelAt(const OffscreenBuffer& buffer, int x, int y) {
    return buffer.bits + static_cast<size_t>(y) * buffer.stride + static_cast<size_t>(x) * kPixelBytes;
}

} // namespace

void DevToolsPresent(const OffscreenBuffer& skin, PlatformRect area) {
    if (!skin.bits) return;
    if (!DevToolsOverlayShown()) {
        // Only the given area is sent, so wiping away an overlay just switched off takes an area
        // that covers the screen.
        Platform()->present(PixelAt(skin, area.left, area.top), skin.stride, area);
        return;
    }
    OffscreenBuffer& picture = g_tools.picture;
    // The copy uses the same coordinates in both pictures, so a change in the skin's side needs a
    // new picture.
    if (picture.bits && picture.side != skin.side) BufferRelease(picture);
    if (!picture.bits) BufferCreate(picture, skin.side);
    if (!picture.bits) return;
    // The overlay lies on the screen only, so the area shown and the screen
    // are copied from the device picture and the overlay drawn over them.
    const DeviceGeometry& d = Geometry();
    // Widened to the box around the area and the whole screen: an area from 50 to 60 with a screen
    // from 100 to 420 copies 50 to 420. The overlay blends into what is there, so without fresh
    // pixels under all of it the tints would build up with each call.
    PlatformRect copy = area;
    copy.left = std::min(copy.left, d.screenX);
    copy.top = std::min(copy.top, d.screenY);
    copy.right = std::max(copy.right, d.screenX + d.screenWidth);
    copy.bottom = std::max(copy.bottom, d.screenY + d.screenHeight);
    // Cut to the picture, so the row copies stay inside both buffers.
    copy.left = std::max(copy.left, 0);
    copy.top = std::max(copy.top, 0);
    copy.right = std::min(copy.right, skin.side);
    copy.bottom = std::min(copy.bottom, skin.side);
    for (int y = copy.top; y < copy.bottom; ++y)
        std::memcpy(picture.bits + static_cast<size_t>(y) * picture.stride +
                        static_cast<size_t>(copy.left) * kPixelBytes,
                    skin.bits + static_cast<size_t>(y) * skin.stride +
                        static_cast<size_t>(copy.left) * kPixelBytes,
                    static_cast<size_t>(copy.right - copy.left) * kPixelBytes);
    OverlayDraw(GatherOverlay(), picture);
    // Sends the widened box, since the overlay may have changed anywhere on the screen, not just
    // in the area asked for.
    Platform()->present(PixelAt(picture, copy.left, copy.top), picture.stride, copy);
}

} // namespace corvella
