// RIFF navigation as a buffered multimedia reader does it: a chunk is found
// by walking the chunks of its parent from the current position, each one
// skipped by its size and a pad byte when the size is odd; leaving a chunk
// moves to its end. Reads are positional, so the whole file is never held.
#include "wav_reader.h"

#include "core/game_files.h"
#include "core/paths.h"
#include "corvella.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

namespace corvella {
namespace {

struct ByteSource {
    uint64_t size;
    // Reads up to n bytes at offset; returns the bytes read.
    size_t (*read)(void* ctx, uint64_t offset, void* out, size_t n);
    void* ctx;

    size_t at(uint64_t offset, void* out, size_t n) const {
        if (offset >= size) return 0;
        if (n > size - offset) n = static_cast<size_t>(size - offset);
        return read(ctx, offset, out, n);
    }
};

size_t ReadMemory(void* ctx, uint64_t offset, void* out, size_t n) {
    std::memcpy(out, static_cast<const uint8_t*>(ctx) + offset, n);
    return n;
}

size_t ReadFile(void* ctx, uint64_t offset, void* out, size_t n) {
    auto* f = static_cast<std::FILE*>(ctx);
    if (!SeekFile(f, offset)) return 0;
    return std::fread(out, 1, n, f);
}

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct Chunk {
    uint64_t data; // first byte after the chunk's header
    uint32_t size; // as the header says
};

// Walks the chunks from pos up to end, looking for the id. For "RIFF" the
// form type after the header must match too.
bool FindChunk(const ByteSource& src, uint64_t pos, uint64_t end, const char* id, const char* form,
               Chunk* found) {
    while (pos + 8 <= end) {
        uint8_t header[12];
        if (src.at(pos, header, 8) < 8) return false;
        uint32_t size = Le32(header + 4);
        if (std::memcmp(header, id, 4) == 0) {
            if (!form) {
                *found = {pos + 8, size};
                return true;
            }
            if (src.at(pos + 8, header + 8, 4) == 4 && std::memcmp(header + 8, form, 4) == 0) {
                *found = {pos + 8, size};
                return true;
            }
        }
        pos += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    return false;
}

void Refuse(const char* text) { Platform()->message_box("Error", text); }

SoundRecord* ReadWave(const ByteSource& src) {
    Chunk riff;
    if (!FindChunk(src, 0, src.size, "RIFF", "WAVE", &riff)) {
        Refuse("SoundLoad - not a wave file");
        return nullptr;
    }
    // The chunks inside the RIFF chunk begin after its form type.
    uint64_t riffEnd = riff.data + riff.size;
    Chunk fmt;
    if (!FindChunk(src, riff.data + 4, riffEnd, "fmt ", nullptr, &fmt)) {
        Refuse("SoundLoad - not a wave file (no fmt chunk)");
        return nullptr;
    }
    // The reader asks for the 18 bytes of the extended format record, as a
    // stream read: a plain 16-byte PCM format chunk reads on into the next
    // chunk's header and is accepted; fewer than 18 bytes left in the file
    // are not.
    uint8_t format[18];
    if (src.at(fmt.data, format, sizeof format) < sizeof format) {
        Refuse("SoundLoad - not a wave file (bad fmt chunk)");
        return nullptr;
    }
    if ((format[0] | format[1] << 8) != 1) {
        Refuse("SoundLoad - not PCM format");
        return nullptr;
    }
    // Leaving the format chunk moves to its end, which must lie in the file.
    uint64_t after = fmt.data + fmt.size + (fmt.size & 1);
    if (after > src.size) {
        Refuse("SoundLoad - not a wave file (unable to ascend)");
        return nullptr;
    }
    Chunk data;
    if (!FindChunk(src, after, riffEnd, "data", nullptr, &data)) {
        Refuse("SoundLoad - not a wave file (no data chunk)");
        return nullptr;
    }
    if (data.size > static_cast<uint32_t>(kSoundRecordMaxBytes)) {
        Refuse("SoundLoad - out of memory");
        return nullptr;
    }
    // Bytes the file does not have are a read error; known before allocating.
    if (data.data + data.size > src.size) {
        Refuse("SoundLoad - read error");
        return nullptr;
    }
    SoundRecord* record = SoundRecordAlloc(static_cast<int32_t>(data.size));
    if (!record) {
        Refuse("SoundLoad - out of memory");
        return nullptr;
    }
    if (src.at(data.data, SoundRecordData(record), data.size) != data.size) {
        SoundRecordFree(record);
        Refuse("SoundLoad - read error");
        return nullptr;
    }
    return record;
}

} // namespace

SoundRecord* SoundLoad(const char* name) {
    // The name is relative to the program's folder and stays inside it.
    if (!FileNameStaysInside(name)) return nullptr;
    char path[kPathSize * 2];
    int n = std::snprintf(path, sizeof path, "%s%s", ModuleFolder(), name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) return nullptr;
    // Only a regular file is read; its size is where its end is.
    uint64_t end = 0;
    std::FILE* f = OpenRegularFileSized(path, &end);
    if (!f) return nullptr;
    ByteSource src{end, ReadFile, f};
    SoundRecord* record = ReadWave(src);
    std::fclose(f);
    return record;
}

SoundRecord* SoundLoadBytes(const uint8_t* data, size_t size) {
    ByteSource src{size, ReadMemory, const_cast<uint8_t*>(data)};
    return ReadWave(src);
}

} // namespace corvella
