// Input emulation: window mouse and keyboard events become touches, tilt,
// the device's buttons and characters for the game.
#pragma once

namespace corvella {

void InputReset();
void InputMouseDown(int x, int y);
void InputMouseUp(int x, int y);
void InputMouseMove(int x, int y);
void InputChar(int code, bool shift);

} // namespace corvella
