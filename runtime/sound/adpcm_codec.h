// The .snd codec: IMA ADPCM, 4 bits per 16-bit sample, one codec state
// running through the whole file. Pure functions without any dependency, so
// the sound generator builds them in as well.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvella {

// The codec state; both fields start at 0 for every encode and decode.
struct AdpcmState {
    int predictor = 0; // the last sample, -32768..32767
    int stepIndex = 0; // 0..88
};

// Decodes one 4-bit code and returns the sample.
int16_t AdpcmDecodeCode(AdpcmState& state, int code);
// Encodes one sample and returns its 4-bit code.
int AdpcmEncodeSample(AdpcmState& state, int16_t sample);

// Decodes `bytes` data bytes into 2 * bytes samples, low nibble first.
void AdpcmDecode(const uint8_t* data, size_t bytes, int16_t* out);
// Encodes 2 * bytes samples into `bytes` data bytes.
void AdpcmEncode(const int16_t* samples, size_t bytes, uint8_t* out);

// The file: format marker 1 and the data size N, both 32-bit little-endian,
// then N data bytes.
constexpr size_t kSndHeaderBytes = 8;
constexpr int32_t kSndFormatMarker = 1;

} // namespace corvella
