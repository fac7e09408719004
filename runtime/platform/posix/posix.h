// What the backends share on a POSIX system: the calendar clock and starting
// a helper program.
#pragma once

#include "../platform.h"

namespace corvella {

void PosixLocalTime(PlatformLocalTime* out);
int64_t PosixSecondsSince1970();

// Starts program (searched on PATH) with arg as its only argument, directly
// and never through a shell, without waiting for it; false when it could not
// be started or when arg starts with '-' (it would be read as an option).
// The program is not left a child of this process, so nothing needs to be
// collected later.
bool PosixSpawnDetached(const char* program, const char* arg);

} // namespace corvella
