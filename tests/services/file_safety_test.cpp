// What the file calls refuse to touch, and what a failed save leaves behind:
// only regular files are read, written or deleted, and a save that fails
// part-way keeps the old content.
#include "corvella.h"
#include "runtime_fixture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileSafetyTest : public RuntimeTest {
  protected:
    std::string Doc(const std::string& name) const { return programDir() + "Documents/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder other than the given ones: leftovers of a save.
    std::vector<std::string> Others(const std::string& folder, const std::string& keep) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != keep) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(FileSafetyTest, DeleteRemovesDocumentsButNeverFolders) {
    Start();
    fs::create_directories(Doc("empty"));
    fs::create_directories(Doc("full/inner"));
    EXPECT_EQ(FileDelete("empty"), -1);
    EXPECT_EQ(FileDelete("full/inner"), -1);
    EXPECT_TRUE(fs::is_directory(Doc("empty")));
    EXPECT_TRUE(fs::is_directory(Doc("full/inner")));
    WriteFile("Documents/full/inner/save.bin", "x");
    EXPECT_EQ(FileDelete("full/inner/save.bin"), 0);
    EXPECT_FALSE(fs::exists(Doc("full/inner/save.bin")));
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(FileSafetyTest, PipesAndFoldersAreNeverOpened) {
    Start();
    ASSERT_EQ(mkfifo(Doc("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((programDir() + "Assets/pipe").c_str(), 0600), 0);
    fs::create_directories(Doc("folder"));
    // Each of these would block on the pipe (no writer) or read a folder.
    EXPECT_EQ(FileOpenAsset("pipe"), 0);
    EXPECT_EQ(FileOpen("pipe"), 0);
    EXPECT_EQ(FileCreate("pipe"), 0);
    EXPECT_EQ(FileCreate("folder"), 0);
    char buffer[8];
    EXPECT_EQ(FileLoad(Doc("pipe").c_str(), buffer, 8), 0);
    EXPECT_EQ(FileGetSize(Doc("pipe").c_str()), 0);
    EXPECT_EQ(FileSave(Doc("pipe").c_str(), "abc", 3), 0);
    EXPECT_EQ(FileSave(Doc("folder").c_str(), "abc", 3), 0);
    EXPECT_EQ(FileLoad("/dev/zero", buffer, 8), 0);
    struct stat st {};
    ASSERT_EQ(stat(Doc("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it was";
    EXPECT_TRUE(fs::is_directory(Doc("folder")));
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(FileSafetyTest, SaveReplacesTheWholeFileAndKeepsItsPermissions) {
    Start();
    std::string path = Doc("slot.sav");
    ASSERT_EQ(FileSave(path.c_str(), "old content", 11), 11);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(FileSave(path.c_str(), "new", 3), 3);
    EXPECT_EQ(Read(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FileSave(path.c_str(), "", 0), 0);
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Others(programDir() + "Documents", "slot.sav"), std::vector<std::string>{});

    // Saving through a symbolic link replaces the file it points to.
    fs::create_directories(programDir() + "real");
    WriteFile("real/data.bin", "old");
    fs::create_symlink(programDir() + "real/data.bin", Doc("link.bin"));
    EXPECT_EQ(FileSave(Doc("link.bin").c_str(), "newer", 5), 5);
    EXPECT_TRUE(fs::is_symlink(Doc("link.bin")));
    EXPECT_EQ(Read(programDir() + "real/data.bin"), "newer");
}

// A write that fails part-way: a child process may write at most 16 bytes
// per file (the file-size limit), so saving 4096 bytes fails as on a full
// disk. The old content must survive and no new file may be left over.
TEST_F(FileSafetyTest, FailedSaveKeepsTheOldContent) {
    Start();
    std::string path = Doc("progress.sav");
    std::string old(64, 'o');
    ASSERT_EQ(FileSave(path.c_str(), old.data(), static_cast<int>(old.size())), 64);
    std::string big(4096, 'n');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with an error instead of ending the process
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        int result = FileSave(path.c_str(), big.data(), static_cast<int>(big.size()));
        _exit(result == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save reports a write error (-1)";
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Others(programDir() + "Documents", "progress.sav"), std::vector<std::string>{});
}

TEST_F(FileSafetyTest, NullBuffersAreRefusedWithTheCallsDiagnostic) {
    Start();
    std::string path = Doc("data.bin");
    ASSERT_EQ(FileSave(path.c_str(), "kept", 4), 4);
    EXPECT_EQ(FileLoad(path.c_str(), nullptr, 4), 0);
    EXPECT_EQ(TakeDiagnostics(), "FileLoad - buffer is null\n");
    EXPECT_EQ(FileSave(path.c_str(), nullptr, 4), 0);
    EXPECT_EQ(TakeDiagnostics(), "FileSave - buffer is null\n");
    EXPECT_EQ(Read(path), "kept");
    // A null path is a file that cannot be opened; a count of 0 needs no buffer.
    char buffer[4];
    EXPECT_EQ(FileLoad(nullptr, buffer, 4), 0);
    EXPECT_EQ(FileSave(nullptr, "x", 1), 0);
    EXPECT_EQ(FileGetSize(nullptr), 0);
    EXPECT_EQ(FileLoad(path.c_str(), nullptr, 0), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
}

} // namespace
