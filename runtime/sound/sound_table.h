// The sound table: up to 2500 sounds addressed by index (0 is never used),
// each a name, its samples and the channel it was last given. The loaders
// (SoundAdd, Mp3Add, SoundLoad, SoundUnLoadMe) are in corvella.h.
#pragma once

#include "sound_record.h"

namespace corvella {

constexpr int kSoundTableSize = 2500;
constexpr int kSoundNameSize = 100;

// Every entry emptied (samples freed) and the counter back at 1.
void SoundTableInit();
// The developer's reload: every loaded sound whose file's bytes changed
// since it was loaded is loaded again under the same index (a channel
// playing it goes on with its own copy); one that is gone or no longer loads
// keeps its old samples and says why. Returns how many were replaced.
int SoundTableReload();
// One more than the last index handed out.
int SoundTableCounter();
// The samples of an index; null for an index outside the table or an entry
// without samples.
const SoundRecord* SoundTableRecord(int index);
// The channel the sound was last given, 0 for none.
int SoundTableChannel(int index);
void SoundTableSetChannel(int index, int channel);

// What plays a record in place (the stream player) registers to hear that
// the record is about to be freed, the first time it plays one; kept across
// SoundTableInit. One listener; registering again replaces it.
using SoundReleaseListener = void (*)(const SoundRecord* record);
void SoundTableSetReleaseListener(SoundReleaseListener listener);

} // namespace corvella
