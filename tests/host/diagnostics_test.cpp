// Diagnostics, the log file, the program's folders and whole-file operations.
#include "core/diag.h"
#include "core/paths.h"
#include "corvella.h"
#include "host/host.h"
#include "runtime_fixture.h"

#include <sys/stat.h>
#ifdef _WIN32
#include "windows_pipe.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace corvella;

namespace {

// Checks what the program prints about itself and where it keeps its files. Diagnostics are read
// back in three ways: from the fixture's collected text, from captured standard error and from the
// log file. The log tests drive a whole run through RunCommandLine, with the game's init hook
// printing lines and the exit code as the verdict; the others call the library functions directly.
// Files go under programDir(), whose result already ends in a separator, so names are appended to
// it as they are.
class DiagnosticsTest : public RuntimeTest {};

// 300 characters go in and 255 come out, without a newline added. The second line comes back alone
// because TakeDiagnostics empties what it returns.
TEST_F(DiagnosticsTest, DebugPrintCutsAt255Characters) {
    std::string text(300, 'd');
    DebugPrint("%s", text.c_str());
    EXPECT_EQ(TakeDiagnostics(), std::string(255, 'd'));
    DebugPrint("ViewSetxy - view does not exist\n");
    EXPECT_EQ(TakeDiagnostics(), "ViewSetxy - view does not exist\n");
}

// Runs the command line as the program entry does; returns the exit code and
// what reached standard error.
int RunCommandLine(std::vector<std::string> args, std::string* err) {
    // The pointers lead into the strings of args, which is taken by value so that HostMain gets
    // writable text that lives until it returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStderr();
    int code = HostMain(static_cast<int>(argv.size()), argv.data());
    *err = testing::internal::GetCapturedStderr();
    // Quiet is left on whatever the run chose, so a test that needs standard error again must turn
    // it off itself.
    DiagSetQuiet(true);
    return code;
}

// Binary mode keeps line ends as they were written. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(DiagnosticsTest, QuietLogGetsEveryLineAndStandardErrorNone) {
    testgame::hooks().init = [] {
        DebugPrint("from the game\n");
        UrlOpen("http://example.invalid/");
        DisplayModeSet();
    };
    const std::string log = programDir() + "run.log";
    std::string err;
    // The folder "missing" does not exist, so the screenshot fails at the end of the run and its
    // line follows the game's own in the log.
    int code = RunCommandLine({"game", "--headless", "--quiet", "--frames", "2", "--log", log, "--screenshot",
                               programDir() + "missing/shot.png"},
                              &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadAll(log), "from the game\n"
                            "corvella: open url: http://example.invalid/\n"
                            "corvella: display mode: 800 x 600\n"
                            "corvella: cannot write the screenshot " +
                                programDir() + "missing/shot.png\n");
    // A picture that was asked for and not written fails the run.
    EXPECT_EQ(code, kExitOutputFailed);
}

TEST_F(DiagnosticsTest, LogOnAFullDiskIsReportedOnceAndFailsTheRun) {
#ifdef _WIN32
    // The skip returns from the test at once, so the rest is compiled on Windows but not run
    // there.
    GTEST_SKIP() << "Windows has no device that is always full, like /dev/full";
#endif
    testgame::hooks().init = [] {
        DebugPrint("one\n");
        // The second line shows that the failure is reported once, and that standard error still
        // gets lines after the log is lost.
        DebugPrint("two\n");
    };
    std::string err;
    int code = RunCommandLine({"game", "--headless", "--frames", "1", "--log", "/dev/full"}, &err);
    EXPECT_EQ(err, "one\ncorvella: cannot write the log file; later lines are lost\ntwo\n");
    EXPECT_EQ(code, kExitOutputFailed);
}

// The log is opened without waiting: a named pipe (with or without a reader)
// or a folder is refused before the run starts, with the exit code of a log
// that cannot be written; a regular file or a device is taken.
TEST_F(DiagnosticsTest, LogThatIsNotAFileOrADeviceIsRefusedAtOnce) {
#ifdef _WIN32
    // Windows' pipes have names of their own: one whose server waits for a
    // client, which the log would reach at once, and one whose only
    // instance is taken, which would make the log wait for it.
    testsys::NamedPipe waiting("log-waiting"), busy("log-busy");
    ASSERT_TRUE(waiting.made());
    ASSERT_TRUE(busy.made());
    ASSERT_TRUE(busy.Take());
    const std::string logs[] = {waiting.name(), busy.name(), programDir()};
    const char* devices[] = {"NUL"};
#else
    const std::string lonely = programDir() + "lonely.fifo", read = programDir() + "read.fifo";
    ASSERT_EQ(mkfifo(lonely.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(read.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer. The reader stays open until the loop
    // is done, so that this pipe could be opened for writing and must be refused for what it is.
    int reader = open(read.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string logs[] = {lonely, read, programDir()};
    // /dev/full passes here because opening it succeeds and this run writes no line to it.
    const char* devices[] = {"/dev/null", "/dev/full"};
#endif
    for (const std::string& log : logs) {
        SCOPED_TRACE(log);
        std::string err;
        // RunCommandLine left quiet on in the pass before, which would keep the expected line from
        // standard error.
        DiagSetQuiet(false);
        int code = RunCommandLine({"game", "--headless", "--frames", "1", "--log", log}, &err);
        const std::string line =
            "corvella: cannot write the log file " + log + ": not a regular file or a terminal\n";
        EXPECT_EQ(err, line);
        EXPECT_EQ(TakeDiagnostics(), line);
        EXPECT_EQ(code, kExitUsage);
    }
#ifndef _WIN32
    close(reader);
#endif
    for (const char* device : devices) {
        std::string err;
        EXPECT_EQ(RunCommandLine({"game", "--headless", "--frames", "1", "--quiet", "--log", device}, &err),
                  0)
            << device;
    }
}

TEST_F(DiagnosticsTest, StrFormatReportsTextsThatDoNotFit) {
    // Larger than the 512 bytes StrFormat fills: 511 characters and the terminating null fit,
    // while a 512th makes the result negative.
    char buffer[600];
    EXPECT_EQ(StrFormat(buffer, "%d:%s", 7, "x"), 3);
    EXPECT_STREQ(buffer, "7:x");
    std::string fits(511, 'f');
    EXPECT_EQ(StrFormat(buffer, "%s", fits.c_str()), 511);
    std::string tooLong(512, 'g');
    EXPECT_LT(StrFormat(buffer, "%s", tooLong.c_str()), 0);
    EXPECT_EQ(std::string(buffer), std::string(511, 'g')) << "the cut text stays inside 512 bytes";
}

TEST_F(DiagnosticsTest, LogWriteAppendsStampedLinesInTheCurrentFolder) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the first check
    // that could leave the test.
    fs::current_path(programDir());
    LogWrite("first");
    LogWrite("second line");
    fs::current_path(old);
    std::ifstream f(programDir() + "log.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    std::regex line(
        R"((\d\d/\d\d/\d\d \d\d:\d\d:\d\d) first\*\n(\d\d/\d\d/\d\d \d\d:\d\d:\d\d) second line\*\n)");
    std::smatch m;
    // The matches point into this string, so it must outlive m.
    std::string text = ss.str();
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    // The year is printed as two digits: the calendar year minus 2000.
    time_t now = time(nullptr);
    tm t{};
#ifdef _WIN32
    localtime_s(&t, &now);
#else
    localtime_r(&now, &t);
#endif
    char year[16];
    // tm_year counts from 1900: for 2031 it is 131, and 131 + 1900 - 2000 gives "/31 ". The slash
    // and the space pin the number to the end of the date.
    snprintf(year, sizeof year, "/%02d ", t.tm_year + 1900 - 2000);
    EXPECT_NE(m[1].str().find(year), std::string::npos) << m[1];
}

TEST_F(DiagnosticsTest, ModuleFolderKeepsItsSeparator) {
    struct Case {
        const char* program;
        const char* folder;
    } cases[] = {
        {"C:\\Games\\Demo\\demo.exe", "C:\\Games\\Demo\\"},
        {"/opt/games/tintfall/Tintfall", "/opt/games/tintfall/"},
        {"demo", "demo"},
        {"/demo", "/demo"}, // the first character is never taken as the separator
    };
    // The cut falls after the last separator of either kind; a name without one comes back whole.
    for (const Case& c : cases) {
        char out[kPathSize];
        ModuleFolderFromProgramPath(c.program, out, sizeof out);
        EXPECT_STREQ(out, c.folder);
    }
}

TEST_F(DiagnosticsTest, SetUpBuildsAndCreatesTheFolders) {
    PathsInitModuleFolder("C:\\Games\\Demo\\demo.exe");
    PathsSetUpFolders();
    EXPECT_STREQ(ModuleFolder(), "C:\\Games\\Demo\\");
    EXPECT_STREQ(ModuleFolderSlash(), "C:/Games/Demo/");
    EXPECT_STREQ(DocumentsFolder(), "C:/Games/Demo/Documents/");
    EXPECT_STREQ(AssetsFolder(), "C:/Games/Demo/Assets/");

    // Start sets the folders anew from the test's own program folder, replacing the ones built
    // above.
    Start();
    struct stat st {};
    EXPECT_EQ(stat((programDir() + "Documents").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(stat((programDir() + "Assets").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(std::string(DocumentsFolder()), programDir() + "Documents/");
}

TEST_F(DiagnosticsTest, WholeFileOperations) {
    std::string path = programDir() + "data.bin";
    const char bytes[] = "0123456789";
    EXPECT_EQ(FileSave(path.c_str(), bytes, 10), 10);
    EXPECT_EQ(FileGetSize(path.c_str()), 10);

    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(FileLoad(path.c_str(), buffer, 4), 4);
    // Five characters are compared though four were loaded: the '#' shows that FileLoad adds no
    // terminating null.
    EXPECT_EQ(std::string(buffer, 5), "0123#");
    EXPECT_EQ(FileLoad(path.c_str(), buffer, 32), 10) << "n larger than the file gives the file's size";

    std::memset(buffer, '#', sizeof buffer);
    std::string missing = programDir() + "missing.bin";
    EXPECT_EQ(FileLoad(missing.c_str(), buffer, 8), 0);
    EXPECT_EQ(buffer[0], '#') << "a missing file leaves the buffer untouched";
    EXPECT_EQ(FileGetSize(missing.c_str()), 0);
    EXPECT_EQ(FileSave((programDir() + "no/such/folder.bin").c_str(), bytes, 3), 0);

    EXPECT_EQ(FileSave(path.c_str(), bytes, 3), 3) << "saving truncates an existing file";
    EXPECT_EQ(FileGetSize(path.c_str()), 3);
}

} // namespace
