// Stand-ins for the kinds whose drawing lives elsewhere. They are weak: the
// folder that draws a kind defines the real call, which takes their place.
#include "view_kinds.h"

namespace corvella {

__attribute__((weak)) void DrawSurfaceRender(int) {}
__attribute__((weak)) void BitmapRender(int) {}

} // namespace corvella
