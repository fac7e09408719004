// The save files: what a save writes, what a load picks, and that no cut or
// kill in the middle of a save loses the progress of the last save that
// finished.
#include "corvella.h"
#include "twinsight_fixture.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace twinsight;

namespace {

const std::string kInvalid = "ValidateGameData() : Invalid checksum; using default game data.\n";
const std::string kValid = "ValidateGameData() : Successfully loaded game data.\n";

int64_t clockNow = 1700000000;
int64_t TestClock() { return clockNow; }

// A record with something in every field, the carried ones included.
GameData SampleRecord(int seed) {
    GameData d = {};
    for (int i = 0; i < kGameDataSize; ++i)
        d.bytes[i] = static_cast<unsigned char>((i * 7 + seed * 13) & 0xFF);
    for (int i = 0; i < 100 * 20; ++i)
        d.bytes[kCompletedOffset + i] = (i + seed) % 3 == 0 ? 1 : 0;
    return d;
}

int64_t SavedAtOf(const std::string& file) {
    unsigned char record[kSaveRecordSize], check[kSaveRecordSize];
    DecodeSaveFile(reinterpret_cast<const unsigned char*>(file.data()), record, check);
    return SavedAt(record);
}

bool Same(const GameData& a, const GameData& b) { return std::memcmp(a.bytes, b.bytes, kGameDataSize) == 0; }

GameData DefaultRecord() {
    GameData d = {};
    d.bytes[0] = 34;
    return d;
}

// A whole save file of a record stamped with a time.
std::string SaveFileOf(const GameData& data, int64_t savedAt) {
    unsigned char record[kSaveRecordSize], check[kSaveRecordSize], file[kSaveFileSize];
    BuildSaveRecord(data, savedAt, record);
    MakeCheckBytes(record, check);
    EncodeSaveFile(record, check, file);
    return std::string(reinterpret_cast<const char*>(file), kSaveFileSize);
}

class TwinsightSaveTest : public TwinsightTest {
  protected:
    void SetUp() override {
        TwinsightTest::SetUp();
        clockNow = 1700000000;
        SetSaveClock(TestClock);
        StartAtMenu();
        TakeDiagnostics();
    }

    // Loads and returns the live record; the diagnostics are dropped.
    GameData Load() {
        LoadGameData("SaveFile");
        TakeDiagnostics();
        return gameData;
    }

    // Puts a file in place as a new file rather than rewriting the old one,
    // which the file system may flush to disk at once.
    void ReplaceDocument(const std::string& name, const std::string& bytes) {
        std::error_code ec;
        std::filesystem::remove(programDir() + "Documents/" + name, ec);
        WriteDocument(name, bytes);
    }

    void Save(const GameData& data) {
        gameData = data;
        SaveGameData("SaveFile");
    }
};

TEST_F(TwinsightSaveTest, ASaveLoadsBackByteForByte) {
    GameData sample = SampleRecord(1);
    Save(sample);
    EXPECT_EQ(ReadDocument("SaveFile.bak").size(), size_t(kSaveFileSize));
    EXPECT_EQ(ReadDocument("SaveFile.sav").size(), size_t(kSaveFileSize));
    gameData = GameData{};
    LoadGameData("SaveFile");
    EXPECT_EQ(TakeDiagnostics(), kValid + kValid);
    EXPECT_TRUE(Same(gameData, sample));
    EXPECT_EQ(LeadWord(gameData), LeadWord(sample));

    // Values the game never touches come from the file and go back into it.
    MarkLevelWon(2, 7);
    GameData expected = gameData;
    SaveGameData("SaveFile");
    gameData = GameData{};
    EXPECT_TRUE(Same(Load(), expected));
    EXPECT_TRUE(LevelWon(2, 7));
}

TEST_F(TwinsightSaveTest, TwoSavesOfOneRecordDifferAndBothValidate) {
    GameData sample = SampleRecord(2);
    Save(sample);
    std::string first = ReadDocument("SaveFile.sav");
    Save(sample);
    std::string second = ReadDocument("SaveFile.sav");
    ASSERT_EQ(first.size(), size_t(kSaveFileSize));
    ASSERT_EQ(second.size(), size_t(kSaveFileSize));
    EXPECT_NE(first, second);
    for (const std::string& file : {first, second}) {
        unsigned char record[kSaveRecordSize], check[kSaveRecordSize];
        DecodeSaveFile(reinterpret_cast<const unsigned char*>(file.data()), record, check);
        EXPECT_TRUE(CheckBytesMatch(record, check));
        EXPECT_EQ(std::memcmp(record, sample.bytes, kGameDataSize), 0);
        EXPECT_EQ(SavedAt(record), clockNow);
    }
}

TEST_F(TwinsightSaveTest, TheNewerValidCopyWinsAndTiesGoToTheMainFile) {
    const GameData backup = SampleRecord(3), main = SampleRecord(4);
    struct Case {
        const char* what;
        std::string bak, sav;
        GameData expected;
        std::string messages;
    };
    const int64_t t = 1700000000;
    std::string damaged = SaveFileOf(main, t + 5);
    damaged[100] ^= 0x10;
    const Case cases[] = {
        {"equal times", SaveFileOf(backup, t), SaveFileOf(main, t), main, kValid + kValid},
        {"backup newer", SaveFileOf(backup, t + 1), SaveFileOf(main, t), backup, kValid + kValid},
        {"main newer", SaveFileOf(backup, t), SaveFileOf(main, t + 1), main, kValid + kValid},
        {"main damaged, backup older", SaveFileOf(backup, t), damaged, backup, kValid + kInvalid},
        {"main missing", SaveFileOf(backup, t), "", backup, kValid + kInvalid},
        {"main short", SaveFileOf(backup, t), SaveFileOf(main, t + 5).substr(0, kSaveFileSize - 1), backup,
         kValid + kInvalid},
        {"both missing", "", "", DefaultRecord(), kInvalid + kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDelete("SaveFile.bak");
        FileDelete("SaveFile.sav");
        if (!c.bak.empty()) WriteDocument("SaveFile.bak", c.bak);
        if (!c.sav.empty()) WriteDocument("SaveFile.sav", c.sav);
        gameData = GameData{};
        TakeDiagnostics();
        LoadGameData("SaveFile");
        EXPECT_EQ(TakeDiagnostics(), c.messages);
        EXPECT_TRUE(Same(gameData, c.expected));
    }
}

// One damaged nibble anywhere in a word makes the copy invalid: in each field
// of the record, in the padding, in the time and in the check bytes (every
// word carries a check byte's two nibbles).
TEST_F(TwinsightSaveTest, OneDamagedNibbleInAnyFieldIsRejected) {
    struct Field {
        const char* name;
        int byte;
    };
    const Field fields[] = {
        {"leadWord", 1},   {"completed", 4 + 47}, {"spareTable", 2004 + 999},
        {"padding", 4005}, {"savedAt", 4008 + 3}, {"last word", kSaveRecordSize - 1},
    };
    const std::string good = SaveFileOf(SampleRecord(5), 1700000000);
    for (const Field& f : fields) {
        for (int nibble = 0; nibble < 4; ++nibble) {
            for (unsigned flip : {0x1u, 0x8u, 0xFu}) {
                SCOPED_TRACE(std::string(f.name) + " nibble " + std::to_string(nibble) + " flip " +
                             std::to_string(flip));
                std::string file = good;
                int at = 2 * f.byte + nibble / 2;
                file[at] = static_cast<char>(file[at] ^ (flip << (4 * (nibble % 2))));
                FileDelete("SaveFile.bak");
                WriteDocument("SaveFile.sav", file);
                TakeDiagnostics();
                LoadGameData("SaveFile");
                EXPECT_EQ(TakeDiagnostics(), kInvalid + kInvalid);
                EXPECT_TRUE(Same(gameData, DefaultRecord()));
            }
        }
    }
}

// The previous save finished; the next one is cut short in the file written
// second (the main file) or the file written first (the backup), or killed
// between the two. A load must give the new record once one whole copy of it
// exists, and the previous record before that. The saves run for real, killed
// at chosen bytes; every other cut length is then laid down from the bytes
// those saves write, without the slow rewrite of a whole save each time.
TEST_F(TwinsightSaveTest, ACutOrKilledSaveNeverLosesTheLastFinishedSave) {
    const GameData previous = SampleRecord(6), next = SampleRecord(7);
    Save(previous);
    const std::string oldBak = ReadDocument("SaveFile.bak"), oldSav = ReadDocument("SaveFile.sav");
    auto restore = [&] {
        ReplaceDocument("SaveFile.bak", oldBak);
        ReplaceDocument("SaveFile.sav", oldSav);
    };
    // The backup is written first and the main file second.
    const char* kWrittenFile[2] = {"SaveFile.bak", "SaveFile.sav"};
    for (int written = 0; written <= 1; ++written) {
        for (int cut : {0, 1, 2, 1000, 4015, 4016, 8030, 8031}) {
            restore();
            SetSaveKill(written, cut);
            clockNow += 1;
            Save(next);
            SetSaveKill(-1, 0);
            ASSERT_EQ(ReadDocument(kWrittenFile[written]).size(), size_t(cut)) << kWrittenFile[written];
            if (written == 0) {
                EXPECT_EQ(ReadDocument("SaveFile.sav"), oldSav);
            }
            ASSERT_TRUE(Same(Load(), written == 0 ? previous : next))
                << kWrittenFile[written] << " cut at " << cut;
        }
    }
    // Killed between the files: the backup holds the new record. It wins when
    // it is newer; written in the same second as the main file, the main file
    // and with it the last finished save wins.
    for (int later : {0, 1}) {
        restore();
        clockNow = SavedAtOf(oldSav) + later;
        SetSaveKill(0, kSaveFileSize);
        Save(next);
        SetSaveKill(-1, 0);
        EXPECT_EQ(ReadDocument("SaveFile.sav"), oldSav);
        EXPECT_EQ(ReadDocument("SaveFile.bak").size(), size_t(kSaveFileSize));
        EXPECT_TRUE(Same(Load(), later ? next : previous)) << "later " << later;
    }

    // Every cut length of either file, from the bytes of a finished save.
    restore();
    clockNow += 1;
    Save(next);
    const std::string newBak = ReadDocument("SaveFile.bak"), newSav = ReadDocument("SaveFile.sav");
    // Wine takes every file call through its server, so there the cuts take
    // a stride, keeping every cut near the start, the end and where the two
    // copies of the record meet.
#ifdef _WIN32
    constexpr int kStride = 7;
#else
    constexpr int kStride = 1;
#endif
    auto nearEdge = [](int cut) {
        return cut < 16 || (cut >= kSaveRecordSize - 16 && cut < kSaveRecordSize + 16) ||
               cut >= kSaveFileSize - 16;
    };
    for (int cut = 0; cut < kSaveFileSize; ++cut) {
        if (cut % kStride != 0 && !nearEdge(cut)) continue;
        ReplaceDocument("SaveFile.bak", newBak);
        ReplaceDocument("SaveFile.sav", newSav.substr(0, cut));
        ASSERT_TRUE(Same(Load(), next)) << "main file cut at " << cut;
        ReplaceDocument("SaveFile.bak", newBak.substr(0, cut));
        ReplaceDocument("SaveFile.sav", oldSav);
        ASSERT_TRUE(Same(Load(), previous)) << "backup cut at " << cut;
    }
}

// After a save whose main file was cut, only the backup holds the progress.
// The next save must not start by rewriting that backup: it writes the main
// file first, so a second cut still leaves one good copy.
TEST_F(TwinsightSaveTest, AfterACutMainFileTheNextSaveRewritesTheMainFileFirst) {
    const GameData kept = SampleRecord(8), next = SampleRecord(9);
    Save(kept);
    SetSaveKill(1, 1000);
    clockNow += 1;
    Save(kept);
    SetSaveKill(-1, 0);
    ASSERT_EQ(ReadDocument("SaveFile.sav").size(), 1000u);
    const std::string bak = ReadDocument("SaveFile.bak"), sav = ReadDocument("SaveFile.sav");
    for (int written = 0; written <= 1; ++written) {
        for (int cut : {0, 1, 2, 1000, 4015, 4016, 8030, 8031}) {
            ReplaceDocument("SaveFile.bak", bak);
            ReplaceDocument("SaveFile.sav", sav);
            SetSaveKill(written, cut);
            clockNow += 1;
            Save(next);
            SetSaveKill(-1, 0);
            const std::string cutFile = written == 0 ? "SaveFile.sav" : "SaveFile.bak";
            ASSERT_EQ(ReadDocument(cutFile).size(), size_t(cut)) << cutFile;
            ASSERT_TRUE(Same(Load(), written == 0 ? kept : next)) << cutFile << " cut at " << cut;
        }
    }
    // A save that finishes puts both copies right again.
    Save(next);
    TakeDiagnostics();
    LoadGameData("SaveFile");
    EXPECT_EQ(TakeDiagnostics(), kValid + kValid);
    EXPECT_TRUE(Same(gameData, next));
}

TEST_F(TwinsightSaveTest, BaseNamesOfUpTo27CharactersAreAccepted) {
    const std::string name27(27, 'n'), name28(28, 'n');
    GameData sample = SampleRecord(10);
    Save(sample);
    gameData = sample;
    SaveGameData(name27.c_str());
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(ReadDocument(name27 + ".bak").size(), size_t(kSaveFileSize));
    EXPECT_EQ(ReadDocument(name27 + ".sav").size(), size_t(kSaveFileSize));
    gameData = GameData{};
    LoadGameData(name27.c_str());
    EXPECT_EQ(TakeDiagnostics(), kValid + kValid);
    EXPECT_TRUE(Same(gameData, sample));

    SaveGameData(name28.c_str());
    EXPECT_EQ(TakeDiagnostics(), "SaveGameData() : Filename contains too many characters.\n");
    EXPECT_EQ(ReadDocument(name28.substr(0, 27) + ".bak").size(), size_t(kSaveFileSize));
    EXPECT_EQ(ReadDocument(name28 + ".bak"), "");
    EXPECT_EQ(ReadDocument(name28 + ".sav"), "");
    gameData = SampleRecord(11);
    LoadGameData(name28.c_str());
    EXPECT_EQ(TakeDiagnostics(), "LoadGameData() : Filename contains too many characters.\n");
    EXPECT_TRUE(Same(gameData, SampleRecord(11)));
}

// The format's fixed pieces: the byte transformation is undone exactly, and
// either of its nibbles changes the low nibble of the byte it stands for.
TEST(TwinsightSaveFormatTest, TheByteTransformationIsInvertibleAndSpreadsEveryNibble) {
    for (int b = 0; b < 256; ++b) {
        unsigned char t = TransformByte(static_cast<unsigned char>(b));
        EXPECT_EQ(RestoreByte(t), b);
        for (int flip = 1; flip < 16; ++flip) {
            EXPECT_NE(RestoreByte(static_cast<unsigned char>(t ^ flip)) & 0x0F, b & 0x0F)
                << b << " low " << flip;
            EXPECT_NE(RestoreByte(static_cast<unsigned char>(t ^ (flip << 4))) & 0x0F, b & 0x0F)
                << b << " high " << flip;
        }
    }
    for (int i = 0; i < kSaveRecordSize; ++i) {
        EXPECT_GE(PositionAddend(i), 0);
        EXPECT_LE(PositionAddend(i), 7);
    }
}

TEST_F(TwinsightTest, AFirstStartFindsNoSaveAndWinsNoLevel) {
    Start();
    EXPECT_NE(diag_.find(kInvalid + kInvalid), std::string::npos);
    EXPECT_EQ(diag_.find(kInvalid), diag_.find(kInvalid + kInvalid));
    // The save is read before any picture is loaded.
    EXPECT_LT(diag_.find(kInvalid), diag_.find("ImageAdd - "));
    EXPECT_EQ(LeadWord(gameData), 34);
    for (int pack = 1; pack <= kPacks; ++pack)
        for (int level = 1; level <= kLevels; ++level)
            EXPECT_FALSE(LevelWon(pack, level));
}

} // namespace
