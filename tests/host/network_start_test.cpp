// The network is the first thing the program starts: when it cannot be
// started the user is told, nothing else starts and the program ends with
// exit code 0; when it starts it is stopped once, at the end.
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <filesystem>

using namespace corvella;

namespace {

int g_starts = 0;
int g_stops = 0;
bool g_startWorks = true;

bool CountedStart() {
    ++g_starts;
    return g_startWorks;
}
void CountedStop() { ++g_stops; }

class NetworkStartTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_starts = g_stops = 0;
        g_startWorks = true;
        counted_ = *System();
        counted_.network_start = CountedStart;
        counted_.network_stop = CountedStop;
        SystemSelect(&counted_);
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        SystemSelect(nullptr);
    }
    SystemServices counted_{};
};

TEST_F(NetworkStartTest, FailedStartShowsTheBoxAndEndsBeforeAnythingStarts) {
    g_startWorks = false;
    bool initRan = false;
    int framesRan = 0;
    testgame::hooks().init = [&] { initRan = true; };
    testgame::hooks().frame = [&] { ++framesRan; };
    RunOptions o;
    o.frames = 5;
    o.screenshotPath = programDir() + "end.png";
    EXPECT_EQ(RunProgram(o), 0);
    EXPECT_EQ(TakeDiagnostics(), "corvella: message box: Startup Failed: Winsock TCPIP failed Init\n");
    EXPECT_FALSE(initRan);
    EXPECT_EQ(framesRan, 0);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(g_stops, 0) << "a network that never started is not stopped";
    // No set-up ran (it makes the documents folder) and nothing was written.
    EXPECT_FALSE(std::filesystem::exists(programDir() + "Documents"));
    EXPECT_FALSE(std::filesystem::exists(o.screenshotPath));
}

// Every way a started program ends stops the network exactly once.
TEST_F(NetworkStartTest, StartedNetworkIsStoppedOnceHoweverTheProgramEnds) {
    struct Case {
        const char* what;
        std::string script; // written as the script when not empty
        int exitCode;
    };
    const Case cases[] = {
        {"frames run out", "", 0},
        {"the script stops the run before it starts", "5 nosuchverb\n", kExitUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_starts = g_stops = 0;
        bool initRan = false;
        testgame::hooks().init = [&] { initRan = true; };
        RunOptions o;
        o.frames = 3;
        if (!c.script.empty()) {
            WriteFile("script.txt", c.script);
            o.scriptPath = programDir() + "script.txt";
        }
        EXPECT_EQ(RunProgram(o), c.exitCode);
        EXPECT_EQ(initRan, c.exitCode == 0);
        EXPECT_EQ(g_starts, 1);
        EXPECT_EQ(g_stops, 1);
        TakeDiagnostics();
    }
}

// The network is up while the game runs and goes down only at the end.
TEST_F(NetworkStartTest, NetworkStaysUpUntilTheEnd) {
    int stopsDuringInit = -1;
    testgame::hooks().init = [&] { stopsDuringInit = g_stops; };
    Start();
    RunFrames(2);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(stopsDuringInit, 0);
    EXPECT_EQ(g_stops, 0);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(g_stops, 1);
}

} // namespace
