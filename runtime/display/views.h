// Views: the things on the screen, composed every frame in handle order. The
// public calls (ViewAdd, ViewSetxy, ...) are in corvella.h; the host and the
// image store use these.
#pragma once

#include <cstdint>

#include "core/limits.h"

namespace corvella {

// What a view shows: an image, or an object of a family that draws itself
// into the screen buffer during composition. Each such family registers its
// draw function at set-up; views never include the families above them.
enum class ViewKind : int { Image = 0, TextWin, DrawSurface, Bitmap };
constexpr int kViewKindCount = 4;
using ViewKindDraw = void (*)(int handle);
// Handles from 1 to tableSize - 1 are handed to draw; others draw nothing.
void ViewKindRegister(ViewKind kind, ViewKindDraw draw, int tableSize);

// Where a kind draws one of its objects, for the developer's overlay: its
// rectangle in screen pixels and whether the object itself is shown. A kind
// without a bounds function is outlined by the view's own rectangle.
struct ViewBounds {
    int x = 0, y = 0, width = 0, height = 0;
    bool shown = false;
};
using ViewKindBounds = ViewBounds (*)(int handle);
void ViewKindRegisterBounds(ViewKind kind, ViewKindBounds bounds);
// What view v shows and where; false for a handle outside the table. A view
// is shown when it and its object are visible.
bool ViewInspect(int v, ViewKind* kind, ViewBounds* bounds);

// Composes every visible view into the screen buffer, in handle order.
void ViewRenderAll();
// A frame's picture: the screen cleared to black and every visible view
// composed into it. Only the part of the screen that no opaque picture will
// cover is cleared; the picture is the same as clearing all of it first.
void ViewComposeFrame();
// Draws one view by its kind.
void ViewRender(int v);
// The picture of an image was replaced: every view of it takes the new size.
void ViewsImageReplaced(int image);
int ViewCount();
// The bytes the views' turned and faded copies hold.
int64_t ViewsPictureBytes();
// Program start and tests: an empty table (count 1) with every copy freed.
void ViewsReset();

} // namespace corvella
