// Controls of the headless backend for the runner and for tests: the virtual
// clock's value, and the outline the window was last given.
#pragma once

#include "../platform.h"

namespace corvella {

void HeadlessSetClock(uint32_t ms);
int HeadlessOutline(const PlatformRect** rects);

} // namespace corvella
