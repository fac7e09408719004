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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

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
