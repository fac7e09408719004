// Touch regions: rectangles of the screen with a game callback. A press goes
// to the topmost enabled region under it, which then captures every move and
// the release, wherever they land.
#pragma once

namespace corvella {

// The dispatch of presses, moves and releases, in screen pixels.
int TouchDown(int x, int y);
void TouchMove(int x, int y);
void TouchUp(int x, int y);

int TouchCapture(); // the captured region, 0 for none
void TouchReset();

} // namespace corvella
