#include "runtime_reset.h"

#include "device.h"
#include "input.h"

namespace corvella {

void RuntimeReset() {
    DeviceReset();
    InputReset();
}

} // namespace corvella
