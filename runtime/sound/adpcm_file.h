// .snd files: reading one from Assets/ into a sound record, and writing a
// sound record out as one under Documents/.
#pragma once

#include "sound_record.h"

#include <cstddef>
#include <cstdint>

namespace corvella {

// Reads Assets/<name>; null on failure, after one diagnostic line that
// carries the name as given.
SoundRecord* AdpcmLoad(const char* name);
// The same from bytes in memory (the whole file); `name` is for the messages.
SoundRecord* AdpcmLoadBytes(const uint8_t* data, size_t size, const char* name);

// Writes the record as Documents/<name without its last four characters>.snd;
// 1 when the whole file was written, 0 otherwise. Reports nothing.
int AdpcmSave(const char* name, const SoundRecord* record);

} // namespace corvella
