// The one diagnostic channel: every line the runtime tells the user, the
// game's DebugPrint lines and the runtime's own messages alike, goes through
// here. By default lines go to standard error; the runner may add a log file
// or silence standard error, and tests capture the lines to compare them byte
// for byte.
#pragma once

#include "corvella.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace corvella {

// Routes the platform layer's reports (headless message boxes, opened URLs)
// into this channel. The host calls it at program start.
void DiagInit();

void DiagSetQuiet(bool quiet);        // true: nothing to standard error
void DiagSetLogFile(std::FILE* file); // also write every line here (null: none)
void DiagCapture(std::string* sink);  // also append every line here (null: stop)

// True once a write to the log file has failed; the failure is reported on
// standard error once, and the runner ends with a non-zero exit code.
bool DiagLogFailed();

// Writes text as it is to every sink.
void DiagWrite(const char* text, size_t length);

// A message of the runtime itself: "corvella: " + the text + a line end.
void DiagSay(const char* format, ...) CORVELLA_PRINTF(1, 2);

// The check every call that takes a handle makes first: true for a valid
// handle; otherwise false after the call's line "<call> - <problem>\n".
bool DiagHandleValid(bool valid, const char* call, const char* problem);

} // namespace corvella
