#include "input.h"

#include "host.h"

namespace corvella {

void InputReset() {}

void InputMouseDown(int, int) {}
void InputMouseUp(int, int) {}
void InputMouseMove(int, int) {}

void InputChar(int code, bool shift) {
    // Esc alone ends the program the way the home button does.
    if (code == 27 && !shift) HostClose();
}

} // namespace corvella
