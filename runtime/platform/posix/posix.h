// What the backends share on a POSIX system: the calendar clock and starting
// a helper program.
#pragma once

#include "../platform.h"

namespace corvella {

void PosixLocalTime(PlatformLocalTime* out);
int64_t PosixSecondsSince1970();

// Starts program (searched on PATH) with arg as its only argument, directly
// and never through a shell, without waiting for it; false when it could not
// be started. Finished children are collected at the next call.
bool PosixSpawnDetached(const char* program, const char* arg);

} // namespace corvella
