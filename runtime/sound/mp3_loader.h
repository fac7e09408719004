// MP3 files decoded in full at load time with libmpg123: at most the first
// 6,000,000 bytes of a file are read and at most 50,000,000 bytes of PCM are
// kept, 16-bit at the file's own rate and channel count.
#pragma once

#include "sound_record.h"

#include <cstddef>
#include <cstdint>

namespace corvella {

constexpr size_t kMp3InputLimit = 6000000;
constexpr size_t kMp3OutputLimit = 50000000;

// Decodes the file at the full path; null when it cannot be read or memory
// runs out. A file without a decodable frame gives a record of 0 bytes.
SoundRecord* Mp3DecodeFile(const char* path);
// The same from bytes in memory (cut at the input limit like a file).
SoundRecord* Mp3DecodeBytes(const uint8_t* data, size_t size);

} // namespace corvella
