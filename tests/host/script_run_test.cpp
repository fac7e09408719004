// Scripts drive the headless program through the same input path as the
// window: taps land on touch regions in screen pixels, Shift changes what a
// key means, commands other than the sound test do nothing, and shots write
// the window's picture at that moment.
#include "core/screen.h"
#include "corvella.h"
#include "host/host.h"
#include "host/scripts/script.h"
#include "picture_files.h"
#include "runtime_fixture.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>
#ifdef _WIN32
#include "windows_pipe.h"
#else
#include <sys/stat.h>
#endif

using namespace corvella;

namespace {

using Touch = std::tuple<int, int, int, int>; // frame, event, x, y
std::vector<Touch> g_touches;

int Record(int, int event, int x, int y) {
    g_touches.emplace_back(FrameCount() + 1, event, x, y);
    return 0;
}

class ScriptInputTest : public RuntimeTest {
  protected:
    int Run(const std::string& script, int frames) {
        WriteFile("script.txt", script);
        RunOptions o;
        o.scriptPath = programDir() + "script.txt";
        o.frames = frames;
        return RunProgram(o);
    }
    void SetUp() override {
        RuntimeTest::SetUp();
        g_touches.clear();
        testgame::hooks().init = [] { TouchAdd(0, 0, 320, 480, Record, 1); };
    }
};

TEST_F(ScriptInputTest, TapPressesInItsFrameAndReleasesInTheNext) {
    EXPECT_EQ(Run("3 tap 10 20\n5 down 43 151\n6 move 53 161\n7 up 53 161\n", 10), 0);
    EXPECT_EQ(
        g_touches,
        (std::vector<Touch>{{3, 1, 10, 20}, {4, 3, 10, 20}, {5, 1, 10, 20}, {6, 2, 20, 30}, {7, 3, 20, 30}}));
}

TEST_F(ScriptInputTest, ShiftEscGoesToTheGameInsteadOfClosing) {
    int frames = 0;
    testgame::hooks().frame = [&] { ++frames; };
    EXPECT_EQ(Run("2 shift 1\n2 char 27\n3 shift 0\n4 command 7\n", 8), 0);
    EXPECT_EQ(frames, 8) << "Shift+Esc and an unknown command leave the program running";
    EXPECT_EQ(testgame::shutdownCalls(), 0);
}

TEST_F(ScriptInputTest, ShotWritesTheWindowPictureBeforeItsFrameRuns) {
    // Image 0 (red) moves 10 pixels right every frame.
    testgame::hooks().init = [] { ViewAdd(0, 0, 0); };
    testgame::hooks().frame = [] { ViewSetxy(1, FrameCount() * 10, 0); };
    std::string shot = programDir() + "early.png";
    EXPECT_EQ(Run("4 shot " + shot + "\n", 6), 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto red = [&](int x, int y) { return rgb[(static_cast<size_t>(y) * image.width + x) * 3] == 255; };
    // Frame 3 put the view at x 30: screen x 30 is window x 63.
    EXPECT_TRUE(red(33 + 30, 131));
    EXPECT_FALSE(red(33 + 29, 131));
    EXPECT_FALSE(red(33 + 40, 131 + 5));
}

// A script is read only from a regular file of at most 16 MB; anything else
// is one message and the usage exit code, before the program starts.
TEST_F(ScriptInputTest, OnlyRegularScriptsOfBoundedSizeAreRead) {
    std::filesystem::create_directories(programDir() + "folder");
#ifdef _WIN32
    // Windows keeps its pipes under names of their own, and the null device
    // stands for the device that never ends.
    testsys::NamedPipe waiting("script");
    ASSERT_TRUE(waiting.made());
    const std::string pipe = waiting.name(), device = "NUL";
#else
    const std::string pipe = programDir() + "pipe", device = "/dev/zero";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
#endif
    {
        std::ofstream big(programDir() + "big.txt");
        big << "1 tap 1 1\n";
    }
    std::filesystem::resize_file(programDir() + "big.txt", kMaxScriptSize + 1);
    struct Case {
        std::string path, message;
    } cases[] = {
        {device, "corvella: the script " + device + " is not a regular file\n"},
        {programDir() + "folder", "corvella: the script " + programDir() + "folder is not a regular file\n"},
        {pipe, "corvella: the script " + pipe + " is not a regular file\n"},
        {programDir() + "big.txt", "corvella: the script " + programDir() + "big.txt is larger than 16 MB\n"},
        {programDir() + "missing.txt", "corvella: cannot read the script " + programDir() + "missing.txt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int frames = 0;
        testgame::hooks().frame = [&] { ++frames; };
        RunOptions o;
        o.scriptPath = c.path;
        o.frames = 3;
        EXPECT_EQ(RunProgram(o), kExitUsage);
        EXPECT_EQ(TakeDiagnostics(), c.message);
        EXPECT_EQ(frames, 0);
    }
}

// Without a frame limit a headless run with a script ends once the frame of
// its last line has run (a tap's release belongs to the frame after it).
TEST_F(ScriptInputTest, WithoutAFrameLimitTheRunEndsWithItsScript) {
    struct Case {
        const char* script;
        int frames;
    } cases[] = {
        {"4 command 7\n", 4},
        {"3 tap 10 20\n", 4},
        {"2 shift 1\n9 shift 0\n# a comment at the end\n", 9},
        {"# nothing but a comment\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        int frames = 0;
        testgame::hooks().frame = [&] { ++frames; };
        EXPECT_EQ(Run(c.script, 0), 0);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(TakeDiagnostics(), "");
    }
}

#ifndef _WIN32
// Every picture the run writes goes only into a regular file: a named pipe
// in its place (which would hold the program until something reads it) is
// refused at once with a line, and the run ends with the output's exit code.
TEST_F(ScriptInputTest, PicturesAreNeverWrittenIntoAPipe) {
    const std::string pipe = programDir() + "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A golden of another size, so that the comparison writes its pictures.
    const std::string golden = programDir() + "small.png";
    WriteFile("small.png", picturefiles::EncodeRgbPng(2, 1, {0, 0}));
    ASSERT_EQ(mkfifo((programDir() + "small.actual.png").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string script, screenshot;
        bool update;
        std::string said;
    } cases[] = {
        {"--screenshot", "2 command 7\n", pipe, false,
         "corvella: cannot write the screenshot " + pipe + ": not a regular file\n"},
        {"shot", "2 shot " + pipe + "\n", "", false,
         "corvella: cannot write the screenshot " + pipe + ": not a regular file\n"},
        {"--update-expected", "2 expect " + pipe + "\n", "", true,
         "corvella: cannot write the expected picture " + pipe + ": not a regular file\n"},
        {"the actual picture", "2 expect " + golden + "\n", "", false,
         "corvella: cannot write the picture " + programDir() + "small.actual.png: not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("script.txt", c.script);
        RunOptions o;
        o.scriptPath = programDir() + "script.txt";
        o.frames = 3;
        o.screenshotPath = c.screenshot;
        o.updateExpected = c.update;
        EXPECT_EQ(RunProgram(o), kExitOutputFailed);
        const std::string said = TakeDiagnostics();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    struct stat st {};
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it was";
}
#endif

// A tap at the largest coordinates is pressed far off the screen: no region
// gets it and nothing overflows on the way (the screen's origin is added).
TEST_F(ScriptInputTest, TapAtTheLargestCoordinatesReachesNoRegion) {
    EXPECT_EQ(Run("2 tap 2147483647 2147483647\n3 tap -2147483648 -2147483648\n", 5), 0);
    EXPECT_EQ(g_touches, std::vector<Touch>{});
}

} // namespace
