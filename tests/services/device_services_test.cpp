// Elapsed time, opening a URL (on the headless backend and through the
// desktop's spawn path) and the display mode.
#include "corvella.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#ifdef _WIN32
#include "windows_pipe.h"

#include <shellapi.h>

#include <chrono>
#include <cwchar>
#include <thread>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The stand-in handler of a URL scheme on Windows is this program itself,
// which the shell starts with the record's path and the URL: it writes each
// argument after the path on a line of its own and ends before any test
// runs.
constexpr wchar_t kRecordArguments[] = L"--record-arguments";

[[maybe_unused]] const bool g_ranAsHandler = [] {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3 || std::wcscmp(argv[1], kRecordArguments) != 0) return false;
    std::string lines;
    for (int i = 3; i < argc; ++i) {
        char utf8[4096];
        int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, utf8, sizeof utf8, nullptr, nullptr);
        lines += std::string(utf8, n > 0 ? n - 1 : 0) + "\n";
    }
    const std::wstring part = std::wstring(argv[2]) + L".part";
    std::ofstream(part.c_str(), std::ios::binary) << lines;
    MoveFileW(part.c_str(), argv[2]);
    ExitProcess(0);
}();
#endif

using DeviceServicesTest = RuntimeTest;

TEST_F(DeviceServicesTest, ElapsedTimeCountsFromTheEndOfSetUp) {
    static std::vector<int> seen;
    seen.clear();
    // A clock far from 0, so a count that was never started would show.
    corvella::HeadlessSetClock(100000);
    testgame::hooks().init = [] { seen.push_back(TimeGetElapsed()); };
    testgame::hooks().frame = [] {
        seen.push_back(TimeGetElapsed());
        seen.push_back(TimeGetElapsed());
    };
    Start();
    RunUntilFrame(2);
    // Frames run every 33 ms of the virtual clock.
    EXPECT_EQ(seen, (std::vector<int>{0, 33, 0, 33, 0}));
}

TEST_F(DeviceServicesTest, ElapsedTimeIsRightAcrossTheClockWrap) {
    corvella::HeadlessSetClock(0xFFFFFFF0u);
    Start();
    corvella::HeadlessSetClock(0x10);
    EXPECT_EQ(TimeGetElapsed(), 0x20);
}

TEST_F(DeviceServicesTest, UrlOpenHandsTheWholeTextToTheDesktop) {
    Start();
    const char* url = "http://example.invalid/a b;$(x)&c=\"d\"";
    testing::internal::CaptureStderr();
    EXPECT_EQ(UrlOpen(url), 1);
    EXPECT_EQ(UrlOpen(""), 1);
    EXPECT_EQ(UrlOpen(nullptr), 1);
    // Without a desktop the URL is told on the diagnostic channel, and
    // nothing bypasses it to standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TakeDiagnostics(), std::string("corvella: open url: ") + url + "\n");
}

TEST_F(DeviceServicesTest, UrlOpenNeverPassesAnOption) {
    Start();
    EXPECT_EQ(UrlOpen("--help"), 1);
    EXPECT_EQ(UrlOpen("-x"), 1);
    EXPECT_EQ(TakeDiagnostics(), "UrlOpen - not opened, starts with '-': --help\n"
                                 "UrlOpen - not opened, starts with '-': -x\n");
}

// The desktop's spawn path, with a stand-in handler named xdg-open first on
// PATH that writes each argument it gets on a line of its own.
#ifdef _WIN32
// The shell's path: Windows hands a URL to the program registered for its
// scheme, here a stand-in registered for this user alone under a scheme of
// the test's own. The shell hands the URL over on a command line, which has
// no way to carry a double quote inside an argument, so this URL has none.
TEST_F(DeviceServicesTest, DesktopHandlerGetsTheUrlAsItsOnlyArgumentAndIsNotLeftAChild) {
    const std::string record = programDir() + "args.txt";
    wchar_t self[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const std::wstring wideRecord(record.begin(), record.end());
    const std::wstring command =
        L"\"" + std::wstring(self) + L"\" " + kRecordArguments + L" \"" + wideRecord + L"\" \"%1\"";
    // Windows reads a scheme's handler from the user's classes; Wine only
    // from the machine's, which the test's own prefix lets it write.
    const wchar_t* scheme = L"Software\\Classes\\corvella-test";
    const std::wstring open = std::wstring(scheme) + L"\\shell\\open\\command";
    const DWORD commandBytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    int registered = 0;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        if (RegSetKeyValueW(root, scheme, L"URL Protocol", REG_SZ, L"", sizeof(wchar_t)) == ERROR_SUCCESS &&
            RegSetKeyValueW(root, open.c_str(), nullptr, REG_SZ, command.c_str(), commandBytes) ==
                ERROR_SUCCESS)
            ++registered;
    }
    ASSERT_GT(registered, 0);
    const char* url = "corvella-test://example.invalid/a b;$(x)&c='d'%20e";
    bool opened = corvella::System()->open_with_desktop(url);
    bool optionRefused = !corvella::System()->open_with_desktop("--help");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(optionRefused);
    // The handler runs on its own; its record appears when it is done.
    std::string got;
    for (int i = 0; i < 1000 && got.empty(); ++i) {
        std::ifstream in(record);
        got.assign(std::istreambuf_iterator<char>(in), {});
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        RegDeleteTreeW(root, scheme);
    EXPECT_EQ(got, std::string(url) + "\n");
}
#else
TEST_F(DeviceServicesTest, DesktopHandlerGetsTheUrlAsItsOnlyArgumentAndIsNotLeftAChild) {
    const std::string bin = programDir() + "bin/";
    const std::string record = programDir() + "args.txt";
    WriteFile("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record +
                                  ".part\nmv " + record + ".part " + record + "\n");
    ASSERT_EQ(chmod((bin + "xdg-open").c_str(), 0755), 0);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.substr(0, bin.size() - 1) + ":" + oldPath).c_str(), 1);
    const char* url = "http://example.invalid/a b;$(x)&c=\"d\"";
    bool opened = corvella::System()->open_with_desktop(url);
    bool optionRefused = !corvella::System()->open_with_desktop("--help");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(optionRefused);
    // The handler is started through a middle process that is already
    // collected: this process has no child left, running or finished.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The handler runs on its own; its record appears when it is done.
    std::string got;
    for (int i = 0; i < 500 && got.empty(); ++i) {
        std::ifstream in(record);
        got.assign(std::istreambuf_iterator<char>(in), {});
        if (got.empty()) usleep(10000);
    }
    EXPECT_EQ(got, std::string(url) + "\n");
}
#endif

TEST_F(DeviceServicesTest, AcceptedDisplayModeLetsTheProgramRun) {
    testgame::hooks().init = [] { DisplayModeSet(); };
    testing::internal::CaptureStderr();
    Start();
    RunUntilFrame(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TakeDiagnostics(), "corvella: display mode: 800 x 600\n");
    EXPECT_FALSE(corvella::HostEnded());
}

// A backend whose display refuses every mode.
corvella::WindowBackend g_refusing;
std::vector<std::string> g_boxes;
bool Refuse(int, int) { return false; }
void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + ": " + text);
}

TEST_F(DeviceServicesTest, RefusedDisplayModeShowsTheMessageAndEndsTheProgram) {
    g_boxes.clear();
    static int frames;
    frames = 0;
    testgame::hooks().init = [] {
        g_refusing = *corvella::Platform();
        g_refusing.set_display_mode = Refuse;
        g_refusing.message_box = RecordBox;
        corvella::PlatformSelect(&g_refusing);
        DisplayModeSet();
    };
    testgame::hooks().frame = [] { ++frames; };
    Start();
    RunUntilFrame(5);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"Error: Display Mode Not Compatible"}));
    EXPECT_TRUE(corvella::HostEnded());
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(Finish(), 0);
    // The program ends as on a quit message: AppShutdown is not called.
    EXPECT_EQ(testgame::shutdownCalls(), 0);
}

} // namespace
