// Where the developer's screenshots go: Screenshots/NAME-YYYYMMDD-HHMMSS.png
// beside the program, or in the program's folder among the user's data
// (corvella/<program>/) when the program's own folder takes no files
// (installed read-only). NAME is the program file's name without extension.
#pragma once

#include "platform/platform.h"

#include <string>

namespace corvella {

// Writes a screenshot through write(path) at the first place that takes it,
// with -2, -3 ... before the extension when one of the same second is there.
// Returns the path written; on failure an empty string, with tried holding
// the path the program's folder was asked to take.
std::string ScreenshotWrite(const char* programPath, const PlatformLocalTime& time,
                            bool (*write)(const char* path), std::string* tried);

// F12: writes a screenshot stamped with the local time and says on the
// diagnostic channel where it went, or that it could not be written.
void ScreenshotTake(const char* programPath, bool (*write)(const char* path));

} // namespace corvella
