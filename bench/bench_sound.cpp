// Sound benchmarks: the mixer with all ten channels and the stream busy, as
// the audio device's thread runs it (blocks of 1024 frames at 44100 Hz), and
// the .snd codec. items_per_second counts output frames: the share of one
// core that mixing in real time takes is 44100 / items_per_second.
#include "corvella.h"
#include "platform/audio_mixer.h"
#include "sound/adpcm_codec.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// The runtime library brings the program entry; the benchmark is the game.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

using namespace corvella;

std::vector<int16_t> Sine(size_t n, double step, int channels) {
    std::vector<int16_t> s(n * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(12000 * std::sin(step * static_cast<double>(i / channels)));
    return s;
}

void BM_MixTenChannelsAndStream(benchmark::State& state) {
    std::vector<std::vector<int16_t>> sounds;
    for (int c = 0; c < 10; ++c)
        sounds.push_back(Sine(22050 + 997 * c, 0.01 * (c + 1), 1));
    std::vector<int16_t> music = Sine(44100 * 4, 0.02, 2);
    MixVoice voices[11];
    for (int c = 0; c < 10; ++c) {
        voices[c].samples = sounds[c].data();
        voices[c].frames = static_cast<uint32_t>(sounds[c].size());
        voices[c].gain = GainFromHundredthsDb(-200 * c);
        voices[c].loop = true;
        voices[c].active = true;
    }
    voices[10].samples = music.data();
    voices[10].frames = 44100 * 4;
    voices[10].stereo = true;
    voices[10].loop = true;
    voices[10].active = true;
    const uint32_t block = 1024;
    std::vector<int16_t> out(2 * block);
    for (auto _ : state) {
        MixVoices(voices, 11, out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * block);
}
BENCHMARK(BM_MixTenChannelsAndStream);

void BM_AdpcmDecodeOneSecond(benchmark::State& state) {
    std::vector<int16_t> s = Sine(22050, 0.05, 1);
    std::vector<uint8_t> data(s.size() / 2);
    AdpcmEncode(s.data(), data.size(), data.data());
    std::vector<int16_t> out(s.size());
    for (auto _ : state) {
        AdpcmDecode(data.data(), data.size(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_AdpcmDecodeOneSecond);

void BM_AdpcmEncodeOneSecond(benchmark::State& state) {
    std::vector<int16_t> s = Sine(22050, 0.05, 1);
    std::vector<uint8_t> data(s.size() / 2);
    for (auto _ : state) {
        AdpcmEncode(s.data(), data.size(), data.data());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_AdpcmEncodeOneSecond);

} // namespace

BENCHMARK_MAIN();
