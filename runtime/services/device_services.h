// Small device services: elapsed time, opening a URL, the display mode.
#pragma once

namespace corvella {

// Set-up: starts the elapsed-time count, so the game's first TimeGetElapsed
// measures from the end of set-up.
void ElapsedTimePrime();
// Program start: the time stamp is 0.
void DeviceServicesReset();

} // namespace corvella
