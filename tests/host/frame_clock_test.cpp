// The frame clock on the headless backend's virtual clock: a fixed 33 ms
// schedule, late frames caught up one after another, none skipped, and
// waiting events always handled before a due frame.
#include "core/damage.h"
#include "core/screen.h"
#include "host/host.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <vector>

using namespace corvella;

namespace {

struct FrameRecord {
    int32_t frame;
    uint32_t time;
};

std::vector<FrameRecord> g_frames;
std::vector<std::pair<int32_t, int>> g_events; // frame count when handled, event code

void RecordEvent(int type, int, int, int code) {
    if (type == static_cast<int>(EventType::Command)) {
        g_events.push_back({FrameCount(), code});
        // Each event takes 5 ms to handle, so a stream of them delays frames.
        HeadlessAdvanceClock(5);
    }
}

class FrameClockTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_frames.clear();
        g_events.clear();
        HeadlessSetClock(1000);
    }
    void TearDown() override {
        HostSetEventObserver(nullptr);
        RuntimeTest::TearDown();
    }
};

TEST_F(FrameClockTest, FirstFrameComesOneStepAfterInitAndSeesFrameCountOne) {
    uint32_t initReturned = 0;
    testgame::hooks().init = [&] {
        HeadlessAdvanceClock(10); // a slow AppInit
        initReturned = Platform()->ticks_ms();
    };
    testgame::hooks().frame = [] { g_frames.push_back({FrameCount(), Platform()->ticks_ms()}); };
    Start();
    RunUntilFrame(3);
    ASSERT_EQ(g_frames.size(), 3u);
    EXPECT_EQ(g_frames[0].frame, 1);
    EXPECT_EQ(g_frames[0].time, initReturned + 33);
    EXPECT_EQ(g_frames[1].time, initReturned + 66);
    EXPECT_EQ(g_frames[2].frame, 3);
}

TEST_F(FrameClockTest, SlowFrameIsFollowedByBackToBackCatchUpFrames) {
    testgame::hooks().frame = [] {
        g_frames.push_back({FrameCount(), Platform()->ticks_ms()});
        if (FrameCount() == 2) HeadlessAdvanceClock(100);
    };
    Start();
    uint32_t start = Platform()->ticks_ms();
    RunUntilFrame(8);
    ASSERT_EQ(g_frames.size(), 8u);
    for (size_t i = 0; i < g_frames.size(); ++i)
        EXPECT_EQ(g_frames[i].frame, static_cast<int32_t>(i + 1));
    // Frame 2 ends at start + 66 + 100 = 166; frames 3, 4 and 5 were due at
    // 99, 132 and 165 and run at once; frame 6 waits for its own time, 198.
    EXPECT_EQ(g_frames[2].time, start + 166);
    EXPECT_EQ(g_frames[3].time, start + 166);
    EXPECT_EQ(g_frames[4].time, start + 166);
    EXPECT_EQ(g_frames[5].time, start + 198);
    EXPECT_EQ(g_frames[7].time, start + 264);
}

TEST_F(FrameClockTest, WaitingEventsComeFirstAndDelayFramesWithoutDroppingAny) {
    testgame::hooks().frame = [] {
        g_frames.push_back({FrameCount(), Platform()->ticks_ms()});
        if (FrameCount() == 2) {
            // Forty events arrive during frame 2; they take 200 ms in all.
            for (int i = 0; i < 40; ++i) {
                PlatformEvent e;
                e.type = EventType::Command;
                e.code = 7000 + i;
                HostPostEvent(e);
            }
        }
    };
    HostSetEventObserver(RecordEvent);
    Start();
    uint32_t start = Platform()->ticks_ms();
    RunUntilFrame(12);
    ASSERT_EQ(g_events.size(), 40u);
    for (size_t i = 0; i < g_events.size(); ++i) {
        EXPECT_EQ(g_events[i].first, 2) << "event " << i << " was handled after a frame";
        EXPECT_EQ(g_events[i].second, 7000 + static_cast<int>(i));
    }
    ASSERT_EQ(g_frames.size(), 12u);
    for (size_t i = 0; i < g_frames.size(); ++i)
        EXPECT_EQ(g_frames[i].frame, static_cast<int32_t>(i + 1));
    // The events end at start + 66 + 200; every frame due by then runs at once.
    EXPECT_EQ(g_frames[2].time, start + 266);
    EXPECT_EQ(g_frames[7].time, start + 266);
    EXPECT_EQ(g_frames[8].time, start + 297);
}

TEST_F(FrameClockTest, ScheduleSurvivesTheMillisecondClockWrapping) {
    HeadlessSetClock(0xFFFFFFFFu - 40);
    testgame::hooks().frame = [] { g_frames.push_back({FrameCount(), Platform()->ticks_ms()}); };
    Start();
    RunUntilFrame(4);
    ASSERT_EQ(g_frames.size(), 4u);
    EXPECT_EQ(g_frames[3].time - g_frames[0].time, 99u);
}

// A whole frame clears the screen before it composes. A frame composed from
// what changed clears only that (the damage tests check those frames against
// whole ones), so this case forces whole frames.
TEST_F(FrameClockTest, ScreenIsClearedBeforeEveryWholeFrame) {
    FullFramesForce(true);
    struct Restore {
        ~Restore() { FullFramesForce(false); }
    } restore;
    std::vector<uint32_t> seen;
    testgame::hooks().frame = [&] {
        seen.push_back(ScreenPixel(10, 10));
        // Draw straight into the buffer; the next frame must start black.
        uint8_t* p = ScreenBuffer().bits + 10 * ScreenBuffer().stride + 10 * kPixelBytes;
        p[0] = p[1] = p[2] = 0xFF;
    };
    Start();
    RunUntilFrame(3);
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(FrameClockTest, FrameLimitEndsWithoutShutdown) {
    int frames = 0;
    testgame::hooks().frame = [&] { ++frames; };
    RunOptions o;
    o.frames = 90;
    EXPECT_EQ(RunProgram(o), 0);
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(testgame::shutdownCalls(), 0);
}

TEST_F(FrameClockTest, EscCallsShutdownOnceAndEndsWithZero) {
    int frames = 0;
    testgame::hooks().frame = [&] { ++frames; };
    WriteFile("esc.txt", "5 char 27\n6 char 27\n");
    RunOptions o;
    o.scriptPath = programDir() + "esc.txt";
    o.frames = 100;
    EXPECT_EQ(RunProgram(o), 0);
    EXPECT_EQ(testgame::shutdownCalls(), 1);
    EXPECT_EQ(frames, 4); // the key is handled before frame 5 runs
}

TEST_F(FrameClockTest, BuffersFollowTheProfile) {
    struct Case {
        bool tablet;
        int skinSide, screenSide;
    } cases[] = {{false, 728, 480}, {true, 1131, 1024}};
    for (const Case& c : cases) {
        Start(c.tablet);
        EXPECT_EQ(SkinBuffer().side, c.skinSide);
        EXPECT_EQ(ScreenBuffer().side, c.screenSide);
        EXPECT_EQ(SkinBuffer().stride % 4, 0);
        EXPECT_GE(SkinBuffer().stride, c.skinSide * 4);
        Finish();
    }
}

} // namespace
