// Views: the things on the screen, composed every frame in handle order. The
// public calls (ViewAdd, ViewSetxy, ...) are in corvella.h; the host and the
// image store use these.
#pragma once

namespace corvella {

constexpr int kMaxViews = 2000; // entries, entry 0 included

// Composes every visible view into the screen buffer, in handle order.
void ViewRenderAll();
// Draws one view by its kind.
void ViewRender(int v);
// The picture of an image was replaced: every view of it takes the new size.
void ViewsImageReplaced(int image);
int ViewCount();
// Program start and tests: an empty table (count 1) with every copy freed.
void ViewsReset();

} // namespace corvella
