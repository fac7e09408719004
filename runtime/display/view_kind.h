// The kinds of view and what a kind hands the views: the types shared by the
// view table, the composition and the families that register a kind.
#pragma once

#include <cstdint>

namespace corvella {

// What a view shows: an image, or an object of a family that draws itself
// into the screen buffer during composition. Each such family registers its
// draw function at set-up; views never include the families above them.
enum class ViewKind : int { Image = 0, TextWin, DrawSurface, Bitmap };
constexpr int kViewKindCount = 4;
using ViewKindDraw = void (*)(int handle);

// Where a kind draws one of its objects, for the developer's overlay: its
// rectangle in screen pixels and whether the object itself is shown. A kind
// without a bounds function is outlined by the view's own rectangle.
struct ViewBounds {
    int x = 0, y = 0, width = 0, height = 0;
    bool shown = false;
};
using ViewKindBounds = ViewBounds (*)(int handle);

// What one object shows, folded into a number that changes whenever its
// picture may: the composition redraws its rectangle when the number
// changes. False when the object cannot tell (its picture hangs on others),
// and the whole screen is drawn again. A kind without a stamp function is
// drawn again at every frame.
using ViewKindStamp = bool (*)(int handle, uint64_t* stamp);

} // namespace corvella
