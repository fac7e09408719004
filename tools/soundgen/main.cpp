// soundgen <folder>: writes the sample sounds.
//   <folder>/Assets/Sounds/tone.snd, click.snd, jingle.snd   .snd, 22050 Hz mono
//   <folder>/Assets/Sounds/tone.wav                          WAV, 22050 Hz mono 16-bit
//   <folder>/Assets/Sounds/music.mp3                         MP3, 44100 Hz stereo, a four-second loop
//   <folder>/Assets/Sounds/jingle.mp3, <folder>/Sounds/01.mp3 MP3, 22050 Hz mono
// Everything is computed from fixed formulas and seeds, so the bytes are the
// same on every build.
#include "sound/adpcm_codec.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<int16_t>;

// Limits are tested before rounding, so a loud mix saturates at -32768 or 32767 instead of
// wrapping round to the opposite sign.
int16_t Clamp(double v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : std::lround(v));
}

// A sine with short fades at both ends, so it starts and stops without a click.
Samples Tone(double hz, double seconds, double amplitude, int rate) {
    int n = static_cast<int>(seconds * rate);
    // The fade lasts 10 ms, which is 220 samples at 22050 Hz. The envelope is exactly 0 on the
    // first and last samples.
    int fade = rate / 100;
    Samples out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double env = 1.0;
        if (i < fade) env = static_cast<double>(i) / fade;
        // In a tone shorter than two fades the ranges overlap, and this assignment then replaces
        // the fade-in value.
        if (n - 1 - i < fade) env = static_cast<double>(n - 1 - i) / fade;
        out[static_cast<size_t>(i)] = Clamp(amplitude * env * std::sin(2 * kPi * hz * i / rate));
    }
    return out;
}

// A 20 ms burst of noise that dies away quickly: a UI click.
Samples Click(int rate) {
    int n = rate / 50;
    Samples out(static_cast<size_t>(n));
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so this fixed-seed sequence is the same on every
        // platform.
        seed = seed * 1103515245u + 12345u;
        // Fifteen bits of the state give 0 to 32767, which maps to -1.0 up to just under 1.0.
        double noise = static_cast<double>((seed >> 16) & 0x7FFF) / 16384.0 - 1.0;
        // The factor falls from 1 to about 0.0003 over the click, so the end needs no separate
        // fade.
        out[static_cast<size_t>(i)] = Clamp(20000 * noise * std::exp(-8.0 * i / n));
    }
    return out;
}

// A plucked note: a few harmonics with a falling envelope.
void AddNote(std::vector<double>& mix, int channels, int channel, int rate, double start, double seconds,
             double hz, double amplitude) {
    int first = static_cast<int>(start * rate), n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i) {
        size_t at = (static_cast<size_t>(first + i)) * channels + channel;
        // A note may run past the end of the mix and is cut there. In Music the last arpeggio step
        // starts at 3.875 s and would last until 4.075 s, beyond the 4 s buffer.
        if (at >= mix.size()) break;
        double t = static_cast<double>(i) / rate;
        // A 5 ms linear attack keeps the note from starting with a click. The decay is scaled by
        // the note's length, so long and short notes alike end near e^-5, about 0.7% of full
        // level.
        double env = std::exp(-5.0 * t / seconds) * (i < rate / 200 ? i / (rate / 200.0) : 1.0);
        double v =
            std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t) + 0.1 * std::sin(6 * kPi * hz * t);
        mix[at] += amplitude * env * v;
    }
}

// Four rising notes, C E G C: a short "well done" jingle.
Samples Jingle(int rate) {
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    // The last note starts at 0.36 s and lasts 0.38 s, so it ends at 0.74 s, just inside the
    // buffer.
    std::vector<double> mix(static_cast<size_t>(rate * 0.75), 0.0);
    for (int i = 0; i < 4; ++i)
        AddNote(mix, 1, 0, rate, 0.12 * i, i == 3 ? 0.38 : 0.2, notes[i], 9000);
    Samples out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = Clamp(mix[i]);
    return out;
}

// Four seconds at 44100 Hz stereo: a bass line and arpeggios over C, A minor,
// F and G, one chord a second, the arpeggio a little to the right.
Samples Music() {
    const int rate = 44100;
    const double bass[] = {65.41, 55.0, 87.31, 98.0};
    const double chords[4][3] = {
        {261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
    // Interleaved left and right: 44100 * 4 * 2 = 352800 values.
    std::vector<double> mix(static_cast<size_t>(rate) * 4 * 2, 0.0);
    for (int bar = 0; bar < 4; ++bar) {
        for (int ch = 0; ch < 2; ++ch)
            AddNote(mix, 2, ch, rate, bar, 0.95, bass[bar], 7000);
        for (int step = 0; step < 8; ++step) {
            // The steps cycle through the chord as 0 1 2 0 1 2 0 1, with the last two an octave
            // up. In the first bar they end on 523.26 and 659.26 Hz.
            double hz = chords[bar][step % 3] * (step >= 6 ? 2 : 1);
            AddNote(mix, 2, 0, rate, bar + step * 0.125, 0.2, hz, 2500);
            AddNote(mix, 2, 1, rate, bar + step * 0.125, 0.2, hz, 4000);
        }
    }
    Samples out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = Clamp(mix[i]);
    return out;
}

// Creates the parent folders and replaces any existing file. An empty vector still counts as
// success, so callers must check for failed encodes themselves.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and its result counts because buffered data may only
    // reach the disk then.
    return std::fclose(f) == 0 && ok;
}

// Lowest byte first, whatever the host's byte order: 0x11223344 becomes 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The .snd file, made by the runtime's own encoder.
std::vector<uint8_t> Snd(const Samples& s) {
    // Each output byte holds two samples, so an odd last sample is dropped: the jingle's 16537
    // samples give 8268 bytes.
    size_t n = s.size() / 2;
    std::vector<uint8_t> out;
    Put32(out, static_cast<uint32_t>(corvella::kSndFormatMarker));
    Put32(out, static_cast<uint32_t>(n));
    // The space must exist before encoding, since the encoder writes through a raw pointer into
    // out.
    out.resize(corvella::kSndHeaderBytes + n);
    corvella::AdpcmEncode(s.data(), n, out.data() + corvella::kSndHeaderBytes);
    return out;
}

std::vector<uint8_t> Wav(const Samples& s, int rate, int channels) {
    std::vector<uint8_t> out;
    uint32_t data = static_cast<uint32_t>(s.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk header make 36. For the 8820-sample tone, data is 17640 and this field 17676.
    Put32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    // Format 1 is uncompressed PCM.
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 and 2 for 22050 Hz mono.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, data);
    for (int16_t v : s)
        Put16(out, static_cast<uint16_t>(v));
    return out;
}

// Constant bit rate, no tag frame: every frame is sound.
std::vector<uint8_t> Mp3(const Samples& s, int rate, int channels) {
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, rate);
    // Set explicitly so that LAME does not pick a different output rate and resample.
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, channels);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf, channels == 1 ? 48 : 128);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 0);
    std::vector<uint8_t> out;
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    // Samples per channel, which is the count both encode calls expect.
    int frames = static_cast<int>(s.size()) / channels;
    // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 is extra room for the
    // flush.
    std::vector<uint8_t> buffer(static_cast<size_t>(frames) * 5 / 4 + 7200 + 7200);
    int n = channels == 1 ? lame_encode_buffer(gf, s.data(), s.data(), frames, buffer.data(),
                                               static_cast<int>(buffer.size()))
                          : lame_encode_buffer_interleaved(gf, const_cast<short*>(s.data()), frames,
                                                           buffer.data(), static_cast<int>(buffer.size()));
    if (n >= 0) {
        out.assign(buffer.begin(), buffer.begin() + n);
        // Flushing emits the frames LAME still holds. It reuses buffer, so the first n bytes must
        // already be copied to out.
        int tail = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
        if (tail > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    }
    lame_close(gf);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::filesystem::path sounds = root / "Assets" / "Sounds";
    const int rate = 22050;
    Samples jingle = Jingle(rate);
    std::vector<uint8_t> jingleMp3 = Mp3(jingle, rate, 1), musicMp3 = Mp3(Music(), 44100, 2);
    // Checked here because WriteFile would report success for an empty file.
    bool ok = !jingleMp3.empty() && !musicMp3.empty();
    // WriteFile stands left of && so that each file is still attempted after an earlier failure.
    ok = WriteFile(sounds / "tone.snd", Snd(Tone(440, 0.4, 12000, rate))) && ok;
    ok = WriteFile(sounds / "click.snd", Snd(Click(rate))) && ok;
    ok = WriteFile(sounds / "jingle.snd", Snd(jingle)) && ok;
    ok = WriteFile(sounds / "tone.wav", Wav(Tone(440, 0.4, 12000, rate), rate, 1)) && ok;
    ok = WriteFile(sounds / "jingle.mp3", jingleMp3) && ok;
    ok = WriteFile(sounds / "music.mp3", musicMp3) && ok;
    ok = WriteFile(root / "Sounds" / "01.mp3", jingleMp3) && ok;
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write the sounds into %s\n", root.c_str());
        return 1;
    }
    return 0;
}
