// Device profiles and orientation: where the screen and the controls are in
// the window, and the switch between portrait and landscape.
#pragma once

namespace corvella {

// The current geometry, in window pixels; rewritten by every switch.
struct DeviceGeometry {
    int screenX, screenY;           // top-left corner of the simulated screen
    int screenWidth, screenHeight;  // size of the screen in this orientation
    int tiltX, tiltY;               // centre of the tilt pad
    int rotateX, rotateY;           // centre of the rotate button
    int homeX, homeY;               // top-left corner of the home button
    int homeSize;                   // side of the home button's square
    int bodyLeft, bodyTop, bodyRight, bodyBottom; // the body, edges included
    int skinWidth, skinHeight;      // size of the device picture
};

const DeviceGeometry& Geometry();
const DeviceGeometry& GeometryFor(bool tablet, bool landscape);

bool Landscape();
int AllowedOrientations();

// Side of the square window and skin buffer, and of the screen buffer.
int WindowSide(bool tablet);
int ScreenBufferSide(bool tablet);

// Program start: portrait, only portrait allowed, no callback.
void DeviceReset();

// Paint: draws the current skin picture into the skin buffer at (0, 0).
void DevicePaintSkin();

} // namespace corvella
