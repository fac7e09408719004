// Device profiles and orientation: where the screen and the controls are in
// the window, and the switch between portrait and landscape.
#pragma once

#include "core/geometry.h"

namespace corvella {

int AllowedOrientations();

// Program start: portrait, only portrait allowed, no callback.
void DeviceReset();

// Paint: draws the current skin picture into the skin buffer at (0, 0).
void DevicePaintSkin();

// Writes the window's picture (the device with its screen, as the skin buffer
// holds it) as a PNG file; false when it could not be written.
bool DeviceWritePicture(const char* path);

} // namespace corvella
