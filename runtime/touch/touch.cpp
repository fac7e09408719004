#include "touch.h"

#include "core/limits.h"
#include "corvella.h"

#include <cstdint>
#include <cstring>

namespace corvella {
namespace {

constexpr int kTouchSlots = kMaxTouches;

struct TouchTable {
    int capture = 0;
    int x[kTouchSlots];
    int y[kTouchSlots];
    int width[kTouchSlots];
    int height[kTouchSlots];
    TouchCallback callback[kTouchSlots];
    int id[kTouchSlots];
    int enabled[kTouchSlots];
    int count = 1;
};

TouchTable g_touch;

bool ValidTouch(int t) { return t >= 0 && t < g_touch.count; }

// The event codes a region's callback receives.
enum TouchEvent { kTouchPress = 1, kTouchMove = 2, kTouchRelease = 3 };

// Calls region t's callback, if it has one, with its id, the event and the
// point; the callback's result goes to *result when one is asked for.
void CallRegion(int t, TouchEvent event, int x, int y, int* result) {
    TouchCallback cb = g_touch.callback[t];
    int r = cb ? cb(g_touch.id[t], event, x, y) : 0;
    if (result) *result = r;
}

} // namespace

void TouchReset() { g_touch = TouchTable{}; }

int TouchCapture() { return g_touch.capture; }

namespace {
// The hit rule in 64 bits, so that it holds for every int: a region from
// INT_MAX - 1 that is INT_MAX wide still ends beyond its start.
bool RegionContains(int t, int x, int y) {
    int64_t px = x, py = y, left = g_touch.x[t], top = g_touch.y[t];
    return px >= left && px < left + g_touch.width[t] && py >= top && py < top + g_touch.height[t];
}
} // namespace

int TouchDown(int x, int y) {
    for (int t = g_touch.count - 1; t >= 1; --t) {
        if (g_touch.enabled[t] != 0 && RegionContains(t, x, y)) {
            // The capture is set before the callback runs, so a callback
            // that asks sees its own region holding the touch.
            g_touch.capture = t;
            int result = 0;
            CallRegion(t, kTouchPress, x, y, &result);
            return result;
        }
    }
    return 0;
}

void TouchMove(int x, int y) {
    // A captured region follows the whole drag, also outside its rectangle
    // and also when it has been disabled meanwhile.
    if (g_touch.capture != 0) CallRegion(g_touch.capture, kTouchMove, x, y, nullptr);
}

void TouchUp(int x, int y) {
    if (g_touch.capture != 0) {
        CallRegion(g_touch.capture, kTouchRelease, x, y, nullptr);
        g_touch.capture = 0;
    }
}

int TouchCount() { return g_touch.count; }

bool TouchInspect(int t, TouchOutline* out) {
    if (t < 1 || t >= g_touch.count) return false;
    *out = TouchOutline{g_touch.x[t], g_touch.y[t], g_touch.width[t], g_touch.height[t],
                        g_touch.enabled[t] != 0};
    return true;
}

void TouchFollowView(int t, int x, int y, int width, int height) {
    if (t <= 0 || t >= kTouchSlots) return;
    g_touch.x[t] = x;
    g_touch.y[t] = y;
    g_touch.width[t] = width;
    g_touch.height[t] = height;
}

void TouchFollowViewVisible(int t, int visible) {
    if (t <= 0 || t >= kTouchSlots) return;
    g_touch.enabled[t] = visible;
}

} // namespace corvella

using namespace corvella;

int TouchAdd(int x, int y, int width, int height, TouchCallback callback, int id) {
    if (g_touch.count >= kTouchSlots) {
        DebugPrint("TouchAdd - Maximum number of touches exceeded\n");
        return 0;
    }
    int t = g_touch.count;
    g_touch.x[t] = x;
    g_touch.y[t] = y;
    g_touch.width[t] = width;
    g_touch.height[t] = height;
    g_touch.callback[t] = callback;
    g_touch.id[t] = id;
    g_touch.enabled[t] = 1;
    ++g_touch.count;
    return t;
}

int TouchGetxy(int t, int* x, int* y) {
    if (!ValidTouch(t)) {
        DebugPrint("TouchGetxy - touch does not exist\n");
        return 0;
    }
    if (x) *x = g_touch.x[t];
    if (y) *y = g_touch.y[t];
    return 0;
}

int TouchSetxy(int t, int x, int y) {
    if (!ValidTouch(t)) {
        DebugPrint("TouchSetxy - touch does not exist\n");
        return 0;
    }
    g_touch.x[t] = x;
    g_touch.y[t] = y;
    return 0;
}

int TouchSetVisible(int t, int enabled) {
    if (!ValidTouch(t)) {
        DebugPrint("TouchSetVisible - touch does not exist\n");
        return 0;
    }
    g_touch.enabled[t] = enabled;
    return 0;
}
