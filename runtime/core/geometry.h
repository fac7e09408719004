// Device geometry: where the screen and the controls of the device picture
// are in the window, for the current profile and orientation. The host's
// orientation switch sets it; families that place things by it register to
// hear about switches instead of calling up into the host.
#pragma once

namespace corvella {

// The current geometry, in window pixels; rewritten by every switch.
struct DeviceGeometry {
    int screenX, screenY;                         // top-left corner of the simulated screen
    int screenWidth, screenHeight;                // size of the screen in this orientation
    int tiltX, tiltY;                             // centre of the tilt pad
    int rotateX, rotateY;                         // centre of the rotate button
    int homeX, homeY;                             // top-left corner of the home button
    int homeSize;                                 // side of the home button's square
    int bodyLeft, bodyTop, bodyRight, bodyBottom; // the body, edges included
    int skinWidth, skinHeight;                    // size of the device picture
};

const DeviceGeometry& Geometry();
const DeviceGeometry& GeometryFor(bool tablet, bool landscape);
bool Landscape();

// Side of the square window and skin buffer, and of the screen buffer.
int WindowSide(bool tablet);
int ScreenBufferSide(bool tablet);

// The switch: takes the geometry of the current profile in this orientation.
void GeometrySetOrientation(bool landscape);

// Called after every switch, once the device picture and outline are in
// place and before the game's orientation callback. A listener is added once
// however often it registers; reset drops them all.
using OrientationListener = void (*)();
void OrientationListen(OrientationListener listener);
void OrientationNotifyListeners();

// Program start: phone portrait geometry, no listeners.
void GeometryReset();

} // namespace corvella
