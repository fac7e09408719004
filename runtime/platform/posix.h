// What the desktop backends share on a POSIX system: the calendar clock.
#pragma once

#include "platform.h"

namespace corvella {

void PosixLocalTime(PlatformLocalTime* out);
int64_t PosixSecondsSince1970();

} // namespace corvella
