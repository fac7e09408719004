// The stream player: one sound at a time through the device's stream,
// 44100 Hz stereo, played in place from the sound table's record
// (Mp3Play, Mp3Loop and Mp3Stop are in corvella.h).
#pragma once

#include "sound_record.h"

namespace corvella {

// Called before a record is freed: if the stream plays it, it stops.
void StreamPlayerRelease(const SoundRecord* record);

} // namespace corvella
