// What the file calls refuse to touch, and what a failed save leaves behind:
// only regular files are read, written or deleted, and a save that fails
// part-way keeps the old content.
#include "corvella.h"
#include "runtime_fixture.h"
#include "test_system.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#ifdef _WIN32
#include "windows_pipe.h"
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
    // With "old content" saved in progress.sav and `dead` (a killed save's
    // new file) beside it: the same file in a sub-folder, one of this
    // program's id and names that only look like such files are written, a
    // start follows, and only the killed saves' files may be gone.
    // The program's folder among the user's data keeps its order of
    // pictures ("image-order"), saved the same way, so a killed start leaves
    // such a file there too.
    void ExpectStartRemovesOnlyKilledSaves(const std::string& dead, std::vector<std::string> kept) {
        testsys::SavedEnvironment userData(testsys::kUserDataVariable);
        testsys::SetEnvironment(testsys::kUserDataVariable, programDir() + "user");
        const std::string user = "user/corvella/game/";
        const std::string mine = ".saving-" + std::to_string(testsys::ProcessId()) + "-4";
        // Names a save never writes, though a lax reading of the numbers
        // (a sign, a space, a leading zero) would take them for the dead one's.
        const size_t idStart = std::string(".saving-").size();
        const std::string id = dead.substr(idStart, dead.find('-', idStart) - idStart);
        for (const std::string& lookalike :
             {".saving-+" + id + "-1", ".saving- " + id + "-1", ".saving-0" + id + "-1",
              ".saving-" + id + "-01", ".saving-" + id + "-+1"})
            kept.push_back(lookalike);
#ifndef _WIN32
        // Windows drops a space that ends a name: there this would be the
        // dead one's own name.
        kept.push_back(".saving-" + id + "-1 ");
#endif
        WriteFile("Documents/levels/" + dead, "partial");
        WriteFile("Documents/" + mine, "partial");
        WriteFile(user + "image-order", "kept");
        WriteFile(user + dead, "partial");
        for (const std::string& name : kept) {
            WriteFile("Documents/" + name, "kept");
            WriteFile(user + name, "kept");
        }

        Start();
        EXPECT_FALSE(fs::exists(Doc(dead)));
        EXPECT_FALSE(fs::exists(Doc("levels/" + dead))) << "sub-folders are cleared too";
        EXPECT_FALSE(fs::exists(Doc(mine)));
        EXPECT_FALSE(fs::exists(programDir() + user + dead)) << "the user's data folder is cleared too";
        for (const std::string& name : kept) {
            EXPECT_EQ(Read(Doc(name)), "kept") << name;
            EXPECT_EQ(Read(programDir() + user + name), "kept") << name;
        }
        EXPECT_EQ(Read(programDir() + user + "image-order"), "kept");
        EXPECT_EQ(Read(Doc("progress.sav")), "old content");
        EXPECT_EQ(TakeDiagnostics(), "");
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

#ifdef _WIN32
// Windows keeps no pipe in a folder: a pipe has a name of its own, which
// the calls that take a whole path are given, and in a folder the device
// names (NUL, with or without an extension) stand in for the pipe. Each of
// these would wait for data from the pipe, write to the device or read a
// folder.
TEST_F(FileSafetyTest, PipesAndFoldersAreNeverOpened) {
    Start();
    testsys::NamedPipe waiting("file");
    ASSERT_TRUE(waiting.made());
    const std::string pipe = waiting.name();
    fs::create_directories(Doc("folder"));
    ASSERT_TRUE(testsys::IsCharacterDevice(Doc("NUL")));
    ASSERT_TRUE(testsys::IsCharacterDevice(programDir() + "Assets/nul.txt"));
    EXPECT_EQ(FileOpenAsset("nul.txt"), 0);
    EXPECT_EQ(FileOpen("NUL"), 0);
    EXPECT_EQ(FileCreate("NUL"), 0);
    EXPECT_EQ(FileCreate("folder"), 0);
    char buffer[8];
    EXPECT_EQ(FileLoad(pipe.c_str(), buffer, 8), 0);
    EXPECT_EQ(FileGetSize(pipe.c_str()), 0);
    EXPECT_EQ(FileSave(pipe.c_str(), "abc", 3), 0);
    EXPECT_EQ(FileSave(Doc("folder").c_str(), "abc", 3), 0);
    EXPECT_EQ(FileSave(Doc("NUL").c_str(), "abc", 3), 0);
    EXPECT_EQ(FileLoad("NUL", buffer, 8), 0);
    EXPECT_TRUE(fs::is_directory(Doc("folder")));
    EXPECT_EQ(Others(programDir() + "Documents", "folder"), std::vector<std::string>{}) << "no file was made";
    EXPECT_EQ(TakeDiagnostics(), "");
}
#else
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
#endif

// Windows drops the dots and spaces that end a name, so "alias." would reach
// "alias": such names are refused there with a line, as device names are,
// while elsewhere they are names of their own.
TEST_F(FileSafetyTest, NamesEndingInADotOrASpaceNeverReachAnotherFile) {
    Start();
    WriteFile("Documents/alias", "kept");
    WriteFile("Documents/alias2", "kept");
    fs::create_directories(Doc("folder"));
    WriteFile("Documents/folder/inner", "kept");
#ifndef _WIN32
    fs::create_directories(Doc("folder."));
    WriteFile("Documents/alias ", "other");
#endif
    struct Case {
        const char* name;
        std::function<int(const std::string&)> call;
        int refused; // the call's result when refused
    } cases[] = {
        {"alias.", [](const std::string& p) { return FileSave(p.c_str(), "new", 3); }, 0},
        {"alias2 ", [](const std::string&) { return FileCreate("alias2 "); }, 0},
        {"alias.", [](const std::string&) { return FileOpen("alias."); }, 0},
        {"alias.", [](const std::string&) { return FileDelete("alias."); }, -1},
        {"folder./inner", [](const std::string& p) { return FileSave(p.c_str(), "new", 3); }, 0},
        {"alias ",
         [](const std::string& p) {
             char buffer[8];
             return FileLoad(p.c_str(), buffer, 8);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Doc(c.name);
        const int result = c.call(path);
#ifdef _WIN32
        EXPECT_EQ(result, c.refused);
        EXPECT_EQ(TakeDiagnostics(), "corvella: the name " + path +
                                         " ends in a dot or a space, which Windows drops; it is refused\n");
#else
        EXPECT_NE(result, c.refused) << "a name of its own here";
        EXPECT_EQ(TakeDiagnostics(), "");
#endif
    }
    EXPECT_EQ(Read(Doc("alias")), "kept");
    EXPECT_EQ(Read(Doc("alias2")), "kept");
    EXPECT_EQ(Read(Doc("folder/inner")), "kept");
}

TEST_F(FileSafetyTest, SaveReplacesTheWholeFileAndKeepsItsPermissions) {
    Start();
    std::string path = Doc("slot.sav");
    ASSERT_EQ(FileSave(path.c_str(), "old content", 11), 11);
#ifdef _WIN32
    // Windows keeps no mode of rights for owner, group and others; what the
    // replaced file keeps there are the marks its user gave it.
    const std::wstring wide = fs::path(path).wstring();
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(FileSave(path.c_str(), "new", 3), 3);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(GetFileAttributesW(wide.c_str()), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
#else
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(FileSave(path.c_str(), "new", 3), 3);
    EXPECT_EQ(Read(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    EXPECT_EQ(FileSave(path.c_str(), "", 0), 0);
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Others(programDir() + "Documents", "slot.sav"), std::vector<std::string>{});
}

// Saving through a symbolic link replaces the file it points to.
TEST_F(FileSafetyTest, SaveThroughALinkReplacesTheFileItPointsTo) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine makes no symbolic links: its CreateSymbolicLinkW succeeds and makes nothing";
#endif
    Start();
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
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit of a process to make a write fail part-way, nor a fork "
                    "to run one in";
#else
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
#endif
}

// Past the process's file-size limit a write fails instead of ending the
// program: the child below keeps the system's default for that signal until
// the runtime starts, so it is the runtime that makes the save survive.
TEST_F(FileSafetyTest, SavePastTheFileSizeLimitReportsAWriteError) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit of a process, nor a signal for it: a write there fails "
                    "only on a full disk";
#else
    std::string path = Doc("progress.sav");
    WriteFile("Documents/progress.sav", "old content");
    std::string big(100 * 1024, 'n');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        Start();
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        int result = FileSave(path.c_str(), big.data(), static_cast<int>(big.size()));
        _exit(result == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports a write error (-1)";
    EXPECT_EQ(Read(path), "old content");
    EXPECT_EQ(Others(programDir() + "Documents", "progress.sav"), std::vector<std::string>{});
#endif
}

#ifdef _WIN32
// A program started and held suspended, so that it runs no code; it ends
// when this object goes, or at End(), after which its id is still its own
// (no new program takes it) as long as the handle is open.
class HeldProgram {
  public:
    HeldProgram() {
        wchar_t self[MAX_PATH];
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return;
        if (CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                           &startup, &info_))
            CloseHandle(info_.hThread);
    }
    ~HeldProgram() {
        if (!info_.hProcess) return;
        End();
        CloseHandle(info_.hProcess);
    }
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;
    bool started() const { return info_.hProcess != nullptr; }
    std::string id() const { return std::to_string(info_.dwProcessId); }
    bool End() {
        TerminateProcess(info_.hProcess, 1);
        return WaitForSingleObject(info_.hProcess, 10000) == WAIT_OBJECT_0;
    }

  private:
    PROCESS_INFORMATION info_{};
};

// A program killed while saving leaves its new file beside the document; the
// next start removes such files when their program is gone (or has this
// program's id, which a killed earlier run may have had), and nothing else.
// Windows has no fork to kill in the middle of a save: the killed save's
// file is written here, named with the id of a program that has ended.
TEST_F(FileSafetyTest, StartRemovesTheNewFilesOfKilledSaves) {
    WriteFile("Documents/progress.sav", "old content");
    HeldProgram ended, running;
    ASSERT_TRUE(ended.started());
    ASSERT_TRUE(running.started());
    ASSERT_TRUE(ended.End());
    const std::string dead = ".saving-" + ended.id() + "-0";
    WriteFile("Documents/" + dead, "partial");
    ExpectStartRemovesOnlyKilledSaves(
        dead, {".saving-" + running.id() + "-0", "notes.saving-1", ".saving-x-1", ".saving-1-"});
}
#else
// A program killed while saving leaves its new file beside the document; the
// next start removes such files when their program is gone (or has this
// program's id, which a killed earlier run may have had), and nothing else.
TEST_F(FileSafetyTest, StartRemovesTheNewFilesOfKilledSaves) {
    std::string path = Doc("progress.sav");
    WriteFile("Documents/progress.sav", "old content");
    std::string big(4096, 'n');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Start();
        // Ends the program in the middle of the write, as a kill would.
        std::signal(SIGXFSZ, [](int) { _exit(7); });
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        FileSave(path.c_str(), big.data(), static_cast<int>(big.size()));
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7) << "the save was cut short";
    std::vector<std::string> left = Others(programDir() + "Documents", "progress.sav");
    ASSERT_EQ(left.size(), 1u) << "the killed save left its new file";
    ExpectStartRemovesOnlyKilledSaves(left[0],
                                      {".saving-1-0", "notes.saving-1", ".saving-x-1", ".saving-1-"});
}
#endif

// The new file's name does not grow with the document's, so a document whose
// name takes all the room a name may have is saved like any other.
TEST_F(FileSafetyTest, LongestNamesAreSaved) {
    Start();
    for (size_t length : {200u, 241u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        const std::string path = Doc(name);
        EXPECT_EQ(FileSave(path.c_str(), "first", 5), 5);
        EXPECT_EQ(FileSave(path.c_str(), "second", 6), 6);
        EXPECT_EQ(Read(path), "second");
        EXPECT_EQ(Others(programDir() + "Documents", name), std::vector<std::string>{});
        fs::remove(path);
    }
}

// A folder that takes no new file, holding a file the program may write: the
// save rewrites the file in place. A new file there still cannot be made.
// The child runs without the rights of the superuser, who may write anywhere.
TEST_F(FileSafetyTest, SaveInAClosedFolderRewritesAWritableFileInPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine runs the tests with the rights of the superuser and keeps no access list of a "
                    "folder, so no folder refuses this program new files";
#else
    Start();
    const std::string folder = Doc("closed");
    WriteFile("Documents/closed/slot.sav", "old content, longer than the new");
    ASSERT_EQ(chmod(Doc("closed/slot.sav").c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(chmod(programDir().c_str(), 0755), 0);
    const std::string slot = Doc("closed/slot.sav"), fresh = Doc("closed/new.sav");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (FileSave(slot.c_str(), "new", 3) != 3) _exit(1);
        if (FileSave(fresh.c_str(), "x", 1) != 0) _exit(2);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the writable file was not saved; 2: a new file was made";
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(Read(slot), "new");
    EXPECT_EQ(Others(folder, "slot.sav"), std::vector<std::string>{});
#endif
}

// The size comes back as an int; a file past its range is refused with a
// line instead of coming back as a negative size.
TEST_F(FileSafetyTest, SizesPastTheIntRangeAreRefused) {
    Start();
    struct Case {
        uintmax_t size;
        int result;
        const char* diagnostic;
    };
    const Case cases[] = {
        {2147483647u, 2147483647, ""},
        {2147483648u, 0, "FileGetSize - file larger than 2147483647 bytes\n"},
        {3221225472u, 0, "FileGetSize - file larger than 2147483647 bytes\n"},
    };
    const std::string path = Doc("sparse.bin");
    WriteFile("Documents/sparse.bin", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        fs::resize_file(path, c.size); // sparse: no blocks are written
        EXPECT_EQ(FileGetSize(path.c_str()), c.result);
        EXPECT_EQ(TakeDiagnostics(), c.diagnostic);
    }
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
