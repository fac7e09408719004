// The base of runtime tests: a fresh runtime per test, a temporary program
// folder, diagnostics captured for byte-exact comparison, and helpers to run
// the headless host.
#pragma once

#include "core/screen.h"
#include "host/host.h"
#include "test_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder of this test (with a trailing '/'); its program file
    // is programDir() + "game".
    const std::string& programDir() const { return dir_; }

    // Starts the headless runtime: set-up runs, AppInit included.
    void Start(bool tablet = false);
    // Runs frames until frame n has run (counting from set-up).
    void RunUntilFrame(int32_t n);
    // Tears the runtime down; returns the exit code.
    int Finish();

    // Runs the next frame (events posted before are handled first), or n.
    void NextFrame();
    void RunFrames(int n);

    // Mouse events at a screen pixel, posted as the window pixels over it,
    // so they take the real input path.
    void Down(int x, int y);
    void Move(int x, int y);
    void Up(int x, int y);
    // Press, run the frame, release (handled before the next frame).
    void Tap(int x, int y);

    // Writes a screenshot named name into the folder the environment
    // variable envFolder names, before the next frame; nothing when unset.
    void ScreenshotTo(const char* envFolder, const std::string& name);

    // Runs a whole program headless, like the command line would.
    int RunProgram(corvella::RunOptions options);

    // The diagnostic lines printed since the last call, then forgotten.
    std::string TakeDiagnostics();

    // Writes a file under the program folder; makes its folders.
    void WriteFile(const std::string& relative, const std::string& bytes);

    std::string diag_;
    std::deque<std::string> shotPaths_; // kept alive while their events wait
    corvella::RunOptions options_;

  private:
    std::string dir_;
    bool started_ = false;
    std::optional<std::string> savedXdg_; // the user data folder variable before the test
};

// Reads a pixel of the screen buffer as 0xRRGGBB.
uint32_t ScreenPixel(int x, int y);
// Reads a pixel of the window's picture (the device with its screen as shown) as 0xRRGGBB.
uint32_t SkinPixel(int x, int y);

// A pixel of a loaded picture (x, y from its top-left corner) as 0xRRGGBB,
// and its opacity (255 for pictures without an alpha plane).
uint32_t PicturePixel(int image, int x, int y);
int PictureAlpha(int image, int x, int y);
