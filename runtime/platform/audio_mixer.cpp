/*
 * Sums voices block by block in 32-bit accumulators and narrows to 16 bits only once every voice
 * is in. MixVoices cuts each voice into runs that end at the block's edge or the voice's end;
 * AddMono and AddStereo only read the voice and add, while position, looping and stopping stay
 * with MixVoices. AdvanceVoices applies the same end rules without touching samples. All state
 * lives in the caller's voices.
 */
#include "audio_mixer.h"

#include <cmath>

namespace corvella {
namespace {

// Output is made in blocks so the sums fit a small buffer on the stack.
constexpr uint32_t kBlockFrames = 256;

// Adds `n` frames of a mono voice from its position; n never passes its end.
void AddMono(const MixVoice& v, uint32_t n, int32_t* acc) {
    const int16_t* s = v.samples;
    const uint32_t last = v.frames - 1;
    const int32_t gain = v.gain;
    uint32_t p = v.pos;
    for (uint32_t i = 0; i < n; ++i, ++p) {
        // Position 6 gives s[3] itself, position 7 the midpoint of s[3] and s[4].
        uint32_t k = p >> 1;
        int32_t sample = s[k];
        if (p & 1) {
            // Halfway to the next sample; the last one holds, or leads back
            // to the first when the voice loops.
            int32_t next = k < last ? s[k + 1] : (v.loop ? s[0] : sample);
            sample = (sample + next) >> 1;
        }
        int32_t scaled = (sample * gain) >> 15;
        acc[2 * i] += scaled;
        acc[2 * i + 1] += scaled;
    }
}

void AddStereo(const MixVoice& v, uint32_t n, int32_t* acc) {
    const int16_t* s = v.samples + 2 * static_cast<size_t>(v.pos);
    const int32_t gain = v.gain;
    for (uint32_t i = 0; i < 2 * n; ++i)
        acc[i] += (s[i] * gain) >> 15;
}

} // namespace

void MixVoices(MixVoice* voices, int count, int16_t* out, uint32_t frames) {
    int32_t acc[2 * kBlockFrames];
    while (frames > 0) {
        uint32_t block = frames < kBlockFrames ? frames : kBlockFrames;
        for (uint32_t i = 0; i < 2 * block; ++i)
            acc[i] = 0;
        for (int vi = 0; vi < count; ++vi) {
            MixVoice& v = voices[vi];
            uint32_t done = 0;
            // A looping voice of 100 frames fills a 256-frame block in runs of 100, 100 and 56.
            while (v.active && done < block) {
                uint32_t length = MixVoiceLength(v);
                if (!v.samples || length == 0) {
                    // With no length every run would be 0, so a looping voice would never leave
                    // this loop.
                    v.active = false;
                    break;
                }
                // Needs pos below length, or the unsigned subtraction wraps; resetting pos at the
                // end keeps it so.
                uint32_t run = length - v.pos;
                if (run > block - done) run = block - done;
                if (v.stereo)
                    AddStereo(v, run, acc + 2 * done);
                else
                    AddMono(v, run, acc + 2 * done);
                v.pos += run;
                done += run;
                if (v.pos >= length) {
                    v.pos = 0;
                    if (!v.loop) v.active = false;
                }
            }
        }
        // Clamping waits for the full sum, so 30000 + 30000 - 40000 gives 20000, not a clipped
        // intermediate.
        for (uint32_t i = 0; i < 2 * block; ++i) {
            int32_t s = acc[i];
            out[i] = static_cast<int16_t>(s < -32768 ? -32768 : s > 32767 ? 32767 : s);
        }
        out += 2 * block;
        frames -= block;
    }
}

void AdvanceVoices(MixVoice* voices, int count, uint64_t frames) {
    for (int vi = 0; vi < count; ++vi) {
        MixVoice& v = voices[vi];
        if (!v.active) continue;
        uint64_t length = MixVoiceLength(v);
        if (!v.samples || length == 0) {
            v.active = false;
            continue;
        }
        uint64_t end = v.pos + frames;
        if (end < length) {
            v.pos = static_cast<uint32_t>(end);
        } else if (v.loop) {
            // Whole passes drop out: length 10, position 8 and 25 frames more end at 33 % 10 = 3.
            v.pos = static_cast<uint32_t>(end % length);
        } else {
            v.pos = 0;
            v.active = false;
        }
    }
}

int32_t GainFromHundredthsDb(int hundredths) {
    if (hundredths >= 0) return kUnityGain;
    if (hundredths <= -10000) return 0;
    // 2000 hundredths are a factor of ten in amplitude: -2000 gives 3276.8, rounded to 3277.
    return static_cast<int32_t>(std::lround(kUnityGain * std::pow(10.0, hundredths / 2000.0)));
}

} // namespace corvella
