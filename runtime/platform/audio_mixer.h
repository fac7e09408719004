// The runtime's mixer: a pure function from voices to 44100 Hz stereo 16-bit
// frames. Channel voices hold 22050 Hz mono samples (each lasts two output
// frames, the second one halfway to the next sample); the stream voice holds
// 44100 Hz stereo frames and plays one per output frame. Samples are never
// taken for another format than their voice's.
#pragma once

#include <cstdint>

namespace corvella {

constexpr int kMixRate = 44100;
// Gains are fixed point with 15 fraction bits: 32768 is full volume.
constexpr int32_t kUnityGain = 32768;

struct MixVoice {
    const int16_t* samples = nullptr;
    uint32_t frames = 0; // source frames: samples (mono) or sample pairs (stereo)
    uint32_t pos = 0;    // output frames played since the start
    int32_t gain = kUnityGain;
    bool stereo = false; // false: 22050 Hz mono; true: 44100 Hz stereo
    bool loop = false;
    bool active = false;
};

// Output frames a voice lasts from its start to its end.
inline uint32_t MixVoiceLength(const MixVoice& v) { return v.stereo ? v.frames : 2 * v.frames; }

// Writes `frames` output frames (left, right pairs) of the sum of every
// active voice, each scaled by its gain (product shifted down by 15 bits,
// rounding towards minus infinity), clamped to 16 bits. Voices advance; one
// that reaches its end stops, unless it loops, when it starts again at once.
void MixVoices(MixVoice* voices, int count, int16_t* out, uint32_t frames);

// Advances the voices by `frames` output frames as MixVoices would, without
// producing output: the silent device.
void AdvanceVoices(MixVoice* voices, int count, uint64_t frames);

// The gain of an attenuation in hundredths of a decibel (-10000..0);
// -10000 is silence.
int32_t GainFromHundredthsDb(int hundredths);

} // namespace corvella
