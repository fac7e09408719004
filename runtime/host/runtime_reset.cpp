#include "runtime_reset.h"

#include "device.h"
#include "input.h"
#include "services/device_services.h"
#include "services/files.h"
#include "services/random.h"
#include "services/timers.h"

namespace corvella {

void RuntimeReset() {
    DeviceReset();
    InputReset();
    TimersReset();
    FileTableEmpty();
    RandomReset();
    DeviceServicesReset();
}

} // namespace corvella
