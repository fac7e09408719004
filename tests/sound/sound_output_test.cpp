// The sound player and the stream player on the headless backend's silent
// device, which consumes samples on the virtual clock: channels handed out
// and taken over, restarts, release one frame after the end, loops, the
// volume scale, the stream's calls and the sound test command.
#include "corvella.h"
#include "platform/platform.h"
#include "sound/sound_player.h"
#include "sound/sound_table.h"
#include "sound_fixture.h"

using namespace corvella;

namespace {

class SoundOutputTest : public SoundTest {
  protected:
    // Starts the runtime with sounds of the given lengths in samples
    // (22050 per second), added as s1.snd, s2.snd, ... with indexes 1, 2, ...
    void StartWithSounds(std::initializer_list<int> lengths) {
        int i = 0;
        for (int samples : lengths)
            WriteSilentSnd("s" + std::to_string(++i) + ".snd", samples);
        StartSound();
        for (int k = 1; k <= i; ++k)
            ASSERT_EQ(SoundAdd(("s" + std::to_string(k) + ".snd").c_str()), k);
    }
    std::vector<int> Owners() {
        std::vector<int> out;
        for (int c = 0; c < kChannels; ++c)
            out.push_back(ChannelOwner(c));
        return out;
    }
};

// 2182 samples last 98.95 ms: over when the frame 99 ms after the start runs.
constexpr int kShort = 2182;
constexpr int kSecond = 22050;

TEST_F(SoundOutputTest, TenSoundsTakeChannelsOneToNineThenChannelOneAgain) {
    StartWithSounds(
        {kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond});
    RunUntilFrame(1);
    std::vector<int> channels;
    for (int s = 1; s <= 10; ++s)
        channels.push_back(SoundPlay(s));
    EXPECT_EQ(channels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    EXPECT_EQ(Owners(), (std::vector<int>{0, 10, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(SoundTableChannel(1), 0);
    EXPECT_EQ(SoundTableChannel(10), 1);
    // The sound that lost its channel no longer acts on it.
    EXPECT_EQ(SoundStop(1), 1);
    EXPECT_TRUE(ChannelIsPlaying(1));
    EXPECT_EQ(SoundPlay(0), 0);
    EXPECT_EQ(SoundPlay(11), 0);
}

TEST_F(SoundOutputTest, AChannelIsFreeTheFrameAfterItsSoundEnds) {
    StartWithSounds({kShort, kShort});
    RunUntilFrame(1);
    EXPECT_EQ(SoundPlay(1), 1);
    RunUntilFrame(3); // 66 ms after the start
    EXPECT_EQ(ChannelOwner(1), 1);
    EXPECT_EQ(SoundPlay(2), 2);
    RunUntilFrame(4); // 99 ms: the first sound has ended, the second plays on
    EXPECT_EQ(ChannelOwner(1), 0);
    EXPECT_EQ(SoundTableChannel(1), 0);
    EXPECT_EQ(ChannelOwner(2), 2);
    // The lowest free channel is handed out again.
    EXPECT_EQ(SoundPlay(1), 1);
}

TEST_F(SoundOutputTest, PlayingAgainRestartsFromTheBeginningOnTheSameChannel) {
    StartWithSounds({kShort});
    RunUntilFrame(1);
    EXPECT_EQ(SoundPlay(1), 1);
    RunUntilFrame(3);
    EXPECT_EQ(SoundPlay(1), 1);
    RunUntilFrame(5); // 132 ms after the first start, 66 after the restart
    EXPECT_EQ(ChannelOwner(1), 1);
    RunUntilFrame(6); // 99 ms after the restart
    EXPECT_EQ(ChannelOwner(1), 0);
}

TEST_F(SoundOutputTest, ALoopKeepsItsChannelUntilStopped) {
    StartWithSounds({kShort, kShort});
    RunUntilFrame(1);
    EXPECT_EQ(SoundLoop(1), 1);
    RunUntilFrame(40);
    EXPECT_EQ(ChannelOwner(1), 1);
    EXPECT_TRUE(ChannelIsPlaying(1));
    // Stopping a sound without a channel changes nothing.
    EXPECT_EQ(SoundStop(2), 1);
    EXPECT_EQ(ChannelOwner(1), 1);
    EXPECT_EQ(SoundStop(1), 1);
    EXPECT_EQ(ChannelOwner(1), 0);
    EXPECT_FALSE(ChannelIsPlaying(1));
    EXPECT_EQ(SoundStop(0), 0);
    EXPECT_EQ(SoundStop(3), 0);
}

TEST_F(SoundOutputTest, PlayChannelArgumentsAndTheVolumeScale) {
    StartWithSounds({kSecond});
    RunUntilFrame(1);
    TakeDeviceCalls();
    struct Case {
        int sound, channel, volume, result;
        std::vector<std::string> calls;
    } cases[] = {
        {1, 3, 90, 3, {"volume 0 ok", "play once"}},
        {1, 4, 0, 4, {"volume -10000 ok", "play once"}},
        {1, 5, 1, 5, {"volume -1780 ok", "play once"}},
        // Above full volume the device refuses and the new buffer plays at full volume.
        {1, 6, 91, 6, {"volume 1 refused", "play once"}},
        {1, 7, 2000000000, 7, {"volume 1 refused", "play once"}},
        {1, 8, -500, 8, {"volume -10001 refused", "play once"}},
        {1, 0, 45, 0, {"volume -900 ok", "play once"}},
        {1, 10, 50, 0, {}},
        {1, -1, 50, 0, {}},
        {0, 2, 50, 0, {}},
        {2500, 2, 50, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundPlayChannel(c.sound, c.channel, c.volume), c.result) << c.channel;
        EXPECT_EQ(TakeDeviceCalls(), c.calls) << c.channel;
    }
    // The volume is set before the buffer starts. The channels stay marked
    // free but play, and the sound keeps the last one.
    EXPECT_EQ(Owners(), std::vector<int>(kChannels, 0));
    for (int c : {0, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(ChannelIsPlaying(c)) << c;
    EXPECT_EQ(SoundTableChannel(1), 0);
}

TEST_F(SoundOutputTest, PlayChannelLeavesTheChannelFreeForSoundPlay) {
    StartWithSounds({kSecond, kSecond});
    RunUntilFrame(1);
    EXPECT_EQ(SoundPlayChannel(1, 1, 90), 1);
    EXPECT_EQ(SoundTableChannel(1), 1);
    RunUntilFrame(2);
    EXPECT_EQ(ChannelOwner(1), 0);
    // SoundPlay hands channel 1 to another sound; the first sound's link
    // still points there, so stopping it stops the other.
    EXPECT_EQ(SoundPlay(2), 1);
    EXPECT_EQ(SoundStop(1), 1);
    EXPECT_FALSE(ChannelIsPlaying(1));
    EXPECT_EQ(ChannelOwner(1), 0);
}

TEST_F(SoundOutputTest, AChannelPlaysItsOwnCopyAfterTheSoundIsUnloaded) {
    StartWithSounds({kShort});
    RunUntilFrame(1);
    EXPECT_EQ(SoundPlay(1), 1);
    EXPECT_EQ(SoundUnLoadMe(1), 0);
    RunUntilFrame(3);
    EXPECT_TRUE(ChannelIsPlaying(1));
    RunUntilFrame(4);
    EXPECT_EQ(ChannelOwner(1), 0);
    // Without samples nothing starts; the link is cleared by the next frame.
    EXPECT_EQ(SoundPlay(1), 1);
    EXPECT_FALSE(ChannelIsPlaying(1));
    RunUntilFrame(5);
    EXPECT_EQ(ChannelOwner(1), 0);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

TEST_F(SoundOutputTest, StreamPlaysOneSoundAtATime) {
    StartWithSounds({400, 1000});
    RunUntilFrame(1);
    TakeDeviceCalls();
    // Records are taken as 44100 Hz stereo: 4 bytes a frame.
    EXPECT_EQ(Mp3Loop(1), 1);
    EXPECT_EQ(Mp3Play(2), 1);
    EXPECT_EQ(Mp3Stop(), 0);
    EXPECT_EQ(Mp3Stop(), 0);
    EXPECT_EQ(TakeDeviceCalls(), (std::vector<std::string>{"stream write 200 loop", "stream reset",
                                                           "stream write 500 once", "stream reset"}));
    // Unloading the sound the stream plays stops the stream first.
    EXPECT_EQ(Mp3Play(2), 1);
    EXPECT_EQ(SoundUnLoadMe(2), 0);
    EXPECT_EQ(TakeDeviceCalls(), (std::vector<std::string>{"stream write 500 once", "stream reset"}));
    EXPECT_EQ(Mp3Play(2), 0);
    EXPECT_EQ(Mp3Loop(0), 0);
    EXPECT_EQ(Mp3Play(3), 0);
    EXPECT_EQ(
        TakeDiagnostics(),
        "Mp3Play - sound has no samples\nMp3Loop - sound does not exist\nMp3Play - sound does not exist\n");
    EXPECT_EQ(TakeDeviceCalls(), std::vector<std::string>{});
}

TEST_F(SoundOutputTest, CommandOneThousandPlaysTheTestSoundOnChannelZero) {
    StartWithSounds({});
    RunUntilFrame(1);
    PlatformEvent command;
    command.type = EventType::Command;
    command.code = 1000;
    // Without the file nothing plays and nothing is said.
    HostPostEvent(command);
    RunUntilFrame(2);
    EXPECT_FALSE(ChannelIsPlaying(0));
    CopySample("Sounds/01.mp3", "Sounds/01.mp3");
    HostPostEvent(command);
    RunUntilFrame(3);
    EXPECT_TRUE(ChannelIsPlaying(0));
    EXPECT_EQ(ChannelOwner(0), 0);
    // The jingle lasts about 0.8 s; thirty frames later it is over.
    RunUntilFrame(33);
    EXPECT_FALSE(ChannelIsPlaying(0));
    command.code = 1001;
    HostPostEvent(command);
    RunUntilFrame(34);
    EXPECT_FALSE(ChannelIsPlaying(0));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(SoundOutputTest, TheTableStartsEmptyInEveryProgram) {
    StartWithSounds({kShort});
    EXPECT_EQ(SoundLoop(1), 1);
    EXPECT_EQ(Mp3Loop(1), 1);
    Finish();
    // The next program starts with an empty table, whatever the last one left.
    StartSound();
    EXPECT_EQ(SoundTableCounter(), 1);
    EXPECT_EQ(SoundPlay(1), 0);
    EXPECT_FALSE(ChannelIsPlaying(1));
}

} // namespace
