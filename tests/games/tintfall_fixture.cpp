/*
 * Drives the block game for its tests: presses are posted as mouse events at fixed screen points,
 * while slider moves and state checks go straight to the game object and its views. An event
 * posted without running a frame is left for the next one. The level players loop frame by frame
 * until the end state changes, with heldColour_ carrying a held button between frames.
 */
#include "tintfall_fixture.h"

#include "core/screen.h"
#include "corvella.h"
#include "host/device.h"
#include "host/host.h"
#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace tintfall;

void TintfallTest::SetUp() {
    RuntimeTest::SetUp();
    // The game's pictures, as the build places them beside the program.
    std::error_code ec;
    fs::copy(TINTFALL_ASSETS, programDir() + "Assets", fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "cannot copy the art from " << TINTFALL_ASSETS << ": " << ec.message();
}

void TintfallTest::StartAtMenu() {
    Start();
    RunUntilFrame(1);
}

void TintfallTest::StartPlaying(unsigned seed) {
    StartAtMenu();
    // Seeded before the frame that deals the first pattern, so a seed always gives the same
    // blocks.
    RandomSetSeed(seed);
    Down(kStartX, kStartY);
    NextFrame();
    Up(kStartX, kStartY);
}

void TintfallTest::PressColourButton(int colour) {
    Down(ColourButtonX(colour), kColourButtonY);
    NextFrame();
}

void TintfallTest::ReleaseColourButton(int colour) { Up(ColourButtonX(colour), kColourButtonY); }

void TintfallTest::PutSliderOver(int slot) {
    // The slot's middle, so that the frame's movement does not matter.
    PutSliderAt(kSlotLeft + kSlotPitch * slot + 26 - kSliderCentre);
}

void TintfallTest::PutSliderAt(int x) {
    int slider = game().views.slider;
    ViewSetxy(slider, x, ViewGety(slider));
}

void TintfallTest::Screenshot(const std::string& name) { ScreenshotTo("TINTFALL_SCREENSHOTS", name); }

int TintfallTest::SliderX() { return ViewGetx(game().views.slider); }

std::string TintfallTest::TextOf(int number) {
    char buffer[100] = {};
    TextGetText(game().texts[number], buffer);
    return buffer;
}

// The centres lie 120 pixels apart: colour 3 gives 60 + 120 * 2 = 300.
int ColourButtonX(int colour) { return 60 + 120 * (colour - 1); }

int TintfallTest::PerfectPlayerFrame() {
    int pressed = 0;
    const BlockGame& g = game();
    // A release takes a frame of its own, so presses come at most every second frame.
    if (heldColour_ != 0) {
        ReleaseColourButton(heldColour_);
        heldColour_ = 0;
    } else if (g.screen == kGameScreen && g.endState == kPlaying && g.quitAsked == 0) {
        int slot = SlotUnderSlider();
        if (slot >= 0 && g.blockColour[slot] != kEmpty) {
            // Read before the frame runs, because a hit empties the slot.
            pressed = g.blockColour[slot];
            Down(ColourButtonX(pressed), kColourButtonY);
            heldColour_ = pressed;
        }
    }
    NextFrame();
    return pressed;
}

int TintfallTest::PlayLevelPerfectly() {
    int frames = 0;
    // Ten rounds take under 700 frames; the cap only stops a level that never ends.
    while (game().endState == kPlaying && frames < 2000) {
        PerfectPlayerFrame();
        ++frames;
    }
    // The level can end on the frame of a press, which would leave the button down for the
    // caller's next tap.
    if (heldColour_ != 0) {
        ReleaseColourButton(heldColour_);
        heldColour_ = 0;
    }
    return frames;
}

int TintfallTest::IdleUntilLevelEnd() {
    int frames = 0;
    while (game().endState == kPlaying && frames < 2000) {
        NextFrame();
        ++frames;
    }
    return frames;
}
