// The sound table and its loaders: names loaded once, failed loads giving
// their index back, unloading and reloading, the WAV reader's refusals and
// MP3 decoding with its input limit.
#include "core/paths.h"
#include "corvella.h"
#include "sound/sound_table.h"
#include "sound/wav_reader.h"
#include "sound_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace corvella;

namespace {

class SoundLoadingTest : public SoundTest {};

// Message boxes name the full path while diagnostics keep the name as passed, so only box texts
// are built with this.
std::string AssetsPath(const std::string& name) { return std::string(AssetsFolder()) + name; }

TEST_F(SoundLoadingTest, ANameIsLoadedOnceAndCaseMatters) {
    StartSound();
    WriteSilentSnd("a.snd", 10);
    WriteSilentSnd("A.snd", 20);
    int a = SoundAdd("a.snd");
    // Indexes start at 1, which leaves 0 free to mean failure.
    EXPECT_EQ(a, 1);
#ifdef _WIN32
    // Windows' file names ignore case: both names are the one file written
    // last, yet the table tells the names apart and loads each once.
    EXPECT_EQ(SoundRecordBytes(SoundTableRecord(a)), 40);
    // The differently cased name takes an entry of its own although it reads the same file, hence
    // again 20 samples of 2 bytes.
    int upper = SoundAdd("A.snd");
    EXPECT_EQ(upper, 2);
    EXPECT_EQ(SoundRecordBytes(SoundTableRecord(upper)), 40);
    std::filesystem::remove(programDir() + "Assets/a.snd");
    // Shows that one removal took away both names, so the two adds that follow can only be
    // answered from the table.
    EXPECT_FALSE(std::filesystem::exists(programDir() + "Assets/A.snd"));
    EXPECT_EQ(SoundAdd("a.snd"), a);
    EXPECT_EQ(SoundAdd("A.snd"), upper);
#else
    // The second call reads nothing: the file may even be gone.
    std::filesystem::remove(programDir() + "Assets/a.snd");
    EXPECT_EQ(SoundAdd("a.snd"), a);
    int upper = SoundAdd("A.snd");
    EXPECT_EQ(upper, 2);
    // 40 bytes are the 20 samples of A.snd; the 10 samples of a.snd would give 20.
    EXPECT_EQ(SoundRecordBytes(SoundTableRecord(upper)), 40);
#endif
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(SoundLoadingTest, AFailedAddShowsTheFullPathAndGivesItsIndexBack) {
    StartSound();
    WriteSilentSnd("one.snd", 4);
    EXPECT_EQ(SoundAdd("one.snd"), 1);
    // The failures here and below must not use up an index: one.snd holds 1, and two.snd still
    // gets 2 after two failed adds.
    EXPECT_EQ(SoundAdd("nothere.snd"), 0);
    EXPECT_EQ(TakeDiagnostics(), "AdpcmLoad - File not found: nothere.snd\n");
    EXPECT_EQ(Mp3Add("nothere.mp3"), 0);
    // Both loaders raise a box with the same SoundAdd caption, but only the .snd one also writes a
    // diagnostic line.
    EXPECT_EQ(TakeBoxes(),
              (std::vector<std::string>{"SoundAdd Error: File not found: " + AssetsPath("nothere.snd"),
                                        "SoundAdd Error: File not found: " + AssetsPath("nothere.mp3")}));
    WriteSilentSnd("two.snd", 4);
    EXPECT_EQ(SoundAdd("two.snd"), 2);
    // Names that stay outside Assets/ or do not fit the table are refused.
    EXPECT_EQ(SoundAdd("../two.snd"), 0);
    EXPECT_EQ(Mp3Add("/etc/passwd"), 0);
    // One box for each of the two refused paths. The overlong names that follow are checked
    // through their diagnostics.
    EXPECT_EQ(TakeBoxes().size(), 2u);
    EXPECT_EQ(SoundAdd(std::string(100, 'n').c_str()), 0);
    EXPECT_EQ(Mp3Add(std::string(120, 'n').c_str()), 0);
    EXPECT_EQ(TakeDiagnostics(),
              "AdpcmLoad - File not found: ../two.snd\nSoundAdd - name too long\nMp3Add - name too long\n");
    EXPECT_EQ(SoundAdd("three.snd"), 0);
    // The counter is the next index to hand out: 1 and 2 are taken, and none of the failed adds
    // moved it.
    EXPECT_EQ(SoundTableCounter(), 3);
}

TEST_F(SoundLoadingTest, UnloadTwiceOutOfRangeAndReloadAfterUnload) {
    StartSound();
    WriteSilentSnd("s.snd", 8);
    WriteSilentSnd("t.snd", 6);
    int s = SoundAdd("s.snd");
    // SoundUnLoadMe returns 0 whether or not it unloaded something, so the boxes tell the cases
    // apart: four calls, but three boxes, since this first one succeeds.
    EXPECT_EQ(SoundUnLoadMe(s), 0);
    EXPECT_EQ(SoundTableRecord(s), nullptr);
    EXPECT_EQ(SoundUnLoadMe(s), 0);
    EXPECT_EQ(SoundUnLoadMe(0), 0);
    EXPECT_EQ(SoundUnLoadMe(2500), 0);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"SoundUnLoadMe Error: SoundUnLoadMe - nothing to unload",
                                                     "SoundUnLoadMe Error: SoundUnLoadMe - out of range",
                                                     "SoundUnLoadMe Error: SoundUnLoadMe - out of range"}));
    // The name stays registered; SoundLoad gives the index samples again,
    // from any file.
    EXPECT_EQ(SoundAdd("s.snd"), s);
    // Adding a known name returns its index without loading again, so the unloaded entry stays
    // without a record.
    EXPECT_EQ(SoundTableRecord(s), nullptr);
    EXPECT_EQ(SoundLoad(s, "t.snd"), s);
    ASSERT_NE(SoundTableRecord(s), nullptr);
    // 12 bytes are the 6 samples of t.snd, where s.snd would have given 16. The entry now holds
    // another file's samples under its old name.
    EXPECT_EQ(SoundRecordBytes(SoundTableRecord(s)), 12);
    // Reloading into an existing index hands out no new one, so the counter stays at 2.
    EXPECT_EQ(SoundTableCounter(), 2);
    EXPECT_EQ(TakeDiagnostics(), "");

    // A failed reload leaves the entry empty.
    EXPECT_EQ(SoundLoad(s, "gone.snd"), 0);
    // The samples of t.snd that were loaded before the failure are gone too; they are not kept as
    // a fallback.
    EXPECT_EQ(SoundTableRecord(s), nullptr);
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::string>{"SoundLoad Error: File not found: " + AssetsPath("gone.snd")});
    EXPECT_EQ(TakeDiagnostics(), "AdpcmLoad - File not found: gone.snd\n");
    // Indexes outside the table quietly, indexes not handed out yet with a line.
    EXPECT_EQ(SoundLoad(0, "t.snd"), 0);
    EXPECT_EQ(SoundLoad(2500, "t.snd"), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
    // Index 2 lies inside the table but equals the counter, so no sound has been given it yet.
    EXPECT_EQ(SoundLoad(2, "t.snd"), 0);
    EXPECT_EQ(TakeDiagnostics(), "SoundLoad - sound does not exist\n");
}

TEST_F(SoundLoadingTest, EveryWavRefusalHasItsMessage) {
    StartSound();
    // The explicit length keeps the zero bytes, which would otherwise end the string. The fields
    // are PCM tag 1, one channel, 22050 Hz, 44100 bytes a second, 2 bytes a frame and 16 bits.
    const std::string fmt16 = Chunk("fmt ", std::string("\1\0\1\0\x22\x56\0\0\x44\xAC\0\0\2\0\x10\0", 16));
    const std::string data4 = Chunk("data", "abcd");
    // A RIFF header whose size reaches past whatever follows.
    const std::string openRiff = std::string("RIFF\xFF\xFF\0\0WAVE", 12);
    // Each case spoils one thing, so its message shows how far the reader came. The overlong fmt
    // chunk claims 80 bytes but has 18, enough to read the format but not to step past the chunk.
    // A data chunk placed before fmt is not found, as the search only goes forward. The last case
    // claims 4294967280 data bytes and is refused for its size before any read error is reported.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"not RIFF", "RIFX" + std::string(40, 'x'), "SoundLoad - not a wave file"},
        {"another form", Chunk("RIFF", "AVI " + fmt16 + data4), "SoundLoad - not a wave file"},
        {"cut in the header", "RIFF\x10", "SoundLoad - not a wave file"},
        {"no fmt chunk", Chunk("RIFF", "WAVE" + data4), "SoundLoad - not a wave file (no fmt chunk)"},
        {"fmt at the end, 16 bytes", Chunk("RIFF", "WAVE" + fmt16),
         "SoundLoad - not a wave file (bad fmt chunk)"},
        {"float samples",
         Chunk("RIFF", "WAVE" +
                           Chunk("fmt ", std::string("\3\0\1\0\x22\x56\0\0\x88\x58\1\0\4\0\x20\0\0\0", 18)) +
                           data4),
         "SoundLoad - not PCM format"},
        {"fmt longer than the file",
         std::string("RIFF\x60\0\0\0WAVEfmt \x50\0\0\0", 20) +
             std::string("\1\0\1\0\x22\x56\0\0\x44\xAC\0\0\2\0\x10\0\0\0", 18),
         "SoundLoad - not a wave file (unable to ascend)"},
        {"no data chunk", Chunk("RIFF", "WAVE" + fmt16 + Chunk("LIST", "abc")),
         "SoundLoad - not a wave file (no data chunk)"},
        {"data before fmt", Chunk("RIFF", "WAVE" + data4 + fmt16 + Chunk("LIST", "abcd")),
         "SoundLoad - not a wave file (no data chunk)"},
        {"data past the end", openRiff + fmt16 + std::string("data\x10\0\0\0ab", 10),
         "SoundLoad - read error"},
        {"data beyond a record", openRiff + fmt16 + std::string("data\xF0\xFF\xFF\xFF", 8),
         "SoundLoad - out of memory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundLoadBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), nullptr)
            << c.what;
        // Taking the boxes in every round ties each message to its own case and proves that a
        // refusal shows exactly one.
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{std::string("Error: ") + c.message}) << c.what;
    }
    // A file that cannot be opened is no WAV file to complain about.
    EXPECT_EQ(corvella::SoundLoad("none.wav"), nullptr);
    EXPECT_EQ(corvella::SoundLoad("../none.wav"), nullptr);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(SoundLoadingTest, WavSampleBytesAreStoredUnchangedWhateverTheirFormat) {
    StartSound();
    // The samples field is what the record must hold, byte for byte, with no conversion to another
    // width, rate or channel count.
    struct Case {
        const char* name;
        std::string bytes, samples;
    } cases[] = {
        {"mono16.wav", Wav(1, 1, 16, "\x01\x02\x03\x04"), "\x01\x02\x03\x04"},
        {"stereo8.wav", Wav(1, 2, 8, "\x80\x7F\x00\xFF\x10"), "\x80\x7F\x00\xFF\x10"},
        // Unknown chunks are skipped, an odd one with its pad byte.
        {"chunks.wav",
         Chunk("JUNK", "x") +
             Chunk("RIFF", "WAVE" + Chunk("LIST", "odd") +
                               Chunk("fmt ", std::string("\1\0\2\0\x44\xAC\0\0\x10\xB1\2\0\4\0\x10\0", 16)) +
                               Chunk("fact", "abc") + Chunk("data", "wxyz")),
         "wxyz"},
    };
    for (const Case& c : cases) {
        // The name has no Assets/ in front, since this loader is given the same relative path that
        // WriteFile gets.
        WriteFile(c.name, c.bytes);
        SoundRecord* r = corvella::SoundLoad(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        // Building the string from the record's own byte count compares the length along with the
        // contents.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(SoundRecordData(r)), SoundRecordBytes(r)),
                  c.samples)
            << c.name;
        // The record was not put in the sound table, so the test owns it and has to free it.
        SoundRecordFree(r);
    }
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

TEST_F(SoundLoadingTest, Mp3IsDecodedInFullAtItsOwnFormat) {
    StartSound();
    CopySample("Assets/Sounds/jingle.mp3", "Assets/jingle.mp3");
    int sound = Mp3Add("jingle.mp3");
    ASSERT_EQ(sound, 1);
    // MP3 names are looked up in the table as .snd names are, so a repeated add returns the same
    // index.
    EXPECT_EQ(Mp3Add("jingle.mp3"), sound);
    // 0.75 s at 22050 Hz mono, in whole frames of 576 samples, with the
    // encoder's delay and padding.
    const SoundRecord* r = SoundTableRecord(sound);
    int32_t bytes = SoundRecordBytes(r);
    // One frame of 576 mono samples at 2 bytes each is 1152 bytes.
    EXPECT_EQ(bytes % 1152, 0);
    // 0.75 s at 22050 Hz is 16537 whole samples, or 33074 bytes. The upper bound leaves room for
    // four extra frames.
    EXPECT_GE(bytes, 33074);
    EXPECT_LE(bytes, 33074 + 4 * 1152);
    int peak = 0;
    for (int i = 0; i < bytes / 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(SoundRecordSamples(r)[i])));
    // The size alone would also fit a decoder that wrote silence; a loud peak shows that real
    // sound came out.
    EXPECT_GT(peak, 4000);
    // Bytes without a frame make a registered sound of no samples.
    WriteFile("Assets/noise.mp3", std::string(3000, 'z'));
    // Succeeds with the next index although nothing was decoded, unlike the empty file below.
    int noise = Mp3Add("noise.mp3");
    ASSERT_EQ(noise, 2);
    EXPECT_EQ(SoundRecordBytes(SoundTableRecord(noise)), 0);
    // An empty file yields no bytes and fails.
    WriteFile("Assets/empty.mp3", "");
    EXPECT_EQ(Mp3Add("empty.mp3"), 0);
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::string>{"SoundAdd Error: File not found: " + AssetsPath("empty.mp3")});
}

TEST_F(SoundLoadingTest, Mp3IsDecodedFromItsFirstSixMillionBytesOnly) {
    StartSound();
    const std::string one = ReadBytes(std::string(CORVELLA_SOUNDS) + "/Assets/Sounds/jingle.mp3");
    ASSERT_FALSE(one.empty());
    std::string big;
    // Whole copies of the jingle are joined until the data is at least 100000 bytes past the
    // limit.
    while (big.size() < 6100000)
        big += one;
    WriteFile("Assets/big.mp3", big);
    // This file ends exactly at the limit, so big.mp3 must decode to the same samples if its
    // remaining bytes are ignored.
    WriteFile("Assets/cut.mp3", big.substr(0, 6000000));
    WriteFile("Assets/less.mp3", big.substr(0, 5990000));
    const SoundRecord* full = SoundTableRecord(Mp3Add("big.mp3"));
    const SoundRecord* cut = SoundTableRecord(Mp3Add("cut.mp3"));
    const SoundRecord* less = SoundTableRecord(Mp3Add("less.mp3"));
    ASSERT_TRUE(full && cut && less);
    // Has to stop the test on a mismatch, because the memcmp below reads the same number of bytes
    // from both records.
    ASSERT_EQ(SoundRecordBytes(full), SoundRecordBytes(cut));
    EXPECT_EQ(std::memcmp(SoundRecordData(full), SoundRecordData(cut), SoundRecordBytes(cut)), 0);
    // The file 10000 bytes shorter must give less sound, which shows that decoding really runs up
    // to the limit and does not stop earlier.
    EXPECT_LT(SoundRecordBytes(less), SoundRecordBytes(cut));
}

} // namespace
