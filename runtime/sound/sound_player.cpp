#include "sound_player.h"

#include "core/paths.h"
#include "corvella.h"
#include "mp3_loader.h"
#include "platform/audio_engine.h"
#include "platform/platform.h"
#include "sound_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvella {
namespace {

struct SoundPlayer {
    bool started = false;
    int channelSound[kChannels] = {};  // owning sound index, 0 = free
    int channelBuffer[kChannels] = {}; // the device's buffer, 0 = none
};

SoundPlayer g_player;
// The sound test command's samples, kept while the program runs; a new
// command replaces them (the channel plays its own copy).
SoundRecord* g_testRecord = nullptr;

bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }

// A device that fails while starting a sound ends the program at once.
[[noreturn]] void DeviceFailed() {
    std::fflush(nullptr);
    std::_Exit(-1);
}

void DropBuffer(int channel) {
    int& buffer = g_player.channelBuffer[channel];
    if (!buffer) return;
    Audio()->buffer_stop(buffer);
    Audio()->buffer_release(buffer);
    buffer = 0;
}

// The volume scale in hundredths of a decibel: 0 is the device's silence,
// any other v is 20 v - 1800, so 90 is full volume.
int VolumeToHundredths(int volume) {
    if (volume == 0) return -10000;
    int64_t h = 20 * static_cast<int64_t>(volume) - 1800;
    // Out of the device's range either way; it refuses these.
    if (h > 0) return 1;
    if (h < -10000) return -10001;
    return static_cast<int>(h);
}

// A new buffer for the channel with its own copy of the samples; the
// volume, when given, is set before it starts.
bool StartChannel(int channel, const SoundRecord* record, bool loop, const int* volume) {
    if (!ValidChannel(channel)) return false;
    DropBuffer(channel);
    if (!record || !g_player.started) return false;
    int count = SoundRecordBytes(record) / 2;
    if (count == 0) return false;
    int buffer = Audio()->buffer_create(SoundRecordSamples(record), count);
    if (!buffer) DeviceFailed();
    g_player.channelBuffer[channel] = buffer;
    if (volume) ChannelSetVolume(channel, *volume);
    if (!Audio()->buffer_play(buffer, loop)) DeviceFailed();
    return true;
}

// SoundPlay and SoundLoop differ only in the loop flag.
int PlaySound(int index, bool loop) {
    if (index < 1 || index >= SoundTableCounter()) return 0;
    int owned = SoundTableChannel(index);
    if (owned) {
        ChannelPlay(owned, SoundTableRecord(index), loop);
        return owned;
    }
    int channel = 0;
    for (int c = 1; c < kChannels && !channel; ++c)
        if (g_player.channelSound[c] == 0) channel = c;
    if (!channel) {
        // Every channel is taken: channel 1 changes hands.
        channel = 1;
        SoundTableSetChannel(g_player.channelSound[1], 0);
    }
    SoundTableSetChannel(index, channel);
    g_player.channelSound[channel] = index;
    ChannelPlay(channel, SoundTableRecord(index), loop);
    return channel;
}

} // namespace

bool SoundPlayerInit() {
    SoundTableInit();
    for (int c = 0; c < kChannels; ++c) {
        g_player.channelSound[c] = 0;
        g_player.channelBuffer[c] = 0;
    }
    g_player.started = true;
    return Audio()->open();
}

void SoundPlayerShutdown() {
    if (!g_player.started) return;
    for (int c = 0; c < kChannels; ++c)
        if (g_player.channelBuffer[c]) {
            Audio()->buffer_release(g_player.channelBuffer[c]);
            g_player.channelBuffer[c] = 0;
        }
    Audio()->close();
    g_player.started = false;
}

bool ChannelPlay(int channel, const SoundRecord* record, bool loop) {
    return StartChannel(channel, record, loop, nullptr);
}

bool ChannelPlayAtVolume(int channel, const SoundRecord* record, bool loop, int volume) {
    return StartChannel(channel, record, loop, &volume);
}

void ChannelStop(int channel) {
    if (ValidChannel(channel) && g_player.channelBuffer[channel])
        Audio()->buffer_stop(g_player.channelBuffer[channel]);
}

bool ChannelIsPlaying(int channel) {
    if (!ValidChannel(channel) || !g_player.channelBuffer[channel]) return false;
    return Audio()->buffer_playing(g_player.channelBuffer[channel]);
}

void ChannelSetVolume(int channel, int volume) {
    if (!ValidChannel(channel) || !g_player.channelBuffer[channel]) return;
    // A refused volume leaves the buffer as it was: a new one plays at full volume.
    Audio()->buffer_set_volume(g_player.channelBuffer[channel], VolumeToHundredths(volume));
}

int ChannelOwner(int channel) { return ValidChannel(channel) ? g_player.channelSound[channel] : 0; }

void SoundService() {
    for (int c = 0; c < kChannels; ++c) {
        int sound = g_player.channelSound[c];
        if (sound && !ChannelIsPlaying(c)) {
            SoundTableSetChannel(sound, 0);
            g_player.channelSound[c] = 0;
        }
    }
}

void SoundTestCommand() {
    std::string path = std::string(ModuleFolder()) + "Sounds/01.mp3";
    SoundRecord* record = Mp3DecodeFile(path.c_str());
    ChannelPlay(0, record, false);
    if (record) {
        SoundRecordFree(g_testRecord);
        g_testRecord = record;
    }
}

void SoundReset() {
    Mp3Stop();
    SoundPlayerShutdown();
    SoundTableInit();
    SoundRecordFree(g_testRecord);
    g_testRecord = nullptr;
    g_player = SoundPlayer{};
}

} // namespace corvella

using namespace corvella;

int SoundPlay(int index) { return PlaySound(index, false); }

int SoundLoop(int index) { return PlaySound(index, true); }

int SoundStop(int index) {
    if (index < 1 || index >= SoundTableCounter()) return 0;
    int channel = SoundTableChannel(index);
    if (channel) {
        ChannelStop(channel);
        SoundTableSetChannel(index, 0);
        g_player.channelSound[channel] = 0;
    }
    return 1;
}

int SoundPlayChannel(int index, int channel, int volume) {
    if (index < 1 || index >= kSoundTableSize || !ValidChannel(channel)) return 0;
    // The channel is left marked free: the sound keeps its link to it, but
    // SoundService never unlinks it and SoundPlay may hand the channel on.
    SoundTableSetChannel(index, channel);
    g_player.channelSound[channel] = 0;
    ChannelPlayAtVolume(channel, SoundTableRecord(index), false, volume);
    return channel;
}
