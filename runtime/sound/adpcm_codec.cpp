/*
 * Packs each 16-bit sample into a 4-bit code, a sign and a size measured against an adaptive step,
 * and unpacks it again. Encoder and decoder change predictor and step index by the same integer
 * arithmetic, so the encoder measures each difference from the value the decoder will hold, and
 * rounding errors don't pile up. Each code depends on all earlier ones, so decoding must start at
 * the first byte.
 */
#include "adpcm_codec.h"

namespace corvella {
namespace {

constexpr int kSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// The step index moves by this much after a code, chosen by its low three bits.
constexpr int kIndexAdjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

int ClampIndex(int i) { return i < 0 ? 0 : i > 88 ? 88 : i; }
int ClampSample(int s) { return s < -32768 ? -32768 : s > 32767 ? 32767 : s; }

} // namespace

int16_t AdpcmDecodeCode(AdpcmState& state, int code) {
    // The step is taken before the index moves.
    int step = kSteps[state.stepIndex];
    state.stepIndex = ClampIndex(state.stepIndex + kIndexAdjust[code & 7]);
    // The eighth of a step is added for every code: at step 16, code 0 still moves the predictor
    // by 2.
    int diff = step >> 3;
    if (code & 4) diff += step;
    if (code & 2) diff += step >> 1;
    if (code & 1) diff += step >> 2;
    state.predictor = ClampSample(code & 8 ? state.predictor - diff : state.predictor + diff);
    return static_cast<int16_t>(state.predictor);
}

// From a zero state, sample 10 meets step 7: bit 4 leaves 3, which is not above half (3) but is
// above a quarter (1), so the code is 5 and the predictor becomes 0 + 7 + 1 = 8.
int AdpcmEncodeSample(AdpcmState& state, int16_t sample) {
    int diff = sample - state.predictor;
    int code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int step = kSteps[state.stepIndex];
    int vp = step >> 3;
    // Strict comparisons: a difference exactly on a threshold takes the lower
    // code, which is what the decoder reproduces.
    if (diff > step) {
        code |= 4;
        diff -= step;
        vp += step;
    }
    int half = step >> 1;
    if (diff > half) {
        code |= 2;
        diff -= half;
        vp += half;
    }
    int quarter = step >> 2;
    if (diff > quarter) {
        code |= 1;
        vp += quarter;
    }
    // Uses vp, the decoder's rounded change, not the sample itself; otherwise the two states would
    // drift apart.
    state.predictor = ClampSample(code & 8 ? state.predictor - vp : state.predictor + vp);
    state.stepIndex = ClampIndex(state.stepIndex + kIndexAdjust[code & 7]);
    return code;
}

void AdpcmDecode(const uint8_t* data, size_t bytes, int16_t* out) {
    AdpcmState state;
    for (size_t i = 0; i < bytes; ++i) {
        out[2 * i] = AdpcmDecodeCode(state, data[i] & 15);
        out[2 * i + 1] = AdpcmDecodeCode(state, data[i] >> 4);
    }
}

void AdpcmEncode(const int16_t* samples, size_t bytes, uint8_t* out) {
    AdpcmState state;
    for (size_t i = 0; i < bytes; ++i) {
        int low = AdpcmEncodeSample(state, samples[2 * i]);
        int high = AdpcmEncodeSample(state, samples[2 * i + 1]);
        // Both codes are 0..15, so the nibbles cannot overlap.
        out[i] = static_cast<uint8_t>(low | (high << 4));
    }
}

} // namespace corvella
