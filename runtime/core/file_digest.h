// What a file held when the runtime loaded it, so that the developer's
// reload (F6) can tell which pictures and sounds changed on disk since: the
// file's size and a 64-bit hash of its bytes. Comparing the bytes themselves
// would keep a second copy of every asset; a file's time would need a call
// of its own from every system and says nothing when a file is copied back
// with its old time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvella {

struct FileDigest {
    bool known = false; // false: nothing was recorded (or the file cannot be read)
    uint64_t size = 0;
    uint64_t hash = 0;
};

FileDigest DigestOfBytes(const uint8_t* bytes, size_t size);
// Reads the regular file at path (at most maxSize bytes) through the system
// services; unknown when it cannot be read.
FileDigest DigestOfFile(const char* path, size_t maxSize);
// True when both are known and tell the same bytes.
bool SameDigest(const FileDigest& a, const FileDigest& b);

} // namespace corvella
