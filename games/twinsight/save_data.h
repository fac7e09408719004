// Twinsight's progress record and its two save files.
//
// The live record says which levels the player has won. Every save writes it
// twice, to "<name>.bak" and "<name>.sav" under Documents/, each copy stamped
// with the time of writing and carried by check data; a load validates both
// copies and keeps the newer valid one, the main file winning a tie.
//
// A save file is 8032 bytes: 4016 little-endian 16-bit words, one per byte of
// the 4016-byte save record, each word holding that record byte (transformed)
// and its check byte. The fixed choices of this format:
//
//   * Byte transformation, applied to each record byte b before it is stored:
//       t = ((b & 0xF0) | ((b ^ (b >> 4)) & 0x0F)) ^ 0x5A
//     and undone on reading by
//       u = t ^ 0x5A;  b = (u & 0xF0) | ((u ^ (u >> 4)) & 0x0F).
//     Either nibble of t changes the low nibble of b, so a damaged nibble
//     always changes the byte sum the check data starts from.
//   * Nibble order inside a word, from the highest nibble down:
//       bits 15..12 high nibble of the check byte,
//       bits 11..8  low nibble of the transformed byte,
//       bits 7..4   low nibble of the check byte,
//       bits 3..0   high nibble of the transformed byte.
//   * Position addend of check byte i: a(i) = (5 i + (i >> 3)) mod 8.
//
// Check byte i holds (r_i + a(i)) in its high nibble, r_i a random step 0..7,
// and in its low nibble the running check c_i = (S + r_0 + ... + r_i) mod 16,
// S being the sum of the record's 4016 bytes.
#pragma once

#include <cstdint>

namespace twinsight {

constexpr int kGameDataSize = 4004;
constexpr int kSaveRecordSize = 4016;
constexpr int kSaveFileSize = 2 * kSaveRecordSize;
constexpr int kMaxSaveNameLength = 27;

// Offsets inside the game record.
constexpr int kLeadWordOffset = 0;
constexpr int kCompletedOffset = 4;     // 100 rows of 20 bytes: row pack-1, column level-1
constexpr int kSpareTableOffset = 2004; // 100 rows of 20 bytes, carried unchanged
// Offsets inside the save record.
constexpr int kPaddingOffset = 4004;
constexpr int kSavedAtOffset = 4008;
constexpr int32_t kDefaultLeadWord = 34;

struct GameData {
    unsigned char bytes[kGameDataSize];
};

// The live record, all zero until LoadGameData fills it.
extern GameData gameData;

bool LevelWon(int pack, int level);
void MarkLevelWon(int pack, int level);
int32_t LeadWord(const GameData& data);

void SaveGameData(const char* name);
void LoadGameData(const char* name);
// Checks a decoded save record against its check bytes; an invalid record is
// replaced by the default game data with time 0. Prints the outcome.
void ValidateGameData(unsigned char record[kSaveRecordSize], const unsigned char check[kSaveRecordSize]);

// --- The format's pieces, shared by the save and load and by the tests.

int PositionAddend(int i);
unsigned char TransformByte(unsigned char b);
unsigned char RestoreByte(unsigned char t);
int64_t SavedAt(const unsigned char record[kSaveRecordSize]);
// A fresh save record of a game record stamped with a time.
void BuildSaveRecord(const GameData& data, int64_t savedAt, unsigned char record[kSaveRecordSize]);
// Check bytes with fresh random steps.
void MakeCheckBytes(const unsigned char record[kSaveRecordSize], unsigned char check[kSaveRecordSize]);
// True when every check position matches; prints nothing.
bool CheckBytesMatch(const unsigned char record[kSaveRecordSize], const unsigned char check[kSaveRecordSize]);
void EncodeSaveFile(const unsigned char record[kSaveRecordSize], const unsigned char check[kSaveRecordSize],
                    unsigned char file[kSaveFileSize]);
void DecodeSaveFile(const unsigned char file[kSaveFileSize], unsigned char record[kSaveRecordSize],
                    unsigned char check[kSaveRecordSize]);

// The clock that stamps saves: seconds since 1970. Tests put in their own;
// null brings back the system clock.
using SaveClock = int64_t (*)();
void SetSaveClock(SaveClock clock);

// Simulates a program killed in the middle of the next saves: the file written
// `writtenFile`-th by a save (0 the first, 1 the second) gets only its first
// `bytes` bytes, and nothing after it is written; bytes = 8032 on file 0 is a
// kill between the two files. writtenFile -1 (the default) writes everything.
void SetSaveKill(int writtenFile, int bytes);

} // namespace twinsight
