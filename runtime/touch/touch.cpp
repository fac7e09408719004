#include "touch.h"

#include "corvella.h"
#include "touch_sync.h"
#include "display/views.h"

#include <cstring>

namespace corvella {
namespace {

constexpr int kTouchSlots = 1000;
constexpr int kViewLinks = 2000;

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
int g_viewTouch[kViewLinks];
int g_scrollX = 0, g_scrollY = 0;

bool ValidTouch(int t) { return t >= 0 && t < g_touch.count; }
bool ValidView(int v) { return v >= 0 && v < ViewCount(); }

void Call(int t, int event, int x, int y, int* result) {
    TouchCallback cb = g_touch.callback[t];
    int r = cb ? cb(g_touch.id[t], event, x, y) : 0;
    if (result) *result = r;
}

} // namespace

void TouchReset() {
    g_touch = TouchTable{};
    std::memset(g_viewTouch, 0, sizeof g_viewTouch);
    g_scrollX = g_scrollY = 0;
}

int TouchCapture() { return g_touch.capture; }

int TouchDown(int x, int y) {
    for (int t = g_touch.count - 1; t >= 1; --t) {
        if (x >= g_touch.x[t] && x < g_touch.x[t] + g_touch.width[t] && y >= g_touch.y[t] &&
            y < g_touch.y[t] + g_touch.height[t] && g_touch.enabled[t] != 0) {
            // The capture is set before the callback runs, so a callback
            // that asks sees its own region holding the touch.
            g_touch.capture = t;
            int result = 0;
            Call(t, 1, x, y, &result);
            return result;
        }
    }
    return 0;
}

void TouchMove(int x, int y) {
    // A captured region follows the whole drag, also outside its rectangle
    // and also when it has been disabled meanwhile.
    if (g_touch.capture != 0) Call(g_touch.capture, 2, x, y, nullptr);
}

void TouchUp(int x, int y) {
    if (g_touch.capture != 0) {
        Call(g_touch.capture, 3, x, y, nullptr);
        g_touch.capture = 0;
    }
}

int ViewSyncTouch(int v, int x, int y, int width, int height) {
    if (v == 0) return 0;
    if (!ValidView(v)) {
        DebugPrint("ViewSyncTouch - view does not exist\n");
        return 0;
    }
    int t = g_viewTouch[v];
    // The link is stored unchecked; a handle outside the table is never used.
    if (t == 0 || t < 0 || t >= kTouchSlots) return 0;
    g_touch.x[t] = x;
    g_touch.y[t] = y;
    g_touch.width[t] = width;
    g_touch.height[t] = height;
    return t;
}

int ViewSyncTouchVisible(int v, int visible) {
    if (v == 0) return 0;
    if (!ValidView(v)) {
        DebugPrint("ViewSyncTouchVisible - view does not exist\n");
        return 0;
    }
    int t = g_viewTouch[v];
    if (t == 0 || t < 0 || t >= kTouchSlots) return 0;
    g_touch.enabled[t] = visible;
    return t;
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

int ViewSetTouch(int v, int t) {
    if (v == 0) {
        DebugPrint("ViewSetTouch - view=0\n");
        return 0;
    }
    if (!ValidView(v)) {
        DebugPrint("ViewSetTouch - view does not exist\n");
        return 0;
    }
    g_viewTouch[v] = t;
    ViewSyncTouch(v, ViewGetx(v), ViewGety(v), ViewGetWidth(v), ViewGetHeight(v));
    return 1;
}

int ViewAddTouch(const char* name, int x, int y, TouchCallback callback, int id) {
    int image = ImageAdd(name);
    int v = ViewAdd(image, x, y);
    int t = TouchAdd(x, y, ImageGetWidth(image), ImageGetHeight(image), callback, id);
    // A full view table gives view 0, whose link is never used.
    if (v > 0 && v < kViewLinks) g_viewTouch[v] = t;
    return v;
}

int ViewScrollAll(int x, int y) {
    int dx = g_scrollX - x;
    int dy = g_scrollY - y;
    for (int t = 1; t < g_touch.count; ++t) {
        int tx = 0, ty = 0;
        TouchGetxy(t, &tx, &ty);
        TouchSetxy(t, tx + dx, ty + dy);
    }
    for (int v = 1; v < ViewCount(); ++v) ViewSetxy(v, ViewGetx(v) + dx, ViewGety(v) + dy);
    g_scrollX = x;
    g_scrollY = y;
    return 0;
}
