// The silent device under the headless backend, which has no audio device: samples are
// consumed on the virtual clock at 44100 output frames a second, so a sound
// of one second stops playing exactly one virtual second after it started.
#include "platform/audio_engine.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace corvella;

namespace {

class SilentDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformSelect(nullptr); // the headless backend: no device
        HeadlessSetClock(5000);
        EXPECT_FALSE(device->open()); // there is no device: silent
    }
    void TearDown() override { device->close(); }
    const AudioOutput* device = Audio();
};

TEST_F(SilentDevice, AOneSecondSoundStopsPlayingOneVirtualSecondLater) {
    std::vector<int16_t> second(22050, 7);
    int buffer = device->buffer_create(second.data(), 22050);
    ASSERT_NE(buffer, 0);
    EXPECT_FALSE(device->buffer_playing(buffer));
    // Started at an odd moment, between two output frames.
    HeadlessSetClock(5017);
    ASSERT_TRUE(device->buffer_play(buffer, false));
    HeadlessSetClock(5017 + 999);
    EXPECT_TRUE(device->buffer_playing(buffer));
    HeadlessSetClock(5017 + 1000);
    EXPECT_FALSE(device->buffer_playing(buffer));
    // Played again it starts from the beginning.
    ASSERT_TRUE(device->buffer_play(buffer, false));
    HeadlessSetClock(5017 + 1999);
    EXPECT_TRUE(device->buffer_playing(buffer));
    HeadlessSetClock(5017 + 2000);
    EXPECT_FALSE(device->buffer_playing(buffer));
}

TEST_F(SilentDevice, LoopsPlayUntilStoppedAndReleasedBuffersAreGone) {
    std::vector<int16_t> tick(100, 1);
    int looping = device->buffer_create(tick.data(), 100);
    int once = device->buffer_create(tick.data(), 100);
    ASSERT_NE(looping, once);
    device->buffer_play(looping, true);
    device->buffer_play(once, false);
    HeadlessSetClock(65000); // a minute later
    EXPECT_TRUE(device->buffer_playing(looping));
    EXPECT_FALSE(device->buffer_playing(once));
    device->buffer_stop(looping);
    EXPECT_FALSE(device->buffer_playing(looping));
    // The device's volume range: silence to full volume.
    EXPECT_TRUE(device->buffer_set_volume(looping, -10000));
    EXPECT_TRUE(device->buffer_set_volume(looping, 0));
    EXPECT_FALSE(device->buffer_set_volume(looping, 1));
    EXPECT_FALSE(device->buffer_set_volume(looping, -10001));
    device->buffer_release(looping);
    EXPECT_FALSE(device->buffer_play(looping, true));
    EXPECT_FALSE(device->buffer_playing(looping));
    // Buffers come back for reuse: far more than the device holds at once.
    for (int i = 0; i < 200; ++i) {
        int b = device->buffer_create(tick.data(), 100);
        ASSERT_NE(b, 0) << i;
        ASSERT_TRUE(device->buffer_play(b, false));
        device->buffer_release(b);
    }
}

TEST_F(SilentDevice, NothingWorksOnceClosed) {
    std::vector<int16_t> tick(10, 1);
    device->close();
    EXPECT_EQ(device->buffer_create(tick.data(), 10), 0);
    EXPECT_FALSE(device->stream_open());
    EXPECT_FALSE(device->stream_write(tick.data(), 5, true));
}

// A real device whose thread is played by the test: while paused it plays
// silence and the sound keeps its place, so it ends as many played frames
// after its start as it would have without the pause.
TEST(PausedDevice, PlaysSilenceAndTheSoundGoesOnWhereItStopped) {
    AudioEngineStartDevice([] {}, [] {}, [] { return true; });
    std::vector<int16_t> second(22050, 3000); // one second: 44100 output frames
    const int buffer = AudioBufferCreate(second.data(), 22050);
    ASSERT_NE(buffer, 0);
    ASSERT_TRUE(AudioBufferPlay(buffer, false));
    std::vector<int16_t> out(2 * 50000);
    auto render = [&](int frames) {
        AudioEngineRender(out.data(), frames);
        return std::any_of(out.begin(), out.begin() + 2 * frames, [](int16_t v) { return v != 0; });
    };
    EXPECT_TRUE(render(20000));
    AudioEngineSetPaused(true);
    EXPECT_FALSE(render(50000)) << "a paused device plays silence";
    EXPECT_TRUE(AudioBufferPlaying(buffer));
    AudioEngineSetPaused(false);
    EXPECT_TRUE(render(24000));
    EXPECT_TRUE(AudioBufferPlaying(buffer));
    render(200);
    EXPECT_FALSE(AudioBufferPlaying(buffer));
    AudioEngineStop();
}

} // namespace
