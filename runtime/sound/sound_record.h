// The sound record: one heap block holding a 32-bit byte count followed by
// that many bytes of 16-bit signed little-endian PCM. Every loader makes one;
// nothing downstream knows which file a sound came from.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvella {

struct SoundRecord;

// The largest byte count a record can hold with its count in one block.
constexpr int32_t kSoundRecordMaxBytes = INT32_MAX - 4;

// A record of `bytes` sample bytes (contents undefined), or null when the
// count is out of range or the memory is not available.
SoundRecord* SoundRecordAlloc(int32_t bytes);
void SoundRecordFree(SoundRecord* record); // null is ignored

int32_t SoundRecordBytes(const SoundRecord* record);
uint8_t* SoundRecordData(SoundRecord* record);
const uint8_t* SoundRecordData(const SoundRecord* record);
// The samples as 16-bit values (the data starts 2-byte aligned).
inline const int16_t* SoundRecordSamples(const SoundRecord* record) {
    return reinterpret_cast<const int16_t*>(SoundRecordData(record));
}

} // namespace corvella
