// The base of the difference game's tests: a started runtime with the game's
// entry points, its art in the program folder when the build made it, and
// input posted as window mouse events so that every touch takes the same road
// as a click (host, input emulation, touch region, the game's callback).
#pragma once

#include "puzzle_game.h"
#include "runtime_fixture.h"

#include <deque>
#include <string>
#include <vector>

class TwinsightTest : public RuntimeTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the generated art beside the program; false when the build has
    // no art.
    bool InstallArt();
    static bool ArtBuilt();

    // Writes small solid pictures of distinct colours for the game's marks,
    // glow and buttons (see kMarkerArt), so that a test can tell on the
    // screen which picture a view shows. Call before starting.
    void InstallMarkerArt();

    // Starts the runtime (AppInit runs) and the first frame, the main menu.
    void StartAtMenu();
    // Ends the program as the user would, with Esc (AppShutdown saves).
    void CloseWithEsc();

    // A button: press, a frame, release, and the frame in which it acts.
    void Press(int x, int y);

    // Through the menus from the main menu into a level; returns when the
    // level's first two frames have run (its spots are in place).
    void PlayLevel(int pack, int level);

    // When TWINSIGHT_SCREENSHOTS names a folder, writes the window's picture
    // there under this name before the next event. Otherwise does nothing.
    void Screenshot(const std::string& name);

    // The save files as they lie in Documents/; empty when missing.
    std::string ReadDocument(const std::string& name);
    void WriteDocument(const std::string& name, const std::string& bytes);

    static twinsight::PuzzleGame& game() { return twinsight::puzzleGame; }
    static const twinsight::PuzzleArt& art() { return twinsight::puzzleArt; }
};

// Whether the screen shows every fully opaque pixel of a picture with its
// top-left corner at (x, y); pixels off the screen are not compared.
::testing::AssertionResult ScreenShows(int image, int x, int y);

// The marker pictures: file, size and colour.
struct MarkerPicture {
    const char* name;
    int size;
    uint32_t colour;
};
extern const std::vector<MarkerPicture> kMarkerArt;
// Whether the screen pixel shows a colour.
inline bool ScreenIs(int x, int y, uint32_t colour) { return ScreenPixel(x, y) == colour; }

// Button centres, screen pixels.
constexpr int kMenuPlayX = 118, kMenuPlayY = 262;
constexpr int kMenuOptionsX = 368, kMenuOptionsY = 262;
constexpr int kBackX = 45, kBackY = 22;
constexpr int kLevelPlayX = 380, kLevelPlayY = 265;
constexpr int kPauseX = 470, kPauseY = 6;         // clear of every spot box
constexpr int kLeftButtonX = 120, kButtonY = 272; // Resume, Retry, Continue
constexpr int kQuitX = 360;                       // Quit of the overlay and results
int BarY(int pack);
int CellX(int level);
int CellY(int level);
