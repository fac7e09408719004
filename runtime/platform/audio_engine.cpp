#include "audio_engine.h"

#include "audio_mixer.h"
#include "platform.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace corvella {
namespace {

// Buffers 1..kBuffers. The sound player keeps at most one per channel; the
// rest are buffers released but not yet let go by the device's thread.
constexpr int kBuffers = 32;
constexpr int kStreamVoice = 0;
constexpr uint32_t kRingSize = 256; // a power of two

enum class Mode { Off, Silent, Device };

enum class Op : uint8_t { Play, Stop, Volume, Release, StreamPlay, StreamStop };

struct Command {
    Op op;
    bool loop;
    int buffer;
    const int16_t* samples;
    uint32_t frames;
    int32_t gain;
    uint32_t seq;
};

enum class SlotState { Free, Live, Retiring };

// The frame thread's side of a buffer.
struct Slot {
    SlotState state = SlotState::Free;
    int16_t* samples = nullptr; // the buffer's own copy
    uint32_t count = 0;
    int32_t gain = kUnityGain;
    uint32_t lastSeq = 0;       // the last command sent for it
    bool expectPlaying = false; // what that command makes of it
    uint32_t releaseSeq = 0;
};

Mode g_mode = Mode::Off;
uint32_t (*g_clock)() = nullptr;
void (*g_lock)() = nullptr;
void (*g_unlock)() = nullptr;
bool (*g_alive)() = nullptr;

Slot g_slots[kBuffers + 1];
bool g_streamOpen = false;
uint32_t g_issued = 0;

// Shared with the device's thread.
Command g_ring[kRingSize];
std::atomic<uint32_t> g_head{0}; // written by the frame thread
std::atomic<uint32_t> g_tail{0}; // written by whoever drains
std::atomic<uint32_t> g_applied{0};
std::atomic<bool> g_playing[kBuffers + 1];
std::atomic<bool> g_paused{false};

// The draining side only (the device's thread, or the frame thread while
// the device is locked out or absent).
MixVoice g_voices[kBuffers + 1];
bool g_voicePlaying[kBuffers + 1];

// The silent device's clock: output frames are due at 44100 per second,
// the remainder carried in thousandths of a frame.
uint32_t g_lastMs = 0;
uint64_t g_remainder = 0;

bool SeqReached(uint32_t applied, uint32_t seq) { return static_cast<int32_t>(applied - seq) >= 0; }

void Apply(const Command& c) {
    switch (c.op) {
    case Op::Play: {
        MixVoice& v = g_voices[c.buffer];
        v = MixVoice{};
        v.samples = c.samples;
        v.frames = c.frames;
        v.gain = c.gain;
        v.loop = c.loop;
        v.active = c.frames > 0;
        g_voicePlaying[c.buffer] = v.active;
        g_playing[c.buffer].store(v.active, std::memory_order_release);
        break;
    }
    case Op::Stop:
        g_voices[c.buffer].active = false;
        g_voicePlaying[c.buffer] = false;
        g_playing[c.buffer].store(false, std::memory_order_release);
        break;
    case Op::Volume: g_voices[c.buffer].gain = c.gain; break;
    case Op::Release:
        g_voices[c.buffer] = MixVoice{};
        g_voicePlaying[c.buffer] = false;
        g_playing[c.buffer].store(false, std::memory_order_release);
        break;
    case Op::StreamPlay: {
        MixVoice& v = g_voices[kStreamVoice];
        v = MixVoice{};
        v.samples = c.samples;
        v.frames = c.frames;
        v.stereo = true;
        v.loop = c.loop;
        v.active = c.frames > 0;
        break;
    }
    case Op::StreamStop: g_voices[kStreamVoice] = MixVoice{}; break;
    }
}

void Drain() {
    uint32_t tail = g_tail.load(std::memory_order_relaxed);
    uint32_t head = g_head.load(std::memory_order_acquire);
    while (tail != head) {
        const Command& c = g_ring[tail % kRingSize];
        Apply(c);
        g_applied.store(c.seq, std::memory_order_release);
        ++tail;
    }
    g_tail.store(tail, std::memory_order_release);
}

// Voices that came to their end are no longer playing.
void PublishEndings() {
    for (int i = 1; i <= kBuffers; ++i)
        if (g_voicePlaying[i] && !g_voices[i].active) {
            g_voicePlaying[i] = false;
            g_playing[i].store(false, std::memory_order_release);
        }
}

// Everything queued takes effect now. With a device its thread is kept out
// for the moment this takes.
void Sync() {
    if (g_mode == Mode::Device) {
        g_lock();
        Drain();
        g_unlock();
    } else {
        Drain();
    }
}

// The silent device consumes the samples due since the last call.
void CatchUp() {
    if (g_mode != Mode::Silent) return;
    uint32_t now = g_clock();
    uint64_t due = static_cast<uint64_t>(now - g_lastMs) * kMixRate + g_remainder;
    g_lastMs = now;
    g_remainder = due % 1000;
    if (due >= 1000) {
        AdvanceVoices(g_voices, kBuffers + 1, due / 1000);
        PublishEndings();
    }
}

uint32_t Send(Command c) {
    if (g_head.load(std::memory_order_relaxed) - g_tail.load(std::memory_order_acquire) >= kRingSize) Sync();
    c.seq = ++g_issued;
    uint32_t head = g_head.load(std::memory_order_relaxed);
    g_ring[head % kRingSize] = c;
    g_head.store(head + 1, std::memory_order_release);
    if (g_mode == Mode::Silent) Drain();
    return c.seq;
}

// Buffers whose release the device has taken are freed.
void Reclaim() {
    uint32_t applied = g_applied.load(std::memory_order_acquire);
    for (int i = 1; i <= kBuffers; ++i) {
        Slot& s = g_slots[i];
        if (s.state == SlotState::Retiring && SeqReached(applied, s.releaseSeq)) {
            std::free(s.samples);
            s = Slot{};
        }
    }
}

Slot* LiveSlot(int buffer) {
    if (g_mode == Mode::Off || buffer < 1 || buffer > kBuffers) return nullptr;
    Slot& s = g_slots[buffer];
    return s.state == SlotState::Live ? &s : nullptr;
}

int FreeSlot() {
    for (int i = 1; i <= kBuffers; ++i)
        if (g_slots[i].state == SlotState::Free) return i;
    return 0;
}

void Start(Mode mode) {
    AudioEngineStop();
    g_mode = mode;
}

} // namespace

void AudioEngineStartSilent(uint32_t (*clock)()) {
    Start(Mode::Silent);
    g_clock = clock;
    g_lastMs = clock();
    g_remainder = 0;
}

void AudioEngineStartDevice(void (*lock)(), void (*unlock)(), bool (*alive)()) {
    Start(Mode::Device);
    g_lock = lock;
    g_unlock = unlock;
    g_alive = alive;
}

void AudioEngineStop() {
    // No other thread runs now: what is queued is applied and every buffer
    // is let go.
    Drain();
    for (Slot& s : g_slots) {
        std::free(s.samples);
        s = Slot{};
    }
    for (int i = 0; i <= kBuffers; ++i) {
        g_voices[i] = MixVoice{};
        g_voicePlaying[i] = false;
        g_playing[i].store(false, std::memory_order_relaxed);
    }
    g_streamOpen = false;
    g_paused.store(false, std::memory_order_relaxed);
    g_mode = Mode::Off;
}

void AudioEngineSetPaused(bool paused) { g_paused.store(paused, std::memory_order_release); }

void AudioEngineRender(int16_t* out, int frames) {
    Drain();
    if (frames <= 0) return;
    if (g_paused.load(std::memory_order_acquire)) {
        std::memset(out, 0, static_cast<size_t>(frames) * 4);
        return;
    }
    MixVoices(g_voices, kBuffers + 1, out, static_cast<uint32_t>(frames));
    PublishEndings();
}

int AudioBufferCreate(const int16_t* samples, int count) {
    if (g_mode == Mode::Off || !samples || count <= 0) return 0;
    // A device that stopped working makes no more buffers.
    if (g_mode == Mode::Device && !g_alive()) return 0;
    Reclaim();
    int buffer = FreeSlot();
    if (!buffer) {
        // Every slot waits for the device to let it go: make it do so now.
        Sync();
        Reclaim();
        buffer = FreeSlot();
        if (!buffer) return 0;
    }
    auto* copy = static_cast<int16_t*>(std::malloc(static_cast<size_t>(count) * sizeof(int16_t)));
    if (!copy) return 0;
    std::memcpy(copy, samples, static_cast<size_t>(count) * sizeof(int16_t));
    Slot& s = g_slots[buffer];
    s = Slot{};
    s.state = SlotState::Live;
    s.samples = copy;
    s.count = static_cast<uint32_t>(count);
    s.lastSeq = g_issued;
    return buffer;
}

bool AudioBufferPlay(int buffer, bool loop) {
    Slot* s = LiveSlot(buffer);
    if (!s) return false;
    CatchUp();
    s->lastSeq = Send({Op::Play, loop, buffer, s->samples, s->count, s->gain, 0});
    s->expectPlaying = true;
    return true;
}

void AudioBufferStop(int buffer) {
    Slot* s = LiveSlot(buffer);
    if (!s) return;
    CatchUp();
    s->lastSeq = Send({Op::Stop, false, buffer, nullptr, 0, 0, 0});
    s->expectPlaying = false;
}

bool AudioBufferPlaying(int buffer) {
    Slot* s = LiveSlot(buffer);
    if (!s) return false;
    CatchUp();
    // Until the device has taken the last command, that command's effect is
    // the answer; afterwards the device's own state is.
    if (!SeqReached(g_applied.load(std::memory_order_acquire), s->lastSeq)) return s->expectPlaying;
    return g_playing[buffer].load(std::memory_order_acquire);
}

bool AudioBufferSetVolume(int buffer, int hundredthsDb) {
    Slot* s = LiveSlot(buffer);
    // The device's range: silence (-10000) to full volume (0).
    if (!s || hundredthsDb < -10000 || hundredthsDb > 0) return false;
    CatchUp();
    s->gain = GainFromHundredthsDb(hundredthsDb);
    s->lastSeq = Send({Op::Volume, false, buffer, nullptr, 0, s->gain, 0});
    return true;
}

void AudioBufferRelease(int buffer) {
    Slot* s = LiveSlot(buffer);
    if (!s) return;
    CatchUp();
    s->releaseSeq = Send({Op::Release, false, buffer, nullptr, 0, 0, 0});
    s->lastSeq = s->releaseSeq;
    s->state = SlotState::Retiring;
    Reclaim();
}

bool AudioStreamOpen() {
    if (g_mode == Mode::Off) return false;
    g_streamOpen = true;
    return true;
}

bool AudioStreamWrite(const int16_t* frames, int count, bool loop) {
    if (!g_streamOpen || !frames || count < 0) return false;
    CatchUp();
    Send({Op::StreamPlay, loop, 0, frames, static_cast<uint32_t>(count), kUnityGain, 0});
    return true;
}

void AudioStreamReset() {
    if (!g_streamOpen) return;
    CatchUp();
    Send({Op::StreamStop, false, 0, nullptr, 0, 0, 0});
    // The stream plays from the caller's memory: once this returns, the
    // device no longer reads it.
    Sync();
}

void AudioStreamClose() {
    AudioStreamReset();
    g_streamOpen = false;
}

namespace {

const AudioDevice* g_device = nullptr; // the device open now, if any
bool g_silentReported = false;

const AudioOutput kEngineOutput = {
    .open = AudioOpen,
    .close = AudioClose,
    .buffer_create = AudioBufferCreate,
    .buffer_play = AudioBufferPlay,
    .buffer_stop = AudioBufferStop,
    .buffer_playing = AudioBufferPlaying,
    .buffer_set_volume = AudioBufferSetVolume,
    .buffer_release = AudioBufferRelease,
    .stream_open = AudioStreamOpen,
    .stream_write = AudioStreamWrite,
    .stream_reset = AudioStreamReset,
    .stream_close = AudioStreamClose,
};
const AudioOutput* g_output = nullptr;

} // namespace

bool AudioOpen() {
    AudioClose();
    const WindowBackend* backend = Platform();
    const AudioDevice* device = backend->audio;
    if (device) {
        // The engine is ready before the device's thread can first call it.
        AudioEngineStartDevice(device->lock, device->unlock, device->alive);
        // Sound libraries tend to print their own complaints while a device
        // is probed, which --quiet could not silence; what went wrong is
        // told once through the diagnostic channel instead.
        const char* why = nullptr;
        System()->hold_stderr(true);
        bool opened = device->open(AudioEngineRender, &why);
        System()->hold_stderr(false);
        if (opened) {
            g_device = device;
            return true;
        }
        if (!g_silentReported)
            PlatformReport("no audio device could be opened (%s); sound is silent",
                           why && *why ? why : "unknown error");
        g_silentReported = true;
    }
    // The silent device keeps to the game's clock, so it stands still while
    // the developer pauses the game and keeps its pace.
    AudioEngineStartSilent(PlatformGameTicks);
    return false;
}

void AudioClose() {
    // Closing waits for the device's thread, so the engine is alone after it.
    if (g_device) g_device->close();
    g_device = nullptr;
    AudioEngineStop();
}

const AudioOutput* Audio() { return g_output ? g_output : &kEngineOutput; }
void AudioSelect(const AudioOutput* output) { g_output = output; }

} // namespace corvella
