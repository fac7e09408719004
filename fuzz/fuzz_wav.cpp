// Fuzzes the WAV reader: any bytes as a whole file. A record's bytes must lie
// inside the input.
#include "fuzz_sound.h"
#include "sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvella;
    fuzzsound::Quiet();
    SoundRecord* r = SoundLoadBytes(data, size);
    if (r) {
        if (static_cast<size_t>(SoundRecordBytes(r)) > size) __builtin_trap();
        // Every byte is read, so a record copied from outside the input shows up.
        volatile uint8_t sum = 0;
        for (int32_t i = 0; i < SoundRecordBytes(r); ++i)
            sum = sum + SoundRecordData(r)[i];
        SoundRecordFree(r);
    }
    return 0;
}
