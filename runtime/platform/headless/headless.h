// Controls of the headless backend for the runner and for tests: the virtual
// clock's value, time passing outside the loop's waits (an embedder's own
// loop, a slow piece of work), and the outline the window was last given.
#pragma once

#include "../platform.h"

namespace corvella {

void HeadlessSetClock(uint32_t ms);
void HeadlessAdvanceClock(uint32_t ms);
int HeadlessOutline(const PlatformRect** rects);

} // namespace corvella
