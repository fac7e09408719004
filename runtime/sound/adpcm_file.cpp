// Reading and writing .snd files through the file table. The data size in a
// file's header is only a promise: the data is read first, in pieces, and the
// record is made only once the bytes are really there, so a damaged header
// never costs a large allocation.
#include "adpcm_file.h"

#include "adpcm_codec.h"
#include "corvella.h"

#include <cstdlib>
#include <cstring>

namespace corvella {
namespace {

// Reads up to n bytes into out; returns the bytes read.
using ReadFn = int (*)(void* source, void* out, int n);

int ReadFromFile(void* source, void* out, int n) { return FileRead(*static_cast<int*>(source), out, n); }

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int ReadFromMemory(void* source, void* out, int n) {
    auto* m = static_cast<MemorySource*>(source);
    size_t left = m->size - m->pos;
    size_t take = static_cast<size_t>(n) < left ? static_cast<size_t>(n) : left;
    if (take) std::memcpy(out, m->data + m->pos, take);
    m->pos += take;
    return static_cast<int>(take);
}

int32_t ReadLe32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void WriteLe32(uint8_t* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

enum class ReadResult { Ok, TooShort, BadFormat, NoMemory, ReadError };

// Reads the header and exactly N data bytes into a buffer that grows with
// what arrives. On success *data is a malloc'd block the caller frees.
ReadResult ReadSnd(ReadFn read, void* source, uint8_t** data, int32_t* bytes) {
    *data = nullptr;
    uint8_t header[kSndHeaderBytes];
    if (read(source, header, static_cast<int>(kSndHeaderBytes)) < static_cast<int>(kSndHeaderBytes))
        return ReadResult::TooShort;
    if (ReadLe32(header) != kSndFormatMarker) return ReadResult::BadFormat;
    int32_t n = ReadLe32(header + 4);
    // 4 * N sample bytes must fit a record's byte count.
    if (n < 0 || n > kSoundRecordMaxBytes / 4) return ReadResult::BadFormat;

    constexpr int kPiece = 1 << 20;
    uint8_t* buffer = nullptr;
    int32_t have = 0, capacity = 0;
    while (have < n) {
        int32_t want = n - have < kPiece ? n - have : kPiece;
        if (have + want > capacity) {
            int32_t grown = capacity > n / 2 ? n : (capacity * 2 > have + want ? capacity * 2 : have + want);
            auto* bigger = static_cast<uint8_t*>(std::realloc(buffer, static_cast<size_t>(grown)));
            if (!bigger) {
                std::free(buffer);
                return ReadResult::NoMemory;
            }
            buffer = bigger;
            capacity = grown;
        }
        int got = read(source, buffer + have, want);
        if (got < want) {
            std::free(buffer);
            return ReadResult::ReadError;
        }
        have += got;
    }
    *data = buffer;
    *bytes = n;
    return ReadResult::Ok;
}

// The common path of both loaders: read, report, decode.
SoundRecord* LoadSnd(ReadFn read, void* source, const char* name) {
    uint8_t* data = nullptr;
    int32_t n = 0;
    SoundRecord* record = nullptr;
    switch (ReadSnd(read, source, &data, &n)) {
    case ReadResult::TooShort:
        DebugPrint("AdpcmLoad - File not found - too short: %s\n", name);
        return nullptr;
    case ReadResult::BadFormat: DebugPrint("Adpcm - invalid SND file format: %s\n", name); return nullptr;
    case ReadResult::NoMemory: DebugPrint("Adpcm - memory alloc failed: %s\n", name); return nullptr;
    case ReadResult::ReadError: DebugPrint("SndAddSnd - read error: %s\n", name); return nullptr;
    case ReadResult::Ok: break;
    }
    record = SoundRecordAlloc(4 * n);
    if (!record) {
        std::free(data);
        DebugPrint("Adpcm - memory alloc failed: %s\n", name);
        return nullptr;
    }
    AdpcmDecode(data, static_cast<size_t>(n), reinterpret_cast<int16_t*>(SoundRecordData(record)));
    std::free(data);
    return record;
}

} // namespace

SoundRecord* AdpcmLoad(const char* name) {
    int file = FileOpenAsset(name);
    if (!file) {
        DebugPrint("AdpcmLoad - File not found: %s\n", name ? name : "");
        return nullptr;
    }
    SoundRecord* record = LoadSnd(ReadFromFile, &file, name);
    FileClose(file);
    return record;
}

SoundRecord* AdpcmLoadBytes(const uint8_t* data, size_t size, const char* name) {
    MemorySource source{data, size, 0};
    return LoadSnd(ReadFromMemory, &source, name);
}

int AdpcmSave(const char* name, const SoundRecord* record) {
    if (!name || !record) return 0;
    size_t length = std::strlen(name);
    if (length < 5 || length > 340) return 0;
    // The name loses its extension (its last four characters) and gets ".snd".
    char out[345];
    std::memcpy(out, name, length - 4);
    std::memcpy(out + length - 4, ".snd", 5);

    int32_t n = SoundRecordBytes(record) / 4;
    size_t total = kSndHeaderBytes + static_cast<size_t>(n);
    auto* buffer = static_cast<uint8_t*>(std::malloc(total));
    if (!buffer) return 0;
    WriteLe32(buffer, kSndFormatMarker);
    WriteLe32(buffer + 4, n);
    // A last odd sample is not stored.
    AdpcmEncode(SoundRecordSamples(record), static_cast<size_t>(n), buffer + kSndHeaderBytes);

    int file = FileCreate(out);
    if (!file) {
        std::free(buffer);
        return 0;
    }
    // A short write or a failed close is a file that was not written.
    int written = FileWrite(file, buffer, static_cast<int>(total));
    int closed = FileClose(file);
    std::free(buffer);
    return written == static_cast<int>(total) && closed == 1 ? 1 : 0;
}

} // namespace corvella
