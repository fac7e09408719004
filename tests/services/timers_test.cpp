// Timers: handles, the run step's place in the frame, and callbacks that add
// and delete timers while the timers of a frame are running.
#include "corvella.h"
#include "runtime_fixture.h"

#include <string>
#include <vector>

namespace {

// What ran, in order: "t<value>" for a timer, "frame" for AppFrame.
std::vector<std::string> g_log;
// The handle that callbacks act on, filled in by a test's init hook or by AddOther. Zero means
// none yet, which cannot clash with a real handle because those start at 1.
int g_handle = 0;

void LogTimer(int value) { g_log.push_back("t" + std::to_string(value)); }

void DeleteSelf(int value) {
    LogTimer(value);
    TimerDelete(g_handle);
}

// On its first run adds timer 2, which must run in this same frame.
void AddOther(int value) {
    LogTimer(value);
    // The callback runs again in every frame; without this test each run would add one more timer.
    if (g_handle == 0) g_handle = TimerAdd(LogTimer, 2);
}

// Deletes the timer added after it, which must then not run in this frame.
void DeleteNext(int value) {
    LogTimer(value);
    TimerDelete(g_handle);
}

// Clears the globals before each test, since they outlive the fixture, and logs each frame so that
// a test can compare the order of timers and frames in one list. A test sets its init hook before
// it calls Start.
class TimersTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_log.clear();
        g_handle = 0;
        testgame::hooks().frame = [] { g_log.push_back("frame"); };
    }
};

using Log = std::vector<std::string>;

TEST_F(TimersTest, HandlesStartAtOneAndBadDeletesAreReported) {
    Start();
    EXPECT_EQ(TimerAdd(LogTimer, 1), 1);
    EXPECT_EQ(TimerAdd(LogTimer, 2), 2);
    EXPECT_EQ(TakeDiagnostics(), "");

    struct Case {
        int handle;
        const char* diagnostic;
    };
    // Two timers exist, so only handles 1 and 2 are valid.
    const Case cases[] = {
        {0, "TimerDelete - not a valid timer handle\n"},
        {3, "TimerDelete - not a valid timer handle\n"}, // equal to the count
        {-1, "TimerDelete - not a valid timer handle\n"},
        {1000, "TimerDelete - not a valid timer handle\n"},
        {2, ""},
        {2, ""}, // a second delete is not reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(TimerDelete(c.handle), 0);
        EXPECT_EQ(TakeDiagnostics(), c.diagnostic);
    }
    RunUntilFrame(1);
    EXPECT_EQ(g_log, (Log{"t1", "frame"}));
}

TEST_F(TimersTest, TimerAddedInInitRunsBeforeEveryFrame) {
    testgame::hooks().init = [] { TimerAdd(LogTimer, 7); };
    Start();
    // Adding a timer does not run it; its first run waits for the first frame.
    EXPECT_TRUE(g_log.empty());
    RunUntilFrame(1);
    EXPECT_EQ(g_log, (Log{"t7", "frame"}));
    RunUntilFrame(3);
    EXPECT_EQ(g_log, (Log{"t7", "frame", "t7", "frame", "t7", "frame"}));
}

TEST_F(TimersTest, TimersRunInTheOrderTheyWereAdded) {
    testgame::hooks().init = [] {
        // The values are out of numeric order, so running by value instead of by age would give a
        // different log.
        TimerAdd(LogTimer, 3);
        TimerAdd(LogTimer, 1);
        TimerAdd(LogTimer, 2);
    };
    Start();
    RunUntilFrame(1);
    EXPECT_EQ(g_log, (Log{"t3", "t1", "t2", "frame"}));
}

TEST_F(TimersTest, SelfDeletingTimerRunsOnce) {
    testgame::hooks().init = [] { g_handle = TimerAdd(DeleteSelf, 5); };
    Start();
    RunUntilFrame(3);
    EXPECT_EQ(g_log, (Log{"t5", "frame", "frame", "frame"}));
    EXPECT_EQ(TakeDiagnostics(), "");
}

// The timer gets handle 2 while the first frame's timers are running, and that same pass still
// reaches it. In the second frame g_handle is already 2, so nothing is added and both run once
// more.
TEST_F(TimersTest, TimerAddedByACallbackRunsInTheSameFrame) {
    testgame::hooks().init = [] { TimerAdd(AddOther, 1); };
    Start();
    RunUntilFrame(2);
    EXPECT_EQ(g_handle, 2);
    EXPECT_EQ(g_log, (Log{"t1", "t2", "frame", "t1", "t2", "frame"}));
}

// The first callback runs before timer 2 has its turn, so "t2" is missing even from the first
// frame. In the second frame it deletes the same handle again, which changes nothing.
TEST_F(TimersTest, TimerDeletedByAnEarlierCallbackDoesNotRun) {
    testgame::hooks().init = [] {
        TimerAdd(DeleteNext, 1);
        g_handle = TimerAdd(LogTimer, 2);
    };
    Start();
    RunUntilFrame(2);
    EXPECT_EQ(g_log, (Log{"t1", "frame", "t1", "frame"}));
}

TEST_F(TimersTest, FortyNineTimersAndNeverAFiftieth) {
    Start();
    for (int i = 1; i <= 49; ++i)
        ASSERT_EQ(TimerAdd(LogTimer, i), i);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(TimerAdd(LogTimer, 50), 0);
    EXPECT_EQ(TakeDiagnostics(), "TimerAdd - Maximum number of timers exceeded\n");

    // Deleted slots are never handed out again.
    for (int h : {1, 25, 49})
        EXPECT_EQ(TimerDelete(h), 0);
    // Three timers are gone, yet the add is still refused: the limit counts handles given out, not
    // timers alive.
    EXPECT_EQ(TimerAdd(LogTimer, 51), 0);
    EXPECT_EQ(TakeDiagnostics(), "TimerAdd - Maximum number of timers exceeded\n");
    EXPECT_EQ(TimerDelete(49), 0); // still a handed-out handle
    EXPECT_EQ(TakeDiagnostics(), "");

    RunUntilFrame(1);
    // 49 timers less the 3 deleted leave 46 entries, and "frame" makes 47.
    ASSERT_EQ(g_log.size(), 47u);
    EXPECT_EQ(g_log.front(), "t2");
    // With t1 gone, t2 to t24 fill places 0 to 22; t25 is gone too, so t26 is at 23.
    EXPECT_EQ(g_log[23], "t26");
    EXPECT_EQ(g_log.back(), "frame");
}

TEST_F(TimersTest, TimerWithoutAFunctionIsRefusedWithoutTakingAHandle) {
    Start();
    EXPECT_EQ(TimerAdd(nullptr, 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "TimerAdd - no callback given\n");
    // Handle 1 is still free, which shows that the refused call used none up.
    EXPECT_EQ(TimerAdd(LogTimer, 1), 1);
    RunUntilFrame(1);
    EXPECT_EQ(g_log, (Log{"t1", "frame"}));
}

// Timers left from the first run must neither fire in the second nor hold their handles: the log
// has only the frame, and the next add gets 1 again, not 3.
TEST_F(TimersTest, EveryProgramStartsWithAnEmptyTable) {
    Start();
    EXPECT_EQ(TimerAdd(LogTimer, 1), 1);
    EXPECT_EQ(TimerAdd(LogTimer, 2), 2);
    Finish();
    g_log.clear();
    Start();
    RunUntilFrame(1);
    EXPECT_EQ(g_log, (Log{"frame"}));
    EXPECT_EQ(TimerAdd(LogTimer, 3), 1);
}

} // namespace
