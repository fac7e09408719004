// The command list of a draw surface: its size and the bytes of it in use,
// shared by the recording calls, the table and playback.
#pragma once

namespace corvella {

constexpr int kDrawListSize = 10000; // bytes of a command list
constexpr int kDrawListLimit = 9999; // bytes of it that may be in use
// Playback reads no command that starts after this offset, so even the
// longest command (11 bytes) is read from inside the list.
constexpr int kDrawLastCommand = 9983;

} // namespace corvella
