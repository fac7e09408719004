#include "mp3_loader.h"

#include "core/game_files.h"

#include <mpg123.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvella {
namespace {

// The decoder takes the whole input at once and is then asked for output in
// blocks of this size until it has no more or the output limit is near.
constexpr size_t kBlock = 8192;

struct HandleCloser {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Every rate the library knows, 16-bit signed, mono or stereo: the samples
// come out as the file holds them, never converted.
bool ConfigureDecoder(mpg123_handle* h) {
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_format_none(h) != MPG123_OK) return false;
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        if (mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
    return mpg123_open_feed(h) == MPG123_OK;
}

} // namespace

SoundRecord* Mp3DecodeBytes(const uint8_t* data, size_t size) {
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) return nullptr;
    if (size > kMp3InputLimit) size = kMp3InputLimit;
    int error = 0;
    std::unique_ptr<mpg123_handle, HandleCloser> decoder(mpg123_new(nullptr, &error));
    if (!decoder || !ConfigureDecoder(decoder.get())) return nullptr;
    if (size > 0 && mpg123_feed(decoder.get(), data, size) != MPG123_OK) return nullptr;

    // The output grows with what the decoder gives, up to the limit; the
    // next block is asked for only while it still fits under the limit.
    std::unique_ptr<uint8_t, FreeDeleter> out;
    size_t produced = 0, capacity = 0;
    while (produced + kBlock <= kMp3OutputLimit) {
        if (produced + kBlock > capacity) {
            size_t grown = capacity ? capacity * 2 : 1 << 20;
            if (grown > kMp3OutputLimit) grown = kMp3OutputLimit;
            void* bigger = std::realloc(out.get(), grown);
            if (!bigger) return nullptr;
            out.release();
            out.reset(static_cast<uint8_t*>(bigger));
            capacity = grown;
        }
        size_t done = 0;
        int result = mpg123_read(decoder.get(), out.get() + produced, kBlock, &done);
        produced += done;
        // A new format is announced before its first samples; anything else
        // but ok ends the decode (need-more means the input is used up).
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    // Whole 16-bit samples only.
    produced &= ~static_cast<size_t>(1);
    SoundRecord* record = SoundRecordAlloc(static_cast<int32_t>(produced));
    if (!record) return nullptr;
    if (produced) std::memcpy(SoundRecordData(record), out.get(), produced);
    return record;
}

SoundRecord* Mp3DecodeFile(const char* path) {
    // Only a regular file is read; its size is where its end is.
    uint64_t end = 0;
    std::FILE* f = OpenRegularFileSized(path, &end);
    if (!f) return nullptr;
    size_t want = end < kMp3InputLimit ? static_cast<size_t>(end) : kMp3InputLimit;
    std::unique_ptr<uint8_t, FreeDeleter> input(static_cast<uint8_t*>(std::malloc(want ? want : 1)));
    if (!input) {
        std::fclose(f);
        return nullptr;
    }
    size_t got = std::fread(input.get(), 1, want, f);
    std::fclose(f);
    // A file that yields no bytes fails.
    if (got == 0) return nullptr;
    return Mp3DecodeBytes(input.get(), got);
}

} // namespace corvella
