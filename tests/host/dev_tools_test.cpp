// The developer's tools on the headless backend, whose virtual clock is the
// backend's clock here: pause and step, the game's pace, the overlay drawn
// beside the window's picture rather than into it, and F12 screenshots.
#include "core/geometry.h"
#include "core/screen.h"
#include "corvella.h"
#include "host/host.h"
#include "host/tools/dev_tools.h"
#include "host/tools/game_clock.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "runtime_fixture.h"
#include "sound/sound_player.h"
#include "sound/sound_record.h"
#include "test_system.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

using namespace corvella;

namespace {

// --- The game's clock on its own.

TEST(GameClockTest, PaceScalesTheBackendsTimeExactlyWithTheFractionCarried) {
    struct Case {
        int pace;
        uint32_t after1000ms; // the game's milliseconds after 1000 of the backend's
        uint32_t waitFor33;   // the backend's milliseconds for 33 of the game's
    } cases[] = {{1, 250, 132}, {2, 500, 66}, {4, 1000, 33}, {8, 2000, 17}, {16, 4000, 9}};
    for (const Case& c : cases) {
        GameClock clock;
        clock.Reset(5000);
        clock.SetPace(c.pace, 5000);
        // Read in steps of 7 ms so the fractions must be carried to come out exact.
        uint32_t t = 5000;
        for (; t + 7 <= 6000; t += 7)
            clock.Read(t);
        EXPECT_EQ(clock.Read(6000) - 5000, c.after1000ms) << "pace " << c.pace;
        EXPECT_EQ(clock.BackendMsFor(33), c.waitFor33) << "pace " << c.pace;
    }
}

TEST(GameClockTest, StoppedClockStandsAndGoesOnWithoutCountingTheStop) {
    GameClock clock;
    clock.Reset(0xFFFFFFF0u); // the backend's clock wraps meanwhile
    EXPECT_EQ(clock.Read(0xFFFFFFFAu), 0xFFFFFFFAu);
    clock.Stop(0xFFFFFFFAu);
    EXPECT_TRUE(clock.Stopped());
    EXPECT_EQ(clock.Read(0x00000100u), 0xFFFFFFFAu);
    clock.Start(0x00000100u);
    EXPECT_EQ(clock.Read(0x00000110u), 0x0000000Au);
    // A frame run by hand moves it forward, never back.
    clock.AdvanceTo(0x00000040u);
    EXPECT_EQ(clock.Read(0x00000110u), 0x00000040u);
    clock.AdvanceTo(0x00000020u);
    EXPECT_EQ(clock.Read(0x00000110u), 0x00000040u);
}

// --- The tools in a running program.

void PostKey(int key) {
    PlatformEvent e;
    e.type = EventType::FunctionKey;
    e.code = key;
    HostPostEvent(e);
}

void PostShift(bool held) {
    PlatformEvent e;
    e.type = EventType::Shift;
    e.code = held ? 1 : 0;
    HostPostEvent(e);
}

std::vector<std::string> g_log;
int g_timerRuns = 0;

void CountTimer(int) { ++g_timerRuns; }
int LogTouch(int, int event, int, int) {
    g_log.push_back("touch " + std::to_string(event) + " before frame " + std::to_string(FrameCount() + 1));
    return 0;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t PixelOf(const OffscreenBuffer& b, int x, int y) {
    const uint8_t* p = b.bits + static_cast<size_t>(y) * b.stride + x * kPixelBytes;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

class DevToolsTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_log.clear();
        g_timerRuns = 0;
        HeadlessSetClock(1000);
    }
};

TEST_F(DevToolsTest, PauseHoldsFramesTimersAndInputAndStepRunsExactlyOneFrame) {
    testgame::hooks().init = [] {
        TimerAdd(CountTimer, 0);
        TouchAdd(0, 0, 480, 320, LogTouch, 1);
    };
    testgame::hooks().frame = [] { g_log.push_back("frame " + std::to_string(FrameCount())); };
    Start();
    RunUntilFrame(3);
    PostKey(2);
    HostRunFor(2000);
    EXPECT_TRUE(DevToolsPaused());
    EXPECT_EQ(FrameCount(), 3);
    EXPECT_EQ(g_timerRuns, 3);

    // A tap while paused is kept, not lost: it reaches the game before the
    // frame that F3 runs, and nothing else happens meanwhile.
    Down(20, 20);
    Up(20, 20);
    HostRunFor(500);
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
    PostKey(3);
    HostRunFor(500);
    PostKey(3);
    HostRunFor(500);
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3", "touch 1 before frame 4",
                                               "touch 3 before frame 4", "frame 4", "frame 5"}));
    EXPECT_EQ(g_timerRuns, 5);
    EXPECT_TRUE(DevToolsPaused());

    // F3 does nothing while the game runs.
    PostKey(2);
    HostRunFor(0);
    EXPECT_FALSE(DevToolsPaused());
    PostKey(3);
    HostRunFor(0);
    EXPECT_EQ(FrameCount(), 5);
}

TEST_F(DevToolsTest, ResumingStartsAFreshScheduleWithoutCatchUpFrames) {
    std::vector<uint32_t> times;
    testgame::hooks().frame = [&] { times.push_back(Platform()->ticks_ms()); };
    Start();
    RunUntilFrame(2);
    PostKey(2);
    HostRunFor(5000);
    ASSERT_EQ(times.size(), 2u);
    PostKey(2);
    HostRunFor(0);
    const uint32_t resumed = Platform()->ticks_ms();
    RunUntilFrame(5);
    // Five seconds were owed; none of them is run: one frame per step from now.
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times[2], resumed + 33);
    EXPECT_EQ(times[3], resumed + 66);
    EXPECT_EQ(times[4], resumed + 99);
}

// F4 goes from 1x to 2x, 4x, 1/4x and 1/2x; Shift+F4 goes back. Whatever the
// pace, the game sees 33 ms pass per frame, by its elapsed time and by its
// sounds on the silent device, and the backend's clock sees the frames come
// that much slower or faster.
TEST_F(DevToolsTest, PaceChangesFramesPerBackendSecondButNotWhatAFrameSees) {
    struct Case {
        const char* keys; // F4 presses: '+' plain, '-' with Shift
        int pace;
        int framesIn1980ms;
    } cases[] = {
        {"", 4, 60},     {"-", 2, 30},   {"--", 1, 15},   {"+", 8, 120},
        {"++", 16, 240}, {"+++", 1, 15}, {"++++", 2, 30},
    };
    struct FrameSeen {
        uint32_t backendMs;
        int elapsed;
        bool soundPlaying;
    };
    std::vector<FrameSeen> seen;
    SoundRecord* second = nullptr; // one second of sound: 22050 samples
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("F4 presses \"") + c.keys + "\"");
        seen.clear();
        testgame::hooks().frame = [&] {
            if (FrameCount() == 1) ChannelPlay(1, second, false);
            seen.push_back({Platform()->ticks_ms(), TimeGetElapsed(), ChannelIsPlaying(1)});
        };
        Start();
        second = SoundRecordAlloc(22050 * 2);
        std::memset(SoundRecordData(second), 0, 22050 * 2);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '-') PostShift(true);
            PostKey(4);
            if (*k == '-') PostShift(false);
        }
        RunUntilFrame(1);
        const uint32_t start = seen[0].backendMs;
        HostRunFor(1980);
        RunUntilFrame(40);
        int frames = 0;
        for (const FrameSeen& f : seen)
            if (f.backendMs - start < 1980) ++frames;
        EXPECT_NEAR(frames, c.framesIn1980ms, 1);

        // The first frame's elapsed time counts from set-up; every later one
        // sees its 33 ms, give or take the backend's millisecond steps at
        // the fast paces, and no drift over the run.
        int sum = 0;
        for (size_t i = 1; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].elapsed, 33, 3) << "frame " << i + 1;
            sum += seen[i].elapsed;
        }
        EXPECT_NEAR(sum, 33 * static_cast<int>(seen.size() - 1), 3);
        // The sound started in frame 1 ends between frames 31 and 32 (1000 ms
        // after frame 1's 33), at every pace.
        ASSERT_GT(seen.size(), 32u);
        EXPECT_TRUE(seen[30].soundPlaying);
        EXPECT_FALSE(seen[31].soundPlaying);
        Finish();
        SoundRecordFree(second);
    }
    const std::string diag = TakeDiagnostics();
    EXPECT_EQ(diag, "");
}

TEST_F(DevToolsTest, SoundAndElapsedTimeStandStillWhilePausedAndStepByAFrame) {
    SoundRecord* second = SoundRecordAlloc(22050 * 2);
    std::memset(SoundRecordData(second), 0, 22050 * 2);
    std::vector<int> elapsed;
    std::vector<bool> playing;
    testgame::hooks().frame = [&] {
        if (FrameCount() == 1) ChannelPlay(1, second, false);
        elapsed.push_back(TimeGetElapsed());
        playing.push_back(ChannelIsPlaying(1));
    };
    Start();
    RunUntilFrame(10);
    PostKey(2);
    HostRunFor(5000);
    for (int i = 0; i < 5; ++i) {
        PostKey(3);
        HostRunFor(200);
    }
    PostKey(2);
    RunUntilFrame(40);
    ASSERT_EQ(elapsed.size(), 40u);
    // The pause took five seconds of the backend's, which the game never saw:
    // the stepped frames and the ones after each saw one frame's time.
    for (size_t i = 1; i < elapsed.size(); ++i)
        EXPECT_EQ(elapsed[i], 33) << "frame " << i + 1;
    EXPECT_TRUE(playing[30]);
    EXPECT_FALSE(playing[31]);
    Finish();
    SoundRecordFree(second);
}

TEST_F(DevToolsTest, OverlayOutlinesRegionsAndViewsOverTheWindowButNeverInItsPictures) {
    testgame::hooks().init = [] {
        ViewAdd(0, 200, 100); // the red 10 x 10 square
        TouchAdd(40, 50, 100, 60, LogTouch, 1);
        TouchAdd(300, 200, 20, 20, LogTouch, 2);
        TouchSetVisible(2, 0); // a disabled region is not outlined
    };
    Start();
    const DeviceGeometry& d = Geometry();
    RunUntilFrame(2);
    const std::string before = programDir() + "before.png", after = programDir() + "after.png";
    PlatformEvent shot;
    shot.type = EventType::Screenshot;
    shot.text = before.c_str();
    HostPostEvent(shot);
    PostKey(1);
    RunUntilFrame(3);
    ASSERT_TRUE(DevToolsOverlayShown());
    const OffscreenBuffer& overlay = DevToolsPicture();
    ASSERT_NE(overlay.bits, nullptr);
    struct Spot {
        const char* what;
        int x, y;            // screen pixels
        uint32_t over, skin; // the overlay's picture and the window's
    } spots[] = {
        {"region's left edge", 40, 80, 0xFF7A1A, 0x000000},
        {"region's bottom edge", 90, 109, 0xFF7A1A, 0x000000},
        {"inside the region", 90, 80, 0x000000, 0x000000},
        {"just outside the region", 39, 80, 0x000000, 0x000000},
        {"view's left edge", 200, 105, 0x33D6FF, 0xFF0000},
        {"inside the view", 205, 105, 0xFF0000, 0xFF0000},
        {"disabled region's edge", 300, 210, 0x000000, 0x000000},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(PixelOf(overlay, d.screenX + s.x, d.screenY + s.y), s.over) << s.what;
        EXPECT_EQ(SkinPixel(d.screenX + s.x, d.screenY + s.y), s.skin) << s.what;
        EXPECT_EQ(ScreenPixel(s.x, s.y), s.skin) << s.what;
    }

    // The captured region is highlighted while the touch holds it.
    Down(90, 80);
    NextFrame();
    EXPECT_NE(PixelOf(overlay, d.screenX + 60, d.screenY + 100), 0x000000u);
    EXPECT_EQ(SkinPixel(d.screenX + 60, d.screenY + 100), 0x000000u);
    Up(90, 80);
    NextFrame();
    EXPECT_EQ(PixelOf(overlay, d.screenX + 60, d.screenY + 100), 0x000000u);

    shot.text = after.c_str();
    HostPostEvent(shot);
    NextFrame();
    EXPECT_EQ(ReadBytes(before), ReadBytes(after));
    EXPECT_FALSE(ReadBytes(before).empty());
    PostKey(1);
    NextFrame();
    EXPECT_FALSE(DevToolsOverlayShown());
}

// The pause banner and the pace label show by themselves, without F1.
TEST_F(DevToolsTest, PauseAndPaceShowOverTheScreen) {
    Start();
    RunUntilFrame(2);
    EXPECT_FALSE(DevToolsOverlayShown());
    PostKey(4);
    NextFrame();
    EXPECT_TRUE(DevToolsOverlayShown());
    for (int i = 0; i < 4; ++i)
        PostKey(4);
    NextFrame();
    EXPECT_FALSE(DevToolsOverlayShown());
    PostKey(2);
    HostRunFor(100);
    EXPECT_TRUE(DevToolsOverlayShown());
}

class DevToolsShotTest : public DevToolsTest {
  protected:
    // The user's data folder is set by some of these tests and given back
    // after each.
    testsys::SavedEnvironment userData_{testsys::kUserDataVariable};

    // Runs two frames, presses F12 and writes the window's picture to
    // ref.png at the same moment.
    void ShootBothWays() {
        Start();
        RunUntilFrame(2);
        PostKey(12);
        ref_ = programDir() + "ref.png";
        PlatformEvent shot;
        shot.type = EventType::Screenshot;
        shot.text = ref_.c_str();
        HostPostEvent(shot);
        NextFrame();
    }
    std::string ref_;
};

TEST_F(DevToolsShotTest, F12WritesTheWindowsPictureBesideTheProgramAndSaysWhere) {
    testgame::hooks().init = [] { ViewAdd(0, 30, 40); };
    ShootBothWays();
    std::smatch m;
    const std::string diag = TakeDiagnostics();
    ASSERT_TRUE(std::regex_match(diag, m, std::regex("corvella: screenshot written to (.*)\n"))) << diag;
    const std::string path = m[1];
    EXPECT_TRUE(
        std::regex_match(path, std::regex(programDir() + "Screenshots/game-20[0-9]{6}-[0-9]{6}\\.png")))
        << path;
    EXPECT_EQ(ReadBytes(path), ReadBytes(ref_));
}

TEST_F(DevToolsShotTest, F12GoesToTheUsersFolderWhereTheProgramsFolderTakesNone) {
    // A file where the folder would be: nothing can be written there.
    WriteFile("Screenshots", "not a folder");
    testsys::SetEnvironment(testsys::kUserDataVariable, programDir() + "user");
    ShootBothWays();
    std::smatch m;
    const std::string diag = TakeDiagnostics();
    ASSERT_TRUE(std::regex_match(diag, m, std::regex("corvella: screenshot written to (.*)\n"))) << diag;
    const std::string path = m[1];
    EXPECT_TRUE(std::regex_match(
        path, std::regex(programDir() + "user/corvella/game/Screenshots/game-[0-9]{8}-[0-9]{6}\\.png")))
        << path;
    EXPECT_EQ(ReadBytes(path), ReadBytes(ref_));
}

TEST_F(DevToolsShotTest, F12SaysSoWhenNoFolderTakesIt) {
    WriteFile("Screenshots", "not a folder");
    testsys::SetEnvironment(testsys::kUserDataVariable, programDir() + "Screenshots/user");
    ShootBothWays();
    const std::string diag = TakeDiagnostics();
    EXPECT_TRUE(std::regex_match(
        diag, std::regex("corvella: cannot write the screenshot " + programDir() +
                         "Screenshots/user/corvella/game/Screenshots/game-[0-9]{8}-[0-9]{6}\\.png\n")))
        << diag;
    // The run goes on, and ends as it would have.
    NextFrame();
    EXPECT_EQ(Finish(), 0);
}

// Every function key is the developer's: with an edit field in focus, none
// of them types a character, while a character typed after them arrives.
TEST_F(DevToolsTest, FunctionKeysNeverReachTheGame) {
    int edit = 0;
    testgame::hooks().init = [&] {
        edit = EditAdd(10, 10, 200);
        EditSetFocus(edit, 1);
    };
    WriteFile("keys.txt", "2 key F1\n2 key F2\n2 key F3\n2 key F2\n2 key F4\n2 key F4\n2 key F4\n2 key F4\n"
                          "2 key F4\n2 key F5\n2 key F6\n2 key F7\n2 key F8\n2 key F9\n2 key F10\n2 key F11\n"
                          "4 char 65\n");
    RunOptions o;
    o.scriptPath = programDir() + "keys.txt";
    o.frames = 6;
    char text[100] = "";
    testgame::hooks().shutdown = nullptr;
    testgame::hooks().frame = [&] {
        if (FrameCount() == 6) EditGetText(edit, text);
    };
    EXPECT_EQ(RunProgram(o), 0);
    EXPECT_STREQ(text, "A");
    // F6 says what it reloaded, and nothing else speaks.
    EXPECT_EQ(TakeDiagnostics(), "corvella: reloaded 0 changed pictures and 0 changed sounds\n");
}

TEST_F(DevToolsTest, ScriptCanPauseStepAndResumeHeadless) {
    std::vector<int32_t> frames;
    testgame::hooks().frame = [&] { frames.push_back(FrameCount()); };
    WriteFile("pause.txt", "3 key F2\n3 key F3\n4 key F3\n5 key F2\n");
    RunOptions o;
    o.scriptPath = programDir() + "pause.txt";
    o.frames = 8;
    EXPECT_EQ(RunProgram(o), 0);
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(TakeDiagnostics(), "");
}

// While paused no frame runs, so a line for a later frame can never come:
// only lines for the next frame (a step, a resume) can go on.
TEST_F(DevToolsTest, HeadlessPauseThatNothingCanResumeEndsTheRun) {
    struct Case {
        const char* script;
        int32_t frameLimit; // 0: none
        int framesRun;
    } cases[] = {
        {"3 key F2\n", 100, 2},
        {"1 key F2\n100 tap 10 10\n", 0, 0},
        {"1 key F2\n100 tap 10 10\n", 200, 0},
        {"1 key F2\n1 key F3\n5 key F3\n", 0, 1},
        {"4 key F2\n4 key F3\n5 key F3\n7 key F2\n", 50, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        int frames = 0;
        testgame::hooks().frame = [&] { ++frames; };
        WriteFile("stuck.txt", c.script);
        RunOptions o;
        o.scriptPath = programDir() + "stuck.txt";
        o.frames = c.frameLimit;
        EXPECT_EQ(RunProgram(o), 2);
        EXPECT_EQ(frames, c.framesRun);
        EXPECT_EQ(TakeDiagnostics(),
                  "corvella: paused, and the script has nothing left to resume the game; the run ends\n");
        EXPECT_EQ(testgame::shutdownCalls(), 0);
    }
}

} // namespace
