// File storage: the slot table, the open modes, transfers and the names a
// game may use.
#include "corvella.h"
#include "runtime_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Drives the file calls as a game would and compares their results with what is really on disk.
// Each test calls Start first, usually plants files with WriteFile, then works through the integer
// handles that FileOpen, FileOpenAsset and FileCreate return. Doc and Read look at the same files
// from outside the runtime, so a wrong return value and a wrong file both show. Many checks expect
// exact handle numbers, so the order of opens and closes within a test matters.
class FilesTest : public RuntimeTest {
  protected:
    std::string Doc(const std::string& name) const { return programDir() + "Documents/" + name; }
    // Binary mode keeps carriage returns and zero bytes as stored. A file that cannot be opened
    // gives an empty string, the same as an empty file.
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override {
        // No file operation ever prints anything.
        EXPECT_EQ(TakeDiagnostics(), "");
        RuntimeTest::TearDown();
    }
};

TEST_F(FilesTest, FirstHandleIsOneAndAClosedSlotIsReused) {
    Start();
    WriteFile("Documents/a.bin", "aaaa");
    EXPECT_EQ(FileOpen("a.bin"), 1);
    EXPECT_EQ(FileOpen("a.bin"), 2);
    EXPECT_EQ(FileClose(1), 1);
    EXPECT_EQ(FileClose(1), 0); // already closed
    // The lowest free slot is taken: 1 has just been freed, and the next open gets 3 because 2 is
    // still in use.
    EXPECT_EQ(FileOpen("a.bin"), 1);
    EXPECT_EQ(FileOpen("a.bin"), 3);

    // A new program starts with an empty table.
    Finish();
    // Handles 1, 2 and 3 were left open at Finish, so getting 1 again shows that they did not
    // carry over.
    Start();
    EXPECT_EQ(FileOpen("a.bin"), 1);
}

TEST_F(FilesTest, FullTableOpensNothing) {
    Start();
    WriteFile("Documents/old.bin", "x");
    WriteFile("Assets/asset.bin", "x");
    // Handles run from 1 to 29. ASSERT stops the test here, since the checks below mean nothing
    // unless the table is full.
    for (int i = 1; i <= 29; ++i)
        ASSERT_EQ(FileCreate(("f" + std::to_string(i)).c_str()), i);
    // With no slot free, the create must fail before it touches the disk, or an empty f30 would be
    // left behind.
    EXPECT_EQ(FileCreate("f30"), 0);
    EXPECT_FALSE(fs::exists(Doc("f30")));
    EXPECT_EQ(FileOpen("old.bin"), 0);
    EXPECT_EQ(FileOpenAsset("asset.bin"), 0);

    // Slot 7 becomes the only free one, so the next handle can only be 7.
    EXPECT_EQ(FileClose(7), 1);
    EXPECT_EQ(FileCreate("f30"), 7);
    EXPECT_TRUE(fs::exists(Doc("f30")));
}

TEST_F(FilesTest, OpenAndCreateOfDocuments) {
    Start();
    EXPECT_EQ(FileOpen("new.sav"), 0);
    int h = FileCreate("new.sav");
    EXPECT_EQ(h, 1);
    EXPECT_TRUE(fs::exists(Doc("new.sav")));
    EXPECT_EQ(fs::file_size(Doc("new.sav")), 0u);
    EXPECT_EQ(FileClose(h), 1);

    // Creating an existing document empties it at once, before any write.
    WriteFile("Documents/full.sav", std::string(100, 'z'));
    h = FileCreate("full.sav");
    ASSERT_NE(h, 0);
    // Measured while the handle is still open, so the old 100 bytes are gone without waiting for a
    // close.
    EXPECT_EQ(fs::file_size(Doc("full.sav")), 0u);
    FileClose(h);

    // A sub-folder must exist.
    EXPECT_EQ(FileCreate("saves/slot.sav"), 0);
    fs::create_directories(Doc("saves"));
    h = FileCreate("saves/slot.sav");
    EXPECT_NE(h, 0);
    FileClose(h);
    EXPECT_TRUE(fs::exists(Doc("saves/slot.sav")));
}

TEST_F(FilesTest, TransfersAreBinaryAndReadsStopAtTheEnd) {
    Start();
    std::string bytes;
    // Repeats CR, LF and zero: text mode could alter the line endings, and string handling would
    // stop at the first zero.
    for (int i = 0; i < 100; ++i)
        bytes.push_back(static_cast<char>(i % 3 == 0 ? '\r' : i % 3 == 1 ? '\n' : 0));
    WriteFile("Assets/Images/data.bin", bytes);

    int h = FileOpenAsset("Images/data.bin");
    ASSERT_EQ(h, 1);
    static char buffer[8032];
    // The filler shows how far the read wrote: byte 100, the first past the data, must still be
    // 'q'.
    std::memset(buffer, 'q', sizeof buffer);
    EXPECT_EQ(FileRead(h, buffer, 8032), 100);
    EXPECT_EQ(std::string(buffer, 100), bytes);
    EXPECT_EQ(buffer[100], 'q');
    EXPECT_EQ(FileRead(h, buffer, 8032), 0);
    // Assets are read only.
    EXPECT_EQ(FileWrite(h, "abc", 3), 0);
    EXPECT_EQ(FileClose(h), 1);
    EXPECT_EQ(Read(programDir() + "Assets/Images/data.bin"), bytes);

    h = FileCreate("copy.bin");
    EXPECT_EQ(FileWrite(h, bytes.data(), 100), 100);
    EXPECT_EQ(FileClose(h), 1);
    EXPECT_EQ(Read(Doc("copy.bin")), bytes);
}

TEST_F(FilesTest, SeekAndChangesOfDirection) {
    Start();
    WriteFile("Documents/rw.bin", "0123456789");
    int h = FileOpen("rw.bin");
    ASSERT_NE(h, 0);
    char got[4] = {};
    // A write straight after a read goes where the read stopped, and a read
    // straight after a write continues after it.
    EXPECT_EQ(FileRead(h, got, 3), 3);
    EXPECT_EQ(std::string(got, 3), "012");
    // The read stopped at 3, so "ab" replaces "34" and the next read starts at 5.
    EXPECT_EQ(FileWrite(h, "ab", 2), 2);
    EXPECT_EQ(FileRead(h, got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "56");

    EXPECT_EQ(FileSeek(h, 8), 1);
    // Starting at 8, "XYZ" replaces "89" and adds one byte, so 10 bytes become 11.
    EXPECT_EQ(FileWrite(h, "XYZ", 3), 3); // grows the file
    EXPECT_EQ(FileSeek(h, 0), 1);
    char all[16] = {};
    EXPECT_EQ(FileRead(h, all, 16), 11);
    EXPECT_EQ(std::string(all, 11), "012ab567XYZ");
    EXPECT_EQ(FileSeek(h, -1), 0);
    EXPECT_EQ(FileClose(h), 1);
    EXPECT_EQ(Read(Doc("rw.bin")), "012ab567XYZ");
}

TEST_F(FilesTest, BadHandlesAndCountsDoNothing) {
    Start();
    WriteFile("Documents/keep.bin", "keep");
    int h = FileOpen("keep.bin");
    ASSERT_EQ(h, 1);
    char buffer[8] = "-------";
    // 0 is the failure value, 2 and 29 are valid slots with nothing open, and 30 is the first
    // number past the table.
    for (int bad : {0, -1, 2, 29, 30, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(FileRead(bad, buffer, 4), 0);
        EXPECT_EQ(FileWrite(bad, "zzzz", 4), 0);
        EXPECT_EQ(FileSeek(bad, 0), 0);
        EXPECT_EQ(FileClose(bad), 0);
    }
    // Refused transfers must not move the position either, or the full read of 4 bytes below would
    // come up short.
    EXPECT_EQ(FileRead(h, buffer, -4), 0);
    EXPECT_EQ(FileRead(h, nullptr, 4), 0);
    EXPECT_EQ(FileWrite(h, "zzzz", -4), 0);
    EXPECT_EQ(FileWrite(h, nullptr, 4), 0);
    EXPECT_EQ(std::string(buffer), "-------");
    EXPECT_EQ(FileRead(h, buffer, 4), 4); // the handle still works from the start
    EXPECT_EQ(FileClose(h), 1);
    EXPECT_EQ(Read(Doc("keep.bin")), "keep");
}

TEST_F(FilesTest, DeleteRemovesOnlyExistingDocuments) {
    Start();
    WriteFile("Documents/gone.sav", "x");
    // Success is 0 and failure -1 here, unlike FileClose and FileSeek, where 1 is success and 0
    // failure.
    EXPECT_EQ(FileDelete("gone.sav"), 0);
    EXPECT_FALSE(fs::exists(Doc("gone.sav")));
    EXPECT_EQ(FileDelete("gone.sav"), -1);
    EXPECT_EQ(FileDelete("never.sav"), -1);
    // Deleting uses no slot.
    EXPECT_EQ(FileCreate("next.sav"), 1);
}

TEST_F(FilesTest, NamesCannotLeaveTheGamesFolders) {
    Start();
    WriteFile("victim.txt", "safe");
    WriteFile("Documents/doc.txt", "doc");
    // Names are refused for their form, not for where they lead: "../Documents/doc.txt" leads from
    // Documents back to a file that exists. Backslash and drive forms are refused as well.
    const char* names[] = {
        "../victim.txt",  "../Documents/doc.txt", "sub/../../victim.txt", "..",           "a/..",
        "..\\victim.txt", "/tmp/corvella-escape", "\\victim.txt",         "C:victim.txt", "",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileOpenAsset(name), 0);
        EXPECT_EQ(FileOpen(name), 0);
        EXPECT_EQ(FileCreate(name), 0);
        EXPECT_EQ(FileDelete(name), -1);
    }
    EXPECT_EQ(FileOpen(nullptr), 0);
    EXPECT_EQ(FileDelete(nullptr), -1);
    EXPECT_EQ(Read(programDir() + "victim.txt"), "safe");
    EXPECT_FALSE(fs::exists("/tmp/corvella-escape"));

    // Dots inside a name are only a name.
    int h = FileCreate("a..b");
    EXPECT_EQ(h, 1);
    FileClose(h);
    EXPECT_TRUE(fs::exists(Doc("a..b")));
    // A folder is not a file.
    fs::create_directories(programDir() + "Assets/Images");
    // The folder was created just above, so the open fails because of what it is, not because it
    // is absent.
    EXPECT_EQ(FileOpenAsset("Images"), 0);
}

} // namespace
