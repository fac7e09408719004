// Views: the things on the screen, composed every frame in handle order
// (composition.h). The public calls (ViewAdd, ViewSetxy, ...) are in
// corvella.h; the host and the families with a view kind use these.
#pragma once

#include <cstdint>

#include "core/limits.h"
#include "view_kind.h"

namespace corvella {

// What a view shows: an image, or an object of a family that draws itself
// into the screen buffer during composition (view_kind.h). Each such family
// registers its draw function at set-up; views never include the families
// above them. Handles from 1 to tableSize - 1 are handed to draw; others
// draw nothing.
void ViewKindRegister(ViewKind kind, ViewKindDraw draw, int tableSize);

// Where a kind draws one of its objects, for the developer's overlay; a kind
// without a bounds function is outlined by the view's own rectangle.
void ViewKindRegisterBounds(ViewKind kind, ViewKindBounds bounds);
// How a kind tells that an object's picture changed (view_kind.h).
void ViewKindRegisterStamp(ViewKind kind, ViewKindStamp stamp);
// What view v shows and where; false for a handle outside the table. A view
// is shown when it and its object are visible.
bool ViewInspect(int v, ViewKind* kind, ViewBounds* bounds);

// The picture of an image was replaced: every view of it takes the new size.
void ViewsImageReplaced(int image);
int ViewCount();
// The bytes the views' turned and faded copies hold.
int64_t ViewsPictureBytes();
// Program start and tests: an empty table (count 1) with every copy freed;
// the copies' bytes registered with the picture memory budget and the views
// with the image store, to hear of replaced pictures.
void ViewsReset();

} // namespace corvella
