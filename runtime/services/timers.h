// Timers: game functions run once in every frame. The host runs them from
// its frame tick, after the screen is cleared and before AppFrame.
#pragma once

namespace corvella {

// Runs every active timer once, in the order they were added.
void TimersRun();
// Program start: no timer handed out yet.
void TimersReset();

} // namespace corvella
