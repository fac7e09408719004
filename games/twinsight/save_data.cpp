// The progress record and its two save files; the format is described in
// save_data.h.
//
// Saving writes two complete copies one after the other, and the order is
// chosen so that a save cut short at any byte, or a program killed between
// the two files, never costs the progress of the last save that finished:
// the copy a load would pick right now is always written last, so while the
// other copy is being rewritten it stays intact and still wins, and once the
// other copy is complete it holds the new progress. When both copies are
// good and equally new (the usual case) the load picks the main file, so the
// backup is written first and the main file second.
#include "save_data.h"

#include "corvella.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace twinsight {

GameData gameData = {};

namespace {

constexpr const char* kExtensions[2] = {".bak", ".sav"};
constexpr int kBackup = 0;
constexpr int kMain = 1;

GameData defaultGameData = {};
bool defaultBuilt = false;

int64_t SystemClock() { return static_cast<int64_t>(std::time(nullptr)); }
SaveClock saveClock = SystemClock;

// The simulated kill: which file of a save (0 the first written, 1 the
// second) is cut, after how many of its bytes.
int killFile = -1;
int killBytes = 0;

void BuildDefaultGameData() {
    if (defaultBuilt) return;
    std::memset(defaultGameData.bytes, 0, sizeof defaultGameData.bytes);
    uint32_t lead = static_cast<uint32_t>(kDefaultLeadWord);
    for (int i = 0; i < 4; ++i)
        defaultGameData.bytes[kLeadWordOffset + i] = static_cast<unsigned char>(lead >> (8 * i));
    defaultBuilt = true;
}

void PutInt64(unsigned char* at, int64_t value) {
    uint64_t v = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Sum of the record's bytes; only its low four bits matter.
unsigned ByteSum(const unsigned char record[kSaveRecordSize]) {
    unsigned sum = 0;
    for (int i = 0; i < kSaveRecordSize; ++i)
        sum += record[i];
    return sum & 0x0F;
}

void MarkInvalid(unsigned char record[kSaveRecordSize]) {
    DebugPrint("ValidateGameData() : Invalid checksum; using default game data.\n");
    std::memcpy(record, defaultGameData.bytes, kGameDataSize);
    PutInt64(record + kSavedAtOffset, 0);
}

bool NameTooLong(const char* name) { return std::strlen(name) > static_cast<size_t>(kMaxSaveNameLength); }

void FileName(char out[32], const char* name, int index) {
    std::snprintf(out, 32, "%s%s", name, kExtensions[index]);
}

// Reads one copy; false when it cannot be opened or is short.
bool ReadCopy(const char* name, int index, unsigned char record[kSaveRecordSize],
              unsigned char check[kSaveRecordSize]) {
    char fileName[32];
    FileName(fileName, name, index);
    static unsigned char file[kSaveFileSize];
    int handle = FileOpen(fileName);
    int got = FileRead(handle, file, kSaveFileSize);
    FileClose(handle);
    if (handle == 0 || got < kSaveFileSize) return false;
    DecodeSaveFile(file, record, check);
    return true;
}

// The time a load would give a copy: its stamp when it is whole and its check
// data matches, else 0. Prints nothing.
int64_t CopyTime(const char* name, int index) {
    static unsigned char record[kSaveRecordSize], check[kSaveRecordSize];
    if (!ReadCopy(name, index, record, check) || !CheckBytesMatch(record, check)) return 0;
    return SavedAt(record);
}

// Writes one copy of the live record; `order` is 0 for the first file of the
// save and 1 for the second. False when a simulated kill ended the save.
bool WriteCopy(const char* name, int index, int order) {
    static unsigned char record[kSaveRecordSize], check[kSaveRecordSize], file[kSaveFileSize];
    BuildSaveRecord(gameData, saveClock(), record);
    MakeCheckBytes(record, check);
    EncodeSaveFile(record, check, file);
    char fileName[32];
    FileName(fileName, name, index);
    int bytes = killFile == order ? killBytes : kSaveFileSize;
    int handle = FileCreate(fileName);
    FileWrite(handle, file, bytes);
    FileClose(handle);
    return killFile != order;
}

} // namespace

bool LevelWon(int pack, int level) {
    if (pack < 1 || pack > 100 || level < 1 || level > 20) return false;
    return gameData.bytes[kCompletedOffset + (pack - 1) * 20 + (level - 1)] == 1;
}

void MarkLevelWon(int pack, int level) {
    if (pack < 1 || pack > 100 || level < 1 || level > 20) return;
    gameData.bytes[kCompletedOffset + (pack - 1) * 20 + (level - 1)] = 1;
}

int32_t LeadWord(const GameData& data) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(data.bytes[kLeadWordOffset + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

int PositionAddend(int i) { return (5 * i + (i >> 3)) & 7; }

unsigned char TransformByte(unsigned char b) {
    return static_cast<unsigned char>(((b & 0xF0) | ((b ^ (b >> 4)) & 0x0F)) ^ 0x5A);
}

unsigned char RestoreByte(unsigned char t) {
    unsigned u = t ^ 0x5Au;
    return static_cast<unsigned char>((u & 0xF0) | ((u ^ (u >> 4)) & 0x0F));
}

int64_t SavedAt(const unsigned char record[kSaveRecordSize]) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= uint64_t(record[kSavedAtOffset + i]) << (8 * i);
    return static_cast<int64_t>(v);
}

void BuildSaveRecord(const GameData& data, int64_t savedAt, unsigned char record[kSaveRecordSize]) {
    std::memcpy(record, data.bytes, kGameDataSize);
    std::memset(record + kPaddingOffset, 0, kSavedAtOffset - kPaddingOffset);
    PutInt64(record + kSavedAtOffset, savedAt);
}

void MakeCheckBytes(const unsigned char record[kSaveRecordSize], unsigned char check[kSaveRecordSize]) {
    unsigned c = ByteSum(record);
    for (int i = 0; i < kSaveRecordSize; ++i) {
        unsigned r = static_cast<unsigned>(RandomGet(8));
        c = (c + r) & 0x0F;
        check[i] = static_cast<unsigned char>((((r + PositionAddend(i)) & 0x0F) << 4) | c);
    }
}

bool CheckBytesMatch(const unsigned char record[kSaveRecordSize],
                     const unsigned char check[kSaveRecordSize]) {
    unsigned c = ByteSum(record);
    for (int i = 0; i < kSaveRecordSize; ++i) {
        // A step below zero wraps round the nibble.
        unsigned r = static_cast<unsigned>((check[i] >> 4) - PositionAddend(i)) & 0x0F;
        c = (c + r) & 0x0F;
        if (c != (check[i] & 0x0Fu)) return false;
    }
    return true;
}

void EncodeSaveFile(const unsigned char record[kSaveRecordSize], const unsigned char check[kSaveRecordSize],
                    unsigned char file[kSaveFileSize]) {
    for (int i = 0; i < kSaveRecordSize; ++i) {
        unsigned t = TransformByte(record[i]);
        unsigned k = check[i];
        unsigned word = ((k >> 4) << 12) | ((t & 0x0F) << 8) | ((k & 0x0F) << 4) | (t >> 4);
        file[2 * i] = static_cast<unsigned char>(word & 0xFF);
        file[2 * i + 1] = static_cast<unsigned char>(word >> 8);
    }
}

void DecodeSaveFile(const unsigned char file[kSaveFileSize], unsigned char record[kSaveRecordSize],
                    unsigned char check[kSaveRecordSize]) {
    for (int i = 0; i < kSaveRecordSize; ++i) {
        unsigned word = file[2 * i] | (unsigned(file[2 * i + 1]) << 8);
        unsigned t = (((word >> 8) & 0x0F)) | ((word & 0x0F) << 4);
        record[i] = RestoreByte(static_cast<unsigned char>(t));
        check[i] = static_cast<unsigned char>(((word >> 12) << 4) | ((word >> 4) & 0x0F));
    }
}

void ValidateGameData(unsigned char record[kSaveRecordSize], const unsigned char check[kSaveRecordSize]) {
    BuildDefaultGameData();
    if (!CheckBytesMatch(record, check)) {
        MarkInvalid(record);
        return;
    }
    DebugPrint("ValidateGameData() : Successfully loaded game data.\n");
}

void SaveGameData(const char* name) {
    if (name == nullptr) return;
    if (NameTooLong(name)) {
        DebugPrint("SaveGameData() : Filename contains too many characters.\n");
        return;
    }
    // The copy a load would pick now is rewritten last.
    int keep = CopyTime(name, kBackup) > CopyTime(name, kMain) ? kBackup : kMain;
    int first = keep == kMain ? kBackup : kMain;
    if (!WriteCopy(name, first, 0)) return;
    WriteCopy(name, keep, 1);
}

void LoadGameData(const char* name) {
    if (name == nullptr) return;
    if (NameTooLong(name)) {
        DebugPrint("LoadGameData() : Filename contains too many characters.\n");
        return;
    }
    static unsigned char records[2][kSaveRecordSize], checks[2][kSaveRecordSize];
    for (int index = kBackup; index <= kMain; ++index) {
        if (ReadCopy(name, index, records[index], checks[index])) {
            ValidateGameData(records[index], checks[index]);
        } else {
            BuildDefaultGameData();
            MarkInvalid(records[index]);
        }
    }
    int chosen = SavedAt(records[kBackup]) > SavedAt(records[kMain]) ? kBackup : kMain;
    std::memcpy(gameData.bytes, records[chosen], kGameDataSize);
}

void SetSaveClock(SaveClock clock) { saveClock = clock ? clock : SystemClock; }

void SetSaveKill(int writtenFile, int bytes) {
    killFile = writtenFile;
    killBytes = bytes < 0 ? 0 : (bytes > kSaveFileSize ? kSaveFileSize : bytes);
}

} // namespace twinsight
