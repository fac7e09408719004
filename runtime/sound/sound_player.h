// The sound player: ten channels (0 to 9) on the audio device, each playing
// one sound from its own copy of the samples, 22050 Hz mono. SoundPlay and
// SoundLoop hand out channels 1 to 9; channel 0 is left to direct uses.
// The host starts it at window creation, frees finished channels at the
// start of every frame and shuts it down at the end.
#pragma once

#include "sound_record.h"

namespace corvella {

constexpr int kChannels = 10;

// Empties the sound table and the channels and opens the device; false when
// no device opened (sound then runs silent).
bool SoundPlayerInit();
void SoundPlayerShutdown();

// Starts the record on the channel from its beginning with a new buffer;
// false when there is nothing to play.
bool ChannelPlay(int channel, const SoundRecord* record, bool loop);
// ChannelPlay followed by ChannelSetVolume, except that the new buffer gets
// its volume before it starts, so no moment of it plays louder.
bool ChannelPlayAtVolume(int channel, const SoundRecord* record, bool loop, int volume);
void ChannelStop(int channel);
bool ChannelIsPlaying(int channel);
// Volume 0..90 in steps of 0.2 dB; 0 is silence, 90 full volume.
void ChannelSetVolume(int channel, int volume);
// The sound that owns the channel, 0 when it is free.
int ChannelOwner(int channel);

// Once per frame: channels whose sound has ended become free.
void SoundService();
// Command 1000: <program folder>Sounds/01.mp3 once on channel 0.
void SoundTestCommand();

// Program start for tests that run many programs in one process.
void SoundReset();

} // namespace corvella
