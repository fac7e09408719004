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

} // namespace corvella
