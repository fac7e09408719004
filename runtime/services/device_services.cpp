// Device services that stand for the phone's own: the elapsed-time counter,
// opening a URL with the desktop's handler and switching the display mode.
#include "device_services.h"

#include "corvella.h"
#include "platform/platform.h"

#include <cstdint>

namespace corvella {
namespace {
uint32_t g_elapsedStamp = 0;
} // namespace

void ElapsedTimePrime() { TimeGetElapsed(); }

void DeviceServicesReset() { g_elapsedStamp = 0; }

} // namespace corvella

int TimeGetElapsed() {
    // The game's clock, which the developer's tools may slow or stop. It
    // wraps every 49 days; the unsigned difference is right across the wrap.
    uint32_t now = corvella::PlatformGameTicks();
    uint32_t elapsed = now - corvella::g_elapsedStamp;
    corvella::g_elapsedStamp = now;
    return static_cast<int>(elapsed);
}

int UrlOpen(const char* url) {
    // The desktop's answer is not reported; the game goes on either way. A
    // text that starts with '-' would reach the desktop's handler as one of
    // its options, so it is refused: a URL never starts that way, and a file
    // named so can be given as "./-name".
    if (url && url[0] == '-') {
        DebugPrint("UrlOpen - not opened, starts with '-': %.200s\n", url);
        return 1;
    }
    if (url && url[0] != '\0') corvella::Platform()->open_url(url);
    return 1;
}

void DisplayModeSet() {
    // The backend itself tells the user when the display's settings cannot be
    // read. A display that refuses the mode ends the program: the game was
    // made for that mode and would not show right in another.
    if (!corvella::Platform()->set_display_mode(800, 600)) {
        corvella::Platform()->message_box("Error", "Display Mode Not Compatible");
        corvella::Platform()->post_quit(0);
    }
}
