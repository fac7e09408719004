// Fuzzes .snd reading: any bytes as a whole file. A record must hold exactly
// four bytes per data byte of the header's size.
#include "fuzz_sound.h"
#include "sound/adpcm_file.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvella;
    fuzzsound::Quiet();
    SoundRecord* r = AdpcmLoadBytes(data, size, "fuzz.snd");
    if (r) {
        int32_t n = 0;
        std::memcpy(&n, data + 4, 4);
        if (SoundRecordBytes(r) != 4 * n || size < 8 + static_cast<size_t>(n)) __builtin_trap();
        SoundRecordFree(r);
    }
    return 0;
}
