// Input emulation: the window's mouse and character events become what the
// device would see: touches on the screen, the tilt sensor, the rotate and
// home buttons, dragging the device by its rim, and keys for edit fields.
#include "input.h"

#include "corvella.h"
#include "device.h"
#include "platform/platform.h"
#include "text/edit_fields.h"
#include "text/edit_input.h"
#include "touch/touch.h"

namespace corvella {
namespace {

struct InputState {
    bool tiltDragging = false;
    bool rotatePressed = false;
    // The device is being dragged by its rim: the mouse moves the window, and
    // none of its moves or its release is a touch, whatever lies under it.
    bool windowDragging = false;
    float accelX = 0, accelY = 0, accelZ = 0;
};

InputState g_input;

// The controls' squares, all edges included.
bool InTilt(const DeviceGeometry& d, int x, int y) {
    return x >= d.tiltX - 72 && x <= d.tiltX + 71 && y >= d.tiltY - 72 && y <= d.tiltY + 71;
}
bool InRotate(const DeviceGeometry& d, int x, int y) {
    return x >= d.rotateX - 45 && x <= d.rotateX + 44 && y >= d.rotateY - 45 && y <= d.rotateY + 44;
}
bool InHome(const DeviceGeometry& d, int x, int y) {
    return x >= d.homeX && x <= d.homeX + d.homeSize - 1 && y >= d.homeY && y <= d.homeY + d.homeSize - 1;
}
bool InScreen(const DeviceGeometry& d, int x, int y) {
    return x >= d.screenX && x <= d.screenX + d.screenWidth - 1 && y >= d.screenY &&
           y <= d.screenY + d.screenHeight - 1;
}
bool OutsideBody(const DeviceGeometry& d, int x, int y) {
    return x < d.bodyLeft || x > d.bodyRight || y < d.bodyTop || y > d.bodyBottom;
}

// Thousandths of g: the single-precision value widened to double before the
// product, then truncated toward zero, so one pixel of tilt gives 19.
int Thousandths(float g) { return static_cast<int>(static_cast<double>(g) * 1000.0); }

} // namespace

void InputReset() { g_input = InputState{}; }

bool InputMouseDown(int x, int y) {
    EditTakeFocus();
    const DeviceGeometry& d = Geometry();
    if (InHome(d, x, y)) return true;
    if (InScreen(d, x, y)) {
        // The screen comes before the tilt pad: where they overlap, a press is a touch.
        TouchDown(x - d.screenX, y - d.screenY);
    } else if (InTilt(d, x, y)) {
        g_input.tiltDragging = true;
    } else if (InRotate(d, x, y)) {
        g_input.rotatePressed = true;
    } else if (OutsideBody(d, x, y)) {
        g_input.windowDragging = true;
        Platform()->begin_window_drag();
    }
    return false;
}

void InputMouseMove(int x, int y) {
    const DeviceGeometry& d = Geometry();
    if (g_input.tiltDragging) {
        if (InTilt(d, x, y)) {
            g_input.accelX = static_cast<float>(x - d.tiltX) * 0.02f;
            g_input.accelY = static_cast<float>(y - d.tiltY) * 0.02f;
        }
    } else if (g_input.rotatePressed || g_input.windowDragging) {
        // A press that began on the rotate button or the rim delivers no touches.
    } else if (InScreen(d, x, y)) {
        TouchMove(x - d.screenX, y - d.screenY);
    }
}

void InputMouseUp(int x, int y) {
    // Letting go anywhere puts the device level again.
    g_input.tiltDragging = false;
    g_input.accelX = g_input.accelY = 0;
    const DeviceGeometry& d = Geometry();
    if (g_input.rotatePressed) {
        g_input.rotatePressed = false;
        int allowed = AllowedOrientations();
        if (Landscape() && (allowed == 1 || allowed == 3))
            OrientationSetPortrait();
        else if (!Landscape() && (allowed == 2 || allowed == 3))
            OrientationSetLandscape();
        else
            DebugPrint("Use AutoRotateInit to allow auto rotation\n");
    } else if (g_input.windowDragging) {
        g_input.windowDragging = false;
    } else if (InScreen(d, x, y)) {
        // A release outside the screen delivers no touch end.
        TouchUp(x - d.screenX, y - d.screenY);
    }
}

int MapCharCode(int code, bool shift) {
    if (code < 32 && code != 8 && code != 9 && code != 13 && code != 27) code += 128;
    if (shift) {
        if (code == 9)
            code = 11;
        else if (code == 27)
            code = 31;
    }
    return code;
}

bool InputChar(int code, bool shift) {
    int mapped = MapCharCode(code, shift);
    if (!shift && mapped == 27) return true;
    EditKey(mapped);
    return false;
}

} // namespace corvella

using namespace corvella;

int AccelGetx() { return Thousandths(g_input.accelX); }
int AccelGety() { return Thousandths(g_input.accelY); }
int AccelGetz() { return Thousandths(g_input.accelZ); }

int LcdSetStayOn(int on) {
    DebugPrint(on ? "LCD will now stay on\n" : "LCD will dim after timeout when not touched\n");
    return on;
}

void Vibrate() { DebugPrint("Vibrate()\n"); }
