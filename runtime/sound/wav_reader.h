// The sound player's WAV reader: a RIFF/WAVE file beside the program becomes
// a sound record outside the sound table, its sample bytes unchanged.
#pragma once

#include "sound_record.h"

#include <cstddef>
#include <cstdint>

namespace corvella {

// Reads <program folder>/<name>. A file that cannot be opened gives null
// quietly; a file that is not a usable WAV file gives null after a message
// box captioned "Error".
SoundRecord* SoundLoad(const char* name);
// The same from the bytes of a whole file in memory.
SoundRecord* SoundLoadBytes(const uint8_t* data, size_t size);

} // namespace corvella
