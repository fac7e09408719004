// The runtime's own audio device, shared by the backends: channel buffers
// (each with its own copy of 22050 Hz mono samples) and one stream (44100 Hz
// stereo, played in place), mixed by MixVoices.
//
// With a real device the backend's audio thread calls AudioEngineRender;
// the frame thread only queues commands (a single-producer, single-consumer
// ring, no lock) and reads back each buffer's playing state from atomics.
// Without a device the engine runs silent: every call first consumes the
// samples due since the last one by the backend's clock, so play state and
// endings follow the clock exactly as a real device would.
#pragma once

#include <cstdint>

namespace corvella {

// Starts the engine without a device, in step with the given clock.
void AudioEngineStartSilent(uint32_t (*clock)());
// Starts the engine for a device whose thread calls AudioEngineRender.
// lock and unlock keep that thread out for a moment (they must not be held
// long); alive says whether the device still works.
void AudioEngineStartDevice(void (*lock)(), void (*unlock)(), bool (*alive)());
// Ends the engine; the device's thread must have stopped. Frees every buffer.
void AudioEngineStop();

// While paused the device plays silence and every voice keeps its place, so
// sound goes on where it stopped. (The silent device follows its clock, which
// the host stops for a pause itself.)
void AudioEngineSetPaused(bool paused);

// The device's thread: writes `frames` stereo frames at 44100 Hz.
void AudioEngineRender(int16_t* out, int frames);

// Opens the window backend's audio device (platform.h) with the engine
// behind it; without one, or when it will not open, starts the silent
// device on the backend's clock and returns false. A device that will not
// open is said once through PlatformReport.
bool AudioOpen();
// Closes the device (its thread ends first) and stops the engine.
void AudioClose();

// The engine's operations.
int AudioBufferCreate(const int16_t* samples, int count);
bool AudioBufferPlay(int buffer, bool loop);
void AudioBufferStop(int buffer);
bool AudioBufferPlaying(int buffer);
bool AudioBufferSetVolume(int buffer, int hundredthsDb);
void AudioBufferRelease(int buffer);
bool AudioStreamOpen();
bool AudioStreamWrite(const int16_t* frames, int count, bool loop);
void AudioStreamReset();
void AudioStreamClose();

// What the sound family calls, as one table so that a test can watch the
// calls: the engine above, on the window backend's device.
struct AudioOutput {
    bool (*open)();
    void (*close)();
    int (*buffer_create)(const int16_t* samples, int count); // a copy; 0 on failure
    bool (*buffer_play)(int buffer, bool loop);              // from the start
    void (*buffer_stop)(int buffer);
    bool (*buffer_playing)(int buffer);
    bool (*buffer_set_volume)(int buffer, int hundredthsDb); // -10000..0, else refused
    void (*buffer_release)(int buffer);
    bool (*stream_open)();
    bool (*stream_write)(const int16_t* frames, int count, bool loop); // plays until reset
    void (*stream_reset)(); // stops at once; the frames are no longer read
    void (*stream_close)();
};

// The engine's table, or the one a test put in place (null: the engine's).
const AudioOutput* Audio();
void AudioSelect(const AudioOutput* output);

} // namespace corvella
