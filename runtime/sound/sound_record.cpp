/*
 * Keeps a sound's count and samples in one malloc block, so a single free releases both and the
 * samples are found by stepping over the count.
 */
#include "sound_record.h"

#include <cstdlib>
#include <cstring>

namespace corvella {

// The block is exactly the count and the samples: 4 + bytes.
struct SoundRecord {
    int32_t bytes;
};

SoundRecord* SoundRecordAlloc(int32_t bytes) {
    // Zero passes and gives a record without samples; 2147483643 is the last count accepted.
    if (bytes < 0 || bytes > kSoundRecordMaxBytes) return nullptr;
    void* block = std::malloc(sizeof(int32_t) + static_cast<size_t>(bytes));
    if (!block) return nullptr;
    auto* record = static_cast<SoundRecord*>(block);
    record->bytes = bytes;
    return record;
}

void SoundRecordFree(SoundRecord* record) { std::free(record); }

// Unlike SoundRecordFree, this reads through the pointer, so null must not reach it.
int32_t SoundRecordBytes(const SoundRecord* record) { return record->bytes; }

uint8_t* SoundRecordData(SoundRecord* record) { return reinterpret_cast<uint8_t*>(record) + sizeof(int32_t); }

const uint8_t* SoundRecordData(const SoundRecord* record) {
    return reinterpret_cast<const uint8_t*>(record) + sizeof(int32_t);
}

} // namespace corvella
