// Records what the user does in the window as an input script: every input
// event is written for the frame it is handled before, so a replay meets it
// at the same point of the game.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace corvella {

// Starts a recording into path; false when the file cannot be written.
bool RecorderOpen(const std::string& path);
// Writes one event handled before frame `frame`; nothing while not recording.
void RecorderWrite(const PlatformEvent& event, int32_t frame);
// Ends the recording after the last frame run; false when a write failed.
bool RecorderClose(int32_t lastFrame);

} // namespace corvella
