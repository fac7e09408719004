// Where diagnostic lines go. By default every DebugPrint line goes to standard
// error; the runner may add a log file or silence standard error, and tests
// capture the lines to compare them byte for byte.
#pragma once

#include <cstdio>
#include <string>

namespace corvella {

void DiagSetQuiet(bool quiet);        // true: nothing to standard error
void DiagSetLogFile(std::FILE* file); // also write every line here (null: none)
void DiagCapture(std::string* sink);  // also append every line here (null: stop)

} // namespace corvella
