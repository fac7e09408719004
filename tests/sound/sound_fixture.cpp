/*
 * Lets sound tests watch what reaches the player and the audio device. StartSound copies the live
 * platform and audio tables, swaps a few entries for recorders and selects the copies. The audio
 * recorders log each call and forward it to the real device, while the message box one only logs.
 * The Take methods empty those logs, and TearDown puts the default tables back. The remaining
 * helpers build .snd and WAV bytes in memory and write or read test files.
 */
#include "sound_fixture.h"

#include "platform/audio_engine.h"
#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

corvella::WindowBackend g_recording;
corvella::AudioOutput g_recordingAudio;
const corvella::AudioOutput* g_real = nullptr;
std::vector<std::string> g_boxes;
std::vector<std::string> g_calls;

void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + ": " + text);
}

// Forwards before logging, because the log line carries the device's answer.
bool RecordVolume(int buffer, int hundredths) {
    bool ok = g_real->buffer_set_volume(buffer, hundredths);
    g_calls.push_back("volume " + std::to_string(hundredths) + (ok ? " ok" : " refused"));
    return ok;
}

bool RecordPlay(int buffer, bool loop) {
    g_calls.push_back(loop ? "play loop" : "play once");
    return g_real->buffer_play(buffer, loop);
}

bool RecordStreamWrite(const int16_t* frames, int count, bool loop) {
    g_calls.push_back("stream write " + std::to_string(count) + (loop ? " loop" : " once"));
    return g_real->stream_write(frames, count, loop);
}

void RecordStreamReset() {
    g_calls.push_back("stream reset");
    g_real->stream_reset();
}

} // namespace

void SoundTest::SetUp() {
    RuntimeTest::SetUp();
    // The logs are globals shared by all tests, so leftovers would show up in the next test.
    g_boxes.clear();
    g_calls.clear();
}

void SoundTest::TearDown() {
    RuntimeTest::TearDown();
    // The next test starts from the default backend, not this recording one.
    corvella::PlatformSelect(nullptr);
    corvella::AudioSelect(nullptr);
    g_real = nullptr;
}

void SoundTest::StartSound() {
    Start();
    g_recording = *corvella::Platform();
    g_recording.message_box = RecordBox;
    corvella::PlatformSelect(&g_recording);
    // Must be taken before the recording table is selected: a recorder forwarding to its own table
    // would call itself without end.
    g_real = corvella::Audio();
    g_recordingAudio = *g_real;
    g_recordingAudio.buffer_set_volume = RecordVolume;
    g_recordingAudio.buffer_play = RecordPlay;
    g_recordingAudio.stream_write = RecordStreamWrite;
    g_recordingAudio.stream_reset = RecordStreamReset;
    corvella::AudioSelect(&g_recordingAudio);
}

std::vector<std::string> SoundTest::TakeBoxes() {
    std::vector<std::string> out;
    out.swap(g_boxes);
    return out;
}

std::vector<std::string> SoundTest::TakeDeviceCalls() {
    std::vector<std::string> out;
    out.swap(g_calls);
    return out;
}

std::string SoundTest::Snd(int32_t marker, int32_t size, const std::string& data) {
    std::string out;
    for (int32_t v : {marker, size})
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    return out + data;
}

namespace {
// Low byte first: Le(22050, 4) gives 22 56 00 00 in hex.
std::string Le(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}
} // namespace

std::string SoundTest::Chunk(const std::string& id, const std::string& payload) {
    // The size field leaves out the pad byte: a payload of 3 bytes stores 3 but makes a chunk of
    // 12.
    std::string out = id + Le(static_cast<uint32_t>(payload.size()), 4) + payload;
    if (payload.size() & 1) out.push_back('\0');
    return out;
}

std::string SoundTest::Wav(int formatTag, int channels, int bits, const std::string& data) {
    uint32_t rate = 22050, align = static_cast<uint32_t>(channels * bits / 8);
    std::string fmt = Le(static_cast<uint32_t>(formatTag), 2) + Le(static_cast<uint32_t>(channels), 2) +
                      Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(static_cast<uint32_t>(bits), 2);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", fmt) + Chunk("data", data));
}

// Each data byte stands for two samples, so an odd count is rounded down: 5 samples become 2
// bytes.
void SoundTest::WriteSilentSnd(const std::string& name, int samples) {
    // Data byte 0 decodes to 0 from the reset state and stays there.
    WriteFile("Assets/" + name, Snd(1, samples / 2, std::string(static_cast<size_t>(samples / 2), '\0')));
}

void SoundTest::CopySample(const std::string& from, const std::string& to) {
    WriteFile(to, ReadBytes(std::string(CORVELLA_SOUNDS) + "/" + from));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
