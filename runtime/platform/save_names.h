// The names of a save's new file, ".saving-PID-N": the saving program's id
// and a counter, both as decimal digits. Every system's save writes them and
// every start removes those its killed programs left; only the exact form a
// save writes is ever taken for one.
#pragma once

#include <cstdint>

namespace corvella {

constexpr char kSaveFilePrefix[] = ".saving-";

// True when name is ".saving-PID-N" exactly as a save forms it: PID from 1
// to 2147483647 and N from 0 to 4294967295, each in digits with no sign,
// space or leading zero. *pid receives the program's id.
bool ParseSaveFileName(const char* name, int64_t* pid);

} // namespace corvella
