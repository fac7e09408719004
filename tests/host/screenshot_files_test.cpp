// F12's files: a screenshot is always a new file, numbered on within its
// second and never written over anything (a pipe of that name included), and
// a write that fails leaves no file behind.
#include "core/png_writer.h"
#include "host/tools/screenshot_files.h"
#include "runtime_fixture.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace corvella;

namespace {

namespace fs = std::filesystem;

// A picture of some kilobytes, larger than any limit a test sets.
PngFileResult WriteTestPicture(const char* path, PngFileMode mode) {
    std::vector<uint8_t> pixels(64 * 64 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    return WritePngFile(path, pixels.data(), 64, 64, 64 * 3, PngPixels::Bgr, mode);
}

class ScreenshotFilesTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        testsys::SetEnvironment(testsys::kUserDataVariable, programDir() + "user");
        Start();
        shots_ = programDir() + "Screenshots/";
        fs::create_directories(shots_);
    }
    // The name of the n-th screenshot of the test's second.
    std::string Shot(const std::string& folder, int n) const {
        return folder + "game-20240102-030405" + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
    }
    std::string Write(std::string* failure) {
        return ScreenshotWrite((programDir() + "game").c_str(), kTime, WriteTestPicture, failure);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static constexpr PlatformLocalTime kTime{2024, 1, 2, 3, 4, 5};
    testsys::SavedEnvironment userData_{testsys::kUserDataVariable};
    std::string shots_;
};

TEST_F(ScreenshotFilesTest, TheHundredthOfASecondIsANewFile) {
    for (int n = 1; n <= 99; ++n)
        std::ofstream(Shot(shots_, n)) << "taken";
    std::string failure;
    EXPECT_EQ(Write(&failure), Shot(shots_, 100));
    EXPECT_EQ(failure, "");
    for (int n = 1; n <= 99; ++n)
        ASSERT_EQ(Read(Shot(shots_, n)), "taken") << n;
    EXPECT_GT(fs::file_size(Shot(shots_, 100)), 100u);
}

TEST_F(ScreenshotFilesTest, WhenEveryNameOfTheSecondIsTakenItSaysSo) {
    for (int n = 1; n <= kMostScreenshotsASecond; ++n)
        std::ofstream(Shot(shots_, n)) << "taken";
    std::string failure;
    EXPECT_EQ(Write(&failure), "");
    EXPECT_EQ(failure, "cannot write the screenshot: " + Shot(shots_, 1) + " to " +
                           Shot(shots_, kMostScreenshotsASecond) + " are all taken");
    EXPECT_FALSE(fs::exists(Shot(shots_, kMostScreenshotsASecond + 1)));
    EXPECT_FALSE(fs::exists(programDir() + "user/corvella/game/Screenshots")) << "no other folder is tried";
}

#ifndef _WIN32
// The name is never opened when something has it: a pipe there would hold
// the program until something read it.
TEST_F(ScreenshotFilesTest, APipeAtTheNextNameIsPassedOver) {
    ASSERT_EQ(mkfifo(Shot(shots_, 1).c_str(), 0600), 0);
    std::string failure;
    EXPECT_EQ(Write(&failure), Shot(shots_, 2));
    struct stat st {};
    ASSERT_EQ(stat(Shot(shots_, 1).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A full disk, made here by the file-size limit of a child process: the
// write fails in the program's folder and in the user's, and neither keeps
// a half-written picture.
TEST_F(ScreenshotFilesTest, AFailedWriteLeavesNoFile) {
    const std::string userShots = programDir() + "user/corvella/game/Screenshots/";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string failure;
        const std::string written = Write(&failure);
        _exit(written.empty() && failure == "cannot write the screenshot " + Shot(userShots, 1) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail as a full disk does";
    EXPECT_TRUE(fs::is_empty(shots_));
    EXPECT_TRUE(!fs::exists(userShots) || fs::is_empty(userShots));
}
#endif

} // namespace
