// The digest of a file's bytes for the developer's reload.
#include "file_digest.h"

#include "platform/files.h"

#include <cstring>
#include <vector>

namespace corvella {

// Eight bytes a step, each mixed in with a multiply and a shift: a loaded
// file is hashed while its bytes are still in the cache, for a small part of
// the time its decoding takes. Only honest edits have to be told apart, so
// no cryptographic strength is needed.
FileDigest DigestOfBytes(const uint8_t* bytes, size_t size) {
    constexpr uint64_t kMix = 0x9e3779b97f4a7c15ull;
    uint64_t h = size ^ 0x6a09e667f3bcc908ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * kMix;
        h ^= h >> 29;
    }
    uint64_t tail = 0;
    if (i < size) std::memcpy(&tail, bytes + i, size - i);
    h = (h ^ tail) * kMix;
    h ^= h >> 32;
    return FileDigest{true, size, h};
}

FileDigest DigestOfFile(const char* path, size_t maxSize) {
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(path, maxSize, &bytes)) return FileDigest{};
    return DigestOfBytes(bytes.data(), bytes.size());
}

bool SameDigest(const FileDigest& a, const FileDigest& b) {
    return a.known && b.known && a.size == b.size && a.hash == b.hash;
}

} // namespace corvella
