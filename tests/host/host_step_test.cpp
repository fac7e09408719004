// The host as steps: an embedder that owns the loop (a browser's animation
// frames, an editor) starts the host, calls one step at a time and lets the
// time the step asks for pass in its own way. The game it drives must look
// exactly as under the host's own loop.
#include "corvella.h"
#include "host/host.h"
#include "platform/headless/headless.h"
#include "runtime_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace corvella;

namespace {

int g_view = 0;
int g_tapColour = 0;
int g_surface = 0;

int OnTouch(int, int event, int x, int y) {
    // A press leaves a square where it landed, so input shows in the shot.
    if (event == 1) {
        g_tapColour = (g_tapColour + 0x3F6F9F) & 0xFFFFFF;
        DrawSetFillColor(g_surface, g_tapColour);
        DrawSquareFill(g_surface, x - 10, y - 10, 20, 20);
    }
    return 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostStepTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        testgame::hooks().init = [] {
            g_tapColour = 0;
            g_view = ViewAdd(0, 10, 10);
            TouchAdd(0, 0, 320, 480, OnTouch, 1);
            g_surface = DrawWinAdd(0, 0, 320, 480);
        };
        // The red square moves every frame, and by the time the game sees
        // pass, so a frame run at another time or out of turn shows.
        testgame::hooks().frame = [] {
            ViewSetxy(g_view, (FrameCount() * 7) % 300, (TimeGetElapsed() * 3) % 400);
            if (FrameCount() == 9) OrientationSetLandscape();
        };
        WriteFile("script.txt", "4 tap 100 120\n"
                                "6 shot " +
                                    programDir() +
                                    "loop-6.png\n"
                                    "8 tap 30 200\n"
                                    "12 char 65\n"
                                    "12 shot " +
                                    programDir() + "loop-12.png\n");
    }
};

TEST_F(HostStepTest, StepCallsGiveTheScreenshotsOfTheHostsOwnLoop) {
    RunOptions options;
    options.programPath = programDir() + "game";
    options.headless = true;
    options.scriptPath = programDir() + "script.txt";
    options.frames = 20;
    options.screenshotPath = programDir() + "loop-end.png";
    ASSERT_EQ(HostRun(options), 0);
    const std::string diagnostics = TakeDiagnostics();

    // The same run from an embedder's loop: steps only, and the wait each
    // step asks for passes on the embedder's clock, never in the host.
    std::string script = ReadAll(programDir() + "script.txt");
    for (size_t at; (at = script.find("loop-")) != std::string::npos;)
        script.replace(at, 5, "step-");
    WriteFile("script.txt", script);
    options.screenshotPath = programDir() + "step-end.png";
    ASSERT_EQ(HostStart(options), 0);
    int steps = 0;
    while (!HostEnded() && steps < 10000) {
        const uint32_t wait = HostStep();
        ++steps;
        if (wait > 0) HeadlessAdvanceClock(wait);
    }
    EXPECT_TRUE(HostEnded());
    EXPECT_EQ(HostFinish(options), 0);
    EXPECT_EQ(FrameCount(), 20);
    EXPECT_EQ(TakeDiagnostics(), diagnostics);

    for (const char* name : {"6.png", "12.png", "end.png"}) {
        SCOPED_TRACE(name);
        const std::string loop = ReadAll(programDir() + "loop-" + name);
        ASSERT_FALSE(loop.empty());
        EXPECT_TRUE(loop == ReadAll(programDir() + "step-" + name));
    }
}

// A step never waits: a step that finds nothing due returns at once with the
// time until the next frame, and the frame runs only once that time passed.
TEST_F(HostStepTest, StepReturnsTheWaitInsteadOfWaiting) {
    Start();
    const int32_t frame = FrameCount();
    uint32_t wait = HostStep();
    while (wait == 0 && FrameCount() == frame)
        wait = HostStep();
    ASSERT_EQ(FrameCount(), frame);
    EXPECT_GT(wait, 0u);
    EXPECT_LE(wait, 33u);
    // Asked again without the time passing, it asks for the same wait.
    const uint32_t ticks = Platform()->ticks_ms();
    EXPECT_EQ(HostStep(), wait);
    EXPECT_EQ(Platform()->ticks_ms(), ticks);
    EXPECT_EQ(FrameCount(), frame);
    HeadlessAdvanceClock(wait);
    EXPECT_EQ(HostStep(), 0u);
    EXPECT_EQ(FrameCount(), frame + 1);
    EXPECT_EQ(HostStep(), 33u);
    Finish();
}

} // namespace
