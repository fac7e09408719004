/*
 * Drives the headless host for a test and reads back what it drew. SetUp prepares the folder, the
 * environment and the diagnostics capture, Start brings the host up from options_, and TearDown
 * finishes a host still running before it undoes the rest. Input and screenshots are only posted
 * as events, so they take effect when a later call runs a frame. The pixel readers turn the
 * buffers' blue-first bytes into 0xRRGGBB.
 */
#include "runtime_fixture.h"

#include "corvella.h"

#include "core/diag.h"
#include "core/geometry.h"
#include "platform/platform.h"
#include "services/files.h"
#include "test_system.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void RuntimeTest::SetUp() {
    // The hooks are global and may capture the previous test's fixture, so they are dropped first.
    testgame::hooks() = {};
    testgame::resetShutdownCalls();
    const std::string made = testsys::MakeTemporaryFolder("corvella-test");
    ASSERT_NE(made, "");
    dir_ = made + "/";
    options_ = {};
    options_.headless = true;
    options_.programPath = dir_ + "game";
    // What a program keeps in its user's data folder goes into this test's
    // folder, also from a program the test starts and when the test runs
    // outside ctest.
    const char* xdg = std::getenv(testsys::kUserDataVariable);
    // An unset variable is kept apart from an empty one, so TearDown can restore either state.
    savedXdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    testsys::SetEnvironment(testsys::kUserDataVariable, dir_ + "user-data");
    diag_.clear();
    corvella::DiagSetQuiet(true);
    // The capture keeps a pointer to diag_, so TearDown must detach it before this object goes
    // away.
    corvella::DiagCapture(&diag_);
}

void RuntimeTest::TearDown() {
    if (started_) Finish();
    // The files a test left open are closed here rather than at the next
    // start: Windows removes no folder that holds an open file.
    corvella::FileTableEmpty();
    if (savedXdg_)
        testsys::SetEnvironment(testsys::kUserDataVariable, *savedXdg_);
    else
        testsys::UnsetEnvironment(testsys::kUserDataVariable);
    corvella::DiagCapture(nullptr);
    corvella::DiagSetQuiet(false);
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void RuntimeTest::Start(bool tablet) {
    options_.tablet = tablet;
    // A failed assertion returns from here with started_ still false, so TearDown does not call
    // Finish.
    ASSERT_EQ(corvella::HostStart(options_), 0);
    started_ = true;
}

void RuntimeTest::RunUntilFrame(int32_t n) { corvella::HostLoop(n); }

int RuntimeTest::Finish() {
    started_ = false;
    return corvella::HostFinish(options_);
}

// HostLoop takes an absolute frame number: after frame 4 this asks for frame 5.
void RuntimeTest::NextFrame() { RunUntilFrame(corvella::FrameCount() + 1); }

void RuntimeTest::RunFrames(int n) { RunUntilFrame(corvella::FrameCount() + n); }

static void PostMouse(corvella::EventType type, int x, int y) {
    const corvella::DeviceGeometry& d = corvella::Geometry();
    corvella::PlatformEvent e;
    e.type = type;
    e.x = x + d.screenX;
    e.y = y + d.screenY;
    corvella::HostPostEvent(e);
}

void RuntimeTest::Down(int x, int y) { PostMouse(corvella::EventType::MouseDown, x, y); }
void RuntimeTest::Move(int x, int y) { PostMouse(corvella::EventType::MouseMove, x, y); }
void RuntimeTest::Up(int x, int y) { PostMouse(corvella::EventType::MouseUp, x, y); }

void RuntimeTest::Tap(int x, int y) {
    Down(x, y);
    NextFrame();
    Up(x, y);
}

void RuntimeTest::ScreenshotTo(const char* envFolder, const std::string& name) {
    const char* folder = std::getenv(envFolder);
    if (!folder || !*folder) return;
    // The event carries a bare pointer into this string. Appending to a deque leaves its other
    // elements in place, so the pointers of waiting events stay valid.
    shotPaths_.push_back(std::string(folder) + "/" + name);
    corvella::PlatformEvent e;
    e.type = corvella::EventType::Screenshot;
    e.text = shotPaths_.back().c_str();
    corvella::HostPostEvent(e);
}

int RuntimeTest::RunProgram(corvella::RunOptions options) {
    if (options.programPath.empty()) options.programPath = dir_ + "game";
    options.headless = true;
    return corvella::HostRun(options);
}

std::string RuntimeTest::TakeDiagnostics() {
    std::string out;
    // The swap empties diag_ but keeps the object itself, which the capture still points to.
    out.swap(diag_);
    return out;
}

void RuntimeTest::WriteFile(const std::string& relative, const std::string& bytes) {
    fs::path p = fs::path(dir_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

static uint32_t PixelOf(const corvella::OffscreenBuffer& b, int x, int y) {
    const uint8_t* p = b.bits + static_cast<size_t>(y) * b.stride + x * corvella::kPixelBytes;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

uint32_t ScreenPixel(int x, int y) { return PixelOf(corvella::ScreenBuffer(), x, y); }
uint32_t SkinPixel(int x, int y) { return PixelOf(corvella::HostDevicePicture(), x, y); }

// Rows are padded to a multiple of 4 bytes: width 5 gives 15, rounded up to 16.
static int Stride(int image) { return (ImageGetWidth(image) * 3 + 3) & ~3; }

uint32_t PicturePixel(int image, int x, int y) {
    const unsigned char* bits = ImageGetBits(image);
    // No real pixel equals this value, since those use only the low 24 bits.
    if (!bits) return 0xFFFFFFFFu;
    int row = ImageGetHeight(image) - 1 - y; // rows are stored bottom row first
    const unsigned char* p = bits + static_cast<size_t>(row) * Stride(image) + x * 3;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

int PictureAlpha(int image, int x, int y) {
    const unsigned char* alpha = ImageGetAlpha(image);
    if (!alpha) return 255;
    int row = ImageGetHeight(image) - 1 - y;
    // The alpha plane is also stored bottom row first, but with one byte a pixel and no row
    // padding.
    return alpha[static_cast<size_t>(row) * ImageGetWidth(image) + x];
}
