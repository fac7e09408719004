// Elapsed time, opening a URL and the display mode on the headless backend.
#include "corvella.h"
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <string>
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
corvella::PlatformBackend g_refusing;
std::vector<std::string> g_boxes;
bool Refuse(int, int) { return false; }
void RecordBox(const char* caption, const char* text) { g_boxes.push_back(std::string(caption) + ": " + text); }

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
