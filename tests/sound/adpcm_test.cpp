// The .snd codec and files: decoding by the step table and the index
// adjustments, the encoder's strict thresholds, the clamps, and every
// message of the loader.
#include "corvella.h"
#include "sound/adpcm_codec.h"
#include "sound/adpcm_file.h"
#include "sound/sound_table.h"
#include "sound/wav_reader.h"
#include "sound_fixture.h"

#include <cmath>
#include <vector>

using namespace corvella;

namespace {

std::vector<int16_t> RecordSamples(const SoundRecord* r) {
    const int16_t* s = SoundRecordSamples(r);
    return std::vector<int16_t>(s, s + SoundRecordBytes(r) / 2);
}

TEST(AdpcmCodec, EachCodeFromTheResetState) {
    // Step 7 at index 0: the code's bits add 7, 3 and 1 to 7 >> 3 = 0.
    struct Case {
        int code, sample, index;
    } cases[] = {{0, 0, 0},  {1, 1, 0},  {2, 3, 0}, {3, 4, 0},  {4, 7, 2},   {5, 8, 4},
                 {6, 10, 6}, {7, 11, 8}, {8, 0, 0}, {9, -1, 0}, {12, -7, 2}, {15, -11, 8}};
    for (const Case& c : cases) {
        AdpcmState s;
        EXPECT_EQ(AdpcmDecodeCode(s, c.code), c.sample) << "code " << c.code;
        EXPECT_EQ(s.stepIndex, c.index) << "code " << c.code;
    }
}

TEST(AdpcmCodec, BytesDecodeLowNibbleFirstWithTheStateRunningOn) {
    // 0x77: code 7 gives 11 and index 8 (step 16); the next 7 adds
    // 2 + 16 + 8 + 4 = 30. 0x80: code 0 first (index 16 - 1), then code 8.
    const uint8_t data[] = {0x77, 0x80, 0x00};
    int16_t out[6];
    AdpcmDecode(data, 3, out);
    // Index 16 has step 34: code 0 adds 4 (45); index 15, step 31: code 8
    // takes 3 (42); then steps 28 and 25 each add 3 for code 0.
    EXPECT_EQ(std::vector<int16_t>(out, out + 6), (std::vector<int16_t>{11, 41, 45, 42, 45, 48}));
}

TEST(AdpcmCodec, IndexAndSampleClampAtBothEnds) {
    AdpcmState s;
    for (int i = 0; i < 40; ++i)
        AdpcmDecodeCode(s, 7);
    EXPECT_EQ(s.stepIndex, 88);
    EXPECT_EQ(s.predictor, 32767);
    AdpcmDecodeCode(s, 0);
    EXPECT_EQ(s.stepIndex, 87);
    for (int i = 0; i < 40; ++i)
        AdpcmDecodeCode(s, 15);
    EXPECT_EQ(s.stepIndex, 88);
    EXPECT_EQ(s.predictor, -32768);
    for (int i = 0; i < 100; ++i)
        AdpcmDecodeCode(s, 3);
    EXPECT_EQ(s.stepIndex, 0);
}

TEST(AdpcmCodec, EncoderThresholdsAreStrict) {
    // From the reset state (step 7): a difference equal to a threshold takes
    // the lower code.
    struct Case {
        int sample, code, predictor;
    } cases[] = {{0, 0, 0}, {1, 0, 0},   {2, 1, 1},    {4, 2, 3},    {5, 3, 4},      {7, 3, 4},
                 {8, 4, 7}, {11, 6, 10}, {100, 7, 11}, {-8, 12, -7}, {-100, 15, -11}};
    for (const Case& c : cases) {
        AdpcmState s;
        EXPECT_EQ(AdpcmEncodeSample(s, static_cast<int16_t>(c.sample)), c.code) << "sample " << c.sample;
        EXPECT_EQ(s.predictor, c.predictor) << "sample " << c.sample;
    }
}

TEST(AdpcmCodec, DecodingGivesTheEncodersPredictorSampleForSample) {
    std::vector<int16_t> in(2000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<int16_t>(i < 1000 ? 30000 * std::sin(i * 0.05) : (i % 50 < 25 ? 32767 : -32768));
    std::vector<int16_t> predicted;
    AdpcmState s;
    for (int16_t v : in) {
        AdpcmEncodeSample(s, v);
        predicted.push_back(static_cast<int16_t>(s.predictor));
    }
    std::vector<uint8_t> data(in.size() / 2);
    AdpcmEncode(in.data(), data.size(), data.data());
    std::vector<int16_t> out(in.size());
    AdpcmDecode(data.data(), data.size(), out.data());
    EXPECT_EQ(out, predicted);
}

class AdpcmFileTest : public SoundTest {};

TEST_F(AdpcmFileTest, LoaderMessagesCarryTheNameAsGiven) {
    StartSound();
    struct Case {
        const char* name;
        std::string bytes; // empty: no file
        const char* diagnostic;
    } cases[] = {
        {"missing.snd", "", "AdpcmLoad - File not found: missing.snd\n"},
        {"seven.snd", std::string("\1\0\0\0\0\0\0", 7),
         "AdpcmLoad - File not found - too short: seven.snd\n"},
        {"marker2.snd", Snd(2, 0, ""), "Adpcm - invalid SND file format: marker2.snd\n"},
        {"negative.snd", Snd(1, -1, "abc"), "Adpcm - invalid SND file format: negative.snd\n"},
        {"overflow.snd", Snd(1, 0x7FFFFFFF, "abc"), "Adpcm - invalid SND file format: overflow.snd\n"},
        {"short.snd", Snd(1, 10, "abcd"), "SndAddSnd - read error: short.snd\n"},
        // A size that a record could hold but the file does not back: read
        // first, so nothing large is allocated.
        {"promise.snd", Snd(1, 0x1FFFFFFE, "abc"), "SndAddSnd - read error: promise.snd\n"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) WriteFile(std::string("Assets/") + c.name, c.bytes);
        EXPECT_EQ(AdpcmLoad(c.name), nullptr) << c.name;
        EXPECT_EQ(TakeDiagnostics(), c.diagnostic);
    }
}

TEST_F(AdpcmFileTest, HeaderOnlyFileIsAnEmptyRecordAndBytesPastTheSizeAreIgnored) {
    StartSound();
    WriteFile("Assets/empty.snd", Snd(1, 0, ""));
    WriteFile("Assets/two.snd", Snd(1, 2, std::string("\x77\x80\xFF\xFF", 4)));
    SoundRecord* empty = AdpcmLoad("empty.snd");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SoundRecordBytes(empty), 0);
    SoundRecordFree(empty);
    SoundRecord* two = AdpcmLoad("two.snd");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(RecordSamples(two), (std::vector<int16_t>{11, 41, 45, 42}));
    SoundRecordFree(two);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(AdpcmFileTest, SaveWritesTheSndBesideTheNameAndReadsBackTheSameRecord) {
    StartSound();
    // Nine samples: the odd last one is not stored.
    const std::vector<int16_t> nine = {0, 10000, -10000, 16384, -16384, 4660, 1, -1, 256};
    std::string pcm;
    for (int16_t v : nine)
        pcm += std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    const std::string wav = Wav(1, 1, 16, pcm);
    WriteFile("boom.wav", wav);
    SoundRecord* record = corvella::SoundLoad("boom.wav");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(AdpcmSave("boom.wav", record), 1);
    std::string written = ReadBytes(programDir() + "Documents/boom.snd");
    ASSERT_EQ(written.size(), 8u + 4u);
    EXPECT_EQ(written.substr(0, 8), Snd(1, 4, ""));

    std::vector<int16_t> expected = RecordSamples(record);
    expected.pop_back();
    std::vector<uint8_t> data(4);
    AdpcmEncode(expected.data(), 4, data.data());
    std::vector<int16_t> decoded(8);
    AdpcmDecode(data.data(), 4, decoded.data());
    SoundRecord* back =
        AdpcmLoadBytes(reinterpret_cast<const uint8_t*>(written.data()), written.size(), "boom.snd");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordSamples(back), decoded);
    // And the file loads through the sound table like any other.
    WriteFile("Assets/boom.snd", written);
    int sound = SoundAdd("boom.snd");
    ASSERT_NE(sound, 0);
    EXPECT_EQ(RecordSamples(SoundTableRecord(sound)), decoded);

    EXPECT_EQ(AdpcmSave("a.wa", record), 0);
    EXPECT_EQ(AdpcmSave(std::string(341, 'x').c_str(), record), 0);
    EXPECT_EQ(AdpcmSave("nofolder/boom.wav", record), 0);
    SoundRecordFree(record);
    SoundRecordFree(back);
}

} // namespace
