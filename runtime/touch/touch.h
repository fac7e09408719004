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

// Region t's rectangle and whether it takes presses, for the developer's
// overlay; false for a handle outside the table.
struct TouchOutline {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
};
bool TouchInspect(int t, TouchOutline* out);
int TouchCount(); // regions handed out plus one
void TouchReset();

// A view linked to region t tells it of its new rectangle or visibility.
// The region takes the values as they are; t outside the table is ignored.
void TouchFollowView(int t, int x, int y, int width, int height);
void TouchFollowViewVisible(int t, int visible);

} // namespace corvella
