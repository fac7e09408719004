// Device profiles and orientation: where the screen and the controls are in
// the window, and the switch between portrait and landscape.
#pragma once

#include "core/geometry.h"
#include "core/png_writer.h"
#include "core/screen.h"
#include "platform/platform.h"

namespace corvella {

int AllowedOrientations();

// Program start: portrait, only portrait allowed, no callback.
void DeviceReset();

// Paint: draws the current skin picture into the skin buffer at (0, 0).
void DevicePaintSkin();
// The same paint, drawn only when DevicePaintPending asks for it (or a paint
// of another skin follows): without a window nobody sees the device picture
// until something reads it, and most headless runs never do. The skin
// buffer then holds what the paints at their own times would have left.
void DevicePaintSkinLater();
// Draws the paint asked for by DevicePaintSkinLater, if one waits; before
// anything writes into the skin buffer or reads it.
void DevicePaintPending();

// A paint of the whole device picture is asked for (after the window's
// outline changed), and taken by the loop, which draws it before the next frame.
void DeviceRequestPaint();
bool DeviceTakePaintRequest();

// A frame showed its screen at area of the window, straight from the screen
// buffer; the device picture takes it in only when it is read.
void DeviceScreenShown(PlatformRect area);
// The screen shown is no longer the window's (a new frame or a paint covers it).
void DeviceScreenCovered();
// The window's whole picture: the device with its screen as the window shows
// it, brought up to date here, when it is asked for.
const OffscreenBuffer& DevicePicture();

// Writes the window's picture (the device with its screen, as the skin buffer
// holds it) as a PNG file, replacing a file or only as a new one.
PngFileResult DeviceWritePicture(const char* path, PngFileMode mode);

} // namespace corvella
