// Stand-ins for the links from views to touch regions, used until the touch
// table is linked in. They are weak: the touch table's own definitions take
// their place.
#include "touch_sync.h"

namespace corvella {

__attribute__((weak)) int ViewSyncTouch(int, int, int, int, int) { return 0; }
__attribute__((weak)) int ViewSyncTouchVisible(int, int) { return 0; }

} // namespace corvella
