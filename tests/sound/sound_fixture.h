// The base of the sound tests: a started headless runtime (sound on the
// silent device, on the virtual clock), message boxes and the calls that
// reach the audio device recorded, and helpers to write sound files.
#pragma once

#include "runtime_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

class SoundTest : public RuntimeTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the runtime and puts the recording backend in place.
    void StartSound();

    // Message boxes shown since the last call, as "caption: text".
    std::vector<std::string> TakeBoxes();
    // Device calls since the last call: "volume -1780 ok", "play once",
    // "stream write 100 loop", "stream reset".
    std::vector<std::string> TakeDeviceCalls();

    // The bytes of an .snd file.
    static std::string Snd(int32_t marker, int32_t size, const std::string& data);
    // A RIFF chunk: id, little-endian size, payload and a pad byte when odd.
    static std::string Chunk(const std::string& id, const std::string& payload);
    // A WAV file with a 16-byte format chunk and the given sample bytes.
    static std::string Wav(int formatTag, int channels, int bits, const std::string& data);
    // An .snd file under Assets/ that decodes to `samples` samples of silence.
    void WriteSilentSnd(const std::string& name, int samples);
    // Copies a generated sample sound (a path under the sounds folder).
    void CopySample(const std::string& from, const std::string& to);
};

// Reads a whole file.
std::string ReadBytes(const std::string& path);
