// What the sound fuzz targets share: the runtime stays quiet (no diagnostic
// lines, message boxes answered at once) and the fuzzer is the game.
#pragma once

#include "core/diag.h"
#include "platform/platform.h"

void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace fuzzsound {

inline void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    static corvella::WindowBackend quiet = *corvella::FindWindowBackend("headless");
    quiet.message_box = [](const char*, const char*) {};
    corvella::PlatformSelect(&quiet);
    corvella::DiagSetQuiet(true);
}

} // namespace fuzzsound
