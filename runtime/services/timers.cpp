// Timers: a fixed table of 50 entries whose handles are handed out once and
// never reused. Entry 0 is never used, so handle 0 always means "no timer".
#include "timers.h"

#include "core/limits.h"

#include "corvella.h"

namespace corvella {
namespace {

struct TimerEntry {
    int active = 0;
    TimerCallback callback = nullptr;
    int value = 0;
};

TimerEntry g_timers[kMaxTimers];
// Entries handed out plus one; it only grows.
int g_timerCount = 1;

} // namespace

void TimersRun() {
    // The count is read again before every step, so a timer added by a
    // callback runs in this same frame after the ones already there, and a
    // timer deleted by an earlier callback does not run.
    for (int i = 0; i < g_timerCount; ++i) {
        const TimerEntry& t = g_timers[i];
        if (t.active) t.callback(t.value);
    }
}

void TimersReset() {
    for (TimerEntry& t : g_timers)
        t = TimerEntry{};
    g_timerCount = 1;
}

} // namespace corvella

using corvella::g_timerCount;
using corvella::g_timers;
using corvella::kMaxTimers;

int TimerAdd(TimerCallback callback, int value) {
    if (g_timerCount > kMaxTimers - 1) {
        DebugPrint("TimerAdd - Maximum number of timers exceeded\n");
        return 0;
    }
    // A timer without a function would be called every frame; refuse it
    // before it takes a handle.
    if (!callback) {
        DebugPrint("TimerAdd - no callback given\n");
        return 0;
    }
    int handle = g_timerCount++;
    g_timers[handle] = {1, callback, value};
    return handle;
}

int TimerDelete(int handle) {
    // Negative handles are refused along with 0 and those not yet handed out.
    if (handle > 0 && handle < g_timerCount)
        g_timers[handle].active = 0;
    else
        DebugPrint("TimerDelete - not a valid timer handle\n");
    return 0;
}
