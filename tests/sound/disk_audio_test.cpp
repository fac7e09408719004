// The real device path end to end: SDL's disk audio driver writes what the
// device plays to a file at the device's own pace, so the samples a channel
// was given must come out of it mixed exactly as the mixer says, and the
// channel must stop playing when they have been played.
#include "platform/audio_engine.h"
#include "platform/audio_mixer.h"
#include "platform/platform.h"
#include "sound_fixture.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

using namespace corvella;

namespace {

TEST(DiskAudio, TheDeviceWritesTheMixedSamplesAndTheChannelEnds) {
    const std::string dir = testsys::MakeTemporaryFolder("corvella-disk");
    ASSERT_NE(dir, "");
    const std::string file = dir + "/out.raw";
    testsys::SetEnvironment("SDL_AUDIODRIVER", "disk");
    testsys::SetEnvironment("SDL_DISKAUDIOFILE", file);
    const WindowBackend* backend = FindWindowBackend("sdl");
    if (!backend) GTEST_SKIP() << "this build has no SDL backend";
    PlatformSelect(backend);
    const AudioOutput* sdl = Audio();
    bool opened = sdl->open();
    testsys::UnsetEnvironment("SDL_AUDIODRIVER");
    testsys::UnsetEnvironment("SDL_DISKAUDIOFILE");
    if (!opened) {
        sdl->close();
        PlatformSelect(nullptr);
        GTEST_SKIP() << "SDL's disk audio driver is not available";
    }

    // 0.1 s of a saw at -6 dB on one channel.
    std::vector<int16_t> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(500 + (i * 97) % 20000);
    int buffer = sdl->buffer_create(samples.data(), static_cast<int>(samples.size()));
    ASSERT_NE(buffer, 0);
    ASSERT_TRUE(sdl->buffer_set_volume(buffer, -600));
    ASSERT_TRUE(sdl->buffer_play(buffer, false));
    EXPECT_TRUE(sdl->buffer_playing(buffer));
    // The channel ends when the device has played it; waited for, not timed.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sdl->buffer_playing(buffer) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(sdl->buffer_playing(buffer));
    sdl->buffer_release(buffer);
    sdl->close();
    PlatformSelect(nullptr);

    std::string raw = ReadBytes(file);
    std::vector<int16_t> out(raw.size() / 2);
    std::memcpy(out.data(), raw.data(), out.size() * 2);
    MixVoice v;
    v.samples = samples.data();
    v.frames = static_cast<uint32_t>(samples.size());
    v.gain = GainFromHundredthsDb(-600);
    v.active = true;
    std::vector<int16_t> expected(2 * 2 * samples.size());
    MixVoices(&v, 1, expected.data(), 2 * static_cast<uint32_t>(samples.size()));

    size_t first = 0;
    while (first < out.size() && out[first] == 0)
        ++first;
    ASSERT_LE(first + expected.size(), out.size()) << "the device wrote " << out.size() / 2 << " frames";
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + static_cast<long>(first)))
        << "the played samples differ from the mix";
    for (size_t i = first + expected.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "after the end, at " << i;
    std::remove(file.c_str());
    std::filesystem::remove(dir);
}

} // namespace
