// The base of the block game's tests: the game's art in the program folder,
// a started runtime, and input posted as window mouse events so that every
// press takes the same road as a click (host, input emulation, touch region,
// the game's callback).
#pragma once

#include "block_game.h"
#include "runtime_fixture.h"

#include <deque>
#include <string>

class TintfallTest : public RuntimeTest {
  protected:
    void SetUp() override;

    // Starts the runtime (AppInit runs) and the first frame, the menu.
    void StartAtMenu();
    // From the menu: fixes the random seed, presses Start and runs the frame
    // that starts the game; the release follows with the next frame.
    void StartPlaying(unsigned seed = 12345);

    // Presses a colour button (1 red .. 4 purple) and runs a frame.
    void PressColourButton(int colour);
    // Lets go of whatever button is held, handled before the next frame.
    void ReleaseColourButton(int colour);

    // Places the slider with its centre line over a slot (or x for -1).
    static void PutSliderOver(int slot);
    static void PutSliderAt(int x);
    static int SliderX();

    static std::string TextOf(int number);

    // When TINTFALL_SCREENSHOTS names a folder, writes the window's picture
    // there under this name before the next event, so that a person can look
    // at what a test saw. Otherwise does nothing.
    void Screenshot(const std::string& name);

    // One frame of a player who never misses: presses the colour of a live
    // block as soon as the slider is over it and lets go on the next frame.
    // Returns the colour pressed before this frame, 0 for none.
    int PerfectPlayerFrame();
    int heldColour_ = 0;

    // Plays until the level ends; returns the frames it took.
    int PlayLevelPerfectly();
    int IdleUntilLevelEnd();

    static tintfall::BlockGame& game() { return tintfall::blockGame; }
};

// Centre of a colour button (1..4) and of the dialog buttons, screen pixels.
int ColourButtonX(int colour);
constexpr int kColourButtonY = 292;
constexpr int kYesX = 120, kYesY = 275;
constexpr int kNoX = 370, kNoY = 275;
constexpr int kStartX = 118, kStartY = 222;
constexpr int kExitX = 467, kExitY = 13;
