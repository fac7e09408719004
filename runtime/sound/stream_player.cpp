#include "stream_player.h"

#include "corvella.h"
#include "platform/audio_engine.h"
#include "platform/platform.h"
#include "sound_table.h"

namespace corvella {
namespace {

struct StreamPlayer {
    bool open = false;
    const SoundRecord* record = nullptr;
};

StreamPlayer g_stream;

int PlayStream(const char* call, int index, bool loop) {
    // A refused call changes nothing, the sound already playing included.
    if (index < 1 || index >= SoundTableCounter()) {
        DebugPrint("%s - sound does not exist\n", call);
        return 0;
    }
    const SoundRecord* record = SoundTableRecord(index);
    if (!record) {
        DebugPrint("%s - sound has no samples\n", call);
        return 0;
    }
    Mp3Stop();
    SoundTableSetReleaseListener(StreamPlayerRelease);
    g_stream.record = record;
    g_stream.open = true;
    // The output's results are not looked at: if it does not open, nothing is heard.
    Audio()->stream_open();
    Audio()->stream_write(SoundRecordSamples(record), SoundRecordBytes(record) / 4, loop);
    return 1;
}

} // namespace

void StreamPlayerRelease(const SoundRecord* record) {
    if (g_stream.open && g_stream.record == record) Mp3Stop();
}

} // namespace corvella

using namespace corvella;

int Mp3Play(int index) { return PlayStream("Mp3Play", index, false); }

int Mp3Loop(int index) { return PlayStream("Mp3Loop", index, true); }

int Mp3Stop() {
    if (g_stream.open) {
        Audio()->stream_reset();
        Audio()->stream_close();
        g_stream = StreamPlayer{};
    }
    return 0;
}
