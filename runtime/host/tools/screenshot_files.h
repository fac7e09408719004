// Where the developer's screenshots go: Screenshots/NAME-YYYYMMDD-HHMMSS.png
// beside the program, or in the program's folder among the user's data
// (corvella/<program>/) when the program's own folder takes no files
// (installed read-only). NAME is the program file's name without extension.
#pragma once

#include "core/png_writer.h"
#include "platform/platform.h"

#include <string>

namespace corvella {

// Writes the picture at a path through write(path, mode).
using ScreenshotWriter = PngFileResult (*)(const char* path, PngFileMode mode);

// The most screenshots of one second in one folder: NAME-STAMP.png, then
// NAME-STAMP-2.png up to NAME-STAMP-1000.png.
constexpr int kMostScreenshotsASecond = 1000;

// Writes a screenshot as a new file at the first place that takes it, with
// -2, -3 ... before the extension when one of the same second is there; a
// file of that name is never replaced. Returns the path written; on failure
// an empty string, with failure holding the line that says why.
std::string ScreenshotWrite(const char* programPath, const PlatformLocalTime& time, ScreenshotWriter write,
                            std::string* failure);

// F12: writes a screenshot stamped with the local time and says on the
// diagnostic channel where it went, or that it could not be written.
void ScreenshotTake(const char* programPath, ScreenshotWriter write);

} // namespace corvella
