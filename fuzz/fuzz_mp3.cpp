// Fuzzes MP3 decoding: any bytes as a whole file. The record holds whole
// 16-bit samples and never passes the output limit.
#include "fuzz_sound.h"
#include "sound/mp3_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvella;
    fuzzsound::Quiet();
    SoundRecord* r = Mp3DecodeBytes(data, size);
    if (r) {
        int32_t bytes = SoundRecordBytes(r);
        if (bytes < 0 || bytes % 2 != 0 || static_cast<size_t>(bytes) > kMp3OutputLimit) __builtin_trap();
        SoundRecordFree(r);
    }
    return 0;
}
