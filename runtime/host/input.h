// Input emulation: window mouse and keyboard events become touches, tilt,
// the device's buttons and characters for the game.
#pragma once

namespace corvella {

void InputReset();
// A press and a character return true when the user asks to end the program
// (the home button, Esc): the loop then closes it, and the event is done.
bool InputMouseDown(int x, int y);
void InputMouseUp(int x, int y);
void InputMouseMove(int x, int y);
bool InputChar(int code, bool shift);

// The character a key press gives the game: other control codes move up by
// 128, and with Shift held Tab becomes 11 and Esc 31.
int MapCharCode(int code, bool shift);

} // namespace corvella
