// The mixer, without a device: voices at known gains summed frame by frame,
// 22050 Hz mono voices spread over two output frames each, looping, clamping,
// and the silent device's advance agreeing with real mixing.
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvella;

namespace {

MixVoice Mono(const std::vector<int16_t>& s, int32_t gain, bool loop = false) {
    MixVoice v;
    v.samples = s.data();
    v.frames = static_cast<uint32_t>(s.size());
    v.gain = gain;
    v.loop = loop;
    v.active = true;
    return v;
}

// The left channel of stereo output; the right one must equal it for mono voices.
std::vector<int16_t> Left(const std::vector<int16_t>& out) {
    std::vector<int16_t> left;
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_EQ(out[i], out[i + 1]) << "frame " << i / 2;
        left.push_back(out[i]);
    }
    return left;
}

TEST(Mixer, TwoOverlappingSoundsAtKnownVolumes) {
    const std::vector<int16_t> a = {1000, 2000, -3000, 4000};
    const std::vector<int16_t> b = {10000, -10000};
    // a at full volume; b at gain 16384 (-6 dB), so its samples are halved.
    MixVoice voices[2] = {Mono(a, kUnityGain), Mono(b, 16384)};
    std::vector<int16_t> out(2 * 10, 123);
    MixVoices(voices, 2, out.data(), 10);
    // a: each sample, then halfway to the next (the last one holds).
    // b: 5000, halfway to -5000 is 0, -5000, and -5000 held; then both end.
    const std::vector<int16_t> expected = {1000 + 5000, 1500 + 0, 2000 - 5000, -500 - 5000, -3000,
                                           500,         4000,     4000,        0,           0};
    EXPECT_EQ(Left(out), expected);
    EXPECT_FALSE(voices[0].active);
    EXPECT_FALSE(voices[1].active);
}

TEST(Mixer, QuietGainsRoundDownAndSilenceIsZero) {
    const std::vector<int16_t> s = {3, -3, 32767, -32768};
    MixVoice voices[2] = {Mono(s, GainFromHundredthsDb(-600)), Mono(s, GainFromHundredthsDb(-10000))};
    std::vector<int16_t> out(2 * 8);
    MixVoices(voices, 2, out.data(), 8);
    // Gain 16423 (-6 dB): products shifted down by 15 round towards minus
    // infinity, so -1 (halfway from 32767 to -32768) stays -1.
    EXPECT_EQ(Left(out), (std::vector<int16_t>{1, 0, -2, 8210, 16422, -1, -16423, -16423}));
}

TEST(Mixer, VolumeScaleGains) {
    struct Case {
        int hundredths;
        int32_t gain;
    } cases[] = {{0, 32768},  {-600, 16423}, {-1780, 4221}, {-2000, 3277},
                 {-10000, 0}, {-9999, 0},    {5, 32768}};
    for (const Case& c : cases)
        EXPECT_EQ(GainFromHundredthsDb(c.hundredths), c.gain) << c.hundredths;
}

TEST(Mixer, StreamTakesStereoFramesAndTheSumIsClamped) {
    const std::vector<int16_t> stream = {30000, -30000, 100, 200};
    const std::vector<int16_t> tone = {10000, 10000};
    MixVoice voices[2] = {Mono(tone, kUnityGain), {}};
    voices[1].samples = stream.data();
    voices[1].frames = 2;
    voices[1].stereo = true;
    voices[1].active = true;
    std::vector<int16_t> out(2 * 3);
    MixVoices(voices, 2, out.data(), 3);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -20000, 10100, 10200, 10000, 10000}));
}

TEST(Mixer, LoopingVoiceWrapsAndRunsOnAcrossBlocks) {
    const std::vector<int16_t> s = {100, 300};
    MixVoice v = Mono(s, kUnityGain, true);
    std::vector<int16_t> out(2 * 1000);
    MixVoices(&v, 1, out.data(), 1000);
    std::vector<int16_t> left = Left(out);
    // Halfway from the last sample leads back to the first.
    const int16_t cycle[4] = {100, 200, 300, 200};
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], cycle[i % 4]) << "frame " << i;
    EXPECT_TRUE(v.active);
    EXPECT_EQ(v.pos, 1000u % 4);
}

TEST(Mixer, SilentAdvanceEndsAndWrapsVoicesExactlyAsMixing) {
    std::vector<int16_t> s(777, 1);
    for (uint32_t frames : {1u, 300u, 1553u, 1554u, 1555u, 5000u}) {
        for (bool loop : {false, true}) {
            MixVoice mixed = Mono(s, kUnityGain, loop), advanced = mixed;
            mixed.pos = advanced.pos = 3;
            std::vector<int16_t> out(2 * frames);
            MixVoices(&mixed, 1, out.data(), frames);
            AdvanceVoices(&advanced, 1, frames);
            EXPECT_EQ(advanced.active, mixed.active) << frames << (loop ? " loop" : "");
            EXPECT_EQ(advanced.pos, mixed.pos) << frames << (loop ? " loop" : "");
        }
    }
}

} // namespace
