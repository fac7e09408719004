// The difference game's levels: the spots of each level, the scene drawn for
// it, and the pair of pictures that differ only at the spots.
#pragma once

#include "canvas.h"

#include <memory>
#include <string>
#include <vector>

#include "spot_tables.h"

namespace artgen::twinsight {

constexpr int kPacks = 5, kLevels = 20, kSpots = 6;

// The game's own spot table (games/twinsight/spot_tables.h): the centre of
// each difference on the right picture, in screen pixels.
using Spot = ::twinsight::Spot;
// The spots of a level (pack 1..5, level 1..20), as the game matches touches.
const Spot* LevelSpots(int pack, int level);
using ::twinsight::SpotIsLive;

// The inclusive pixel box, in a picture's own pixels, that the difference of
// spot k (0..5) of a level is drawn in: its hit box less a margin, kept off
// the column beyond the screen's edge (a thing near the top may run on under
// the top bar), and off the hit boxes of the level's earlier spots, since a touch finds the first spot whose
// box holds it: wherever the player sees this difference, a tap finds this spot.
struct Box {
    int x0, y0, x1, y1;
};
Box DifferenceBox(const Spot* spots, int k);
// The hit box of a spot in a picture's own pixels, clipped to the picture.
Box HitBox(const Spot& s);

// A pixel counts as changed when its colour moves by more than this in
// |dR| + |dG| + |dB|. The generator tries other changes for a spot until this
// many of its hit box's pixels change, and reports a spot below the floor
// (which the art test holds every spot to).
constexpr int kChangeDistance = 60;
constexpr int kWantedChanged = 380;
constexpr int kFloorChanged = 300;

// What a level's scene is made of, as drawn, for the art's own checks: each
// thing as it appears in the left and the right picture, and the shelves,
// sills and floors that things may stand on.
struct PlacedLook {
    bool shown = false;
    const char* kind = "";
    bool lettered = false;
    bool mirrored = false;
    bool stands = false; // the kind stands on something (neither flies, hangs nor floats on water)
};
struct PlacedThing {
    int spot = -1; // -1 for scenery
    PlacedLook left, right;
    // Placed standing, on its base line; otherwise placed by its centre.
    // Its top, base and left and right edges, at the larger of its sizes.
    bool standing = false;
    double top = 0, base = 0, x0 = 0, x1 = 0;
};
// A line things stand on (a shelf, a sill, a bracket shelf) or a stretch of
// open floor (y0 < y1), from x0 to x1.
struct Support {
    double y0, y1, x0, x1;
};
struct LevelLayout {
    bool indoors = false; // a room or a shop, where the wall has no sky
    std::vector<PlacedThing> things;
    std::vector<Support> supports;
};

struct LevelPictures {
    std::unique_ptr<Canvas> left, right;
    int changed[kSpots] = {}; // changed pixels in each live spot's hit box
    LevelLayout layout;
};
LevelPictures DrawLevel(int pack, int level);

// A level's layout as lines of text, which the art tests read:
//   level <pack> <level> indoors|outdoors
//   support <y0> <y1> <x0> <x1>
//   thing <spot> <standing> <top> <base> <x0> <x1> <left look> <right look>
// where a look is "<shown> <kind> <lettered> <mirrored> <stands>" (0 or 1,
// spaces in a kind's name written as '_'; spot -1 for scenery).
std::string LayoutText(int pack, int level, const LevelLayout& layout);

} // namespace artgen::twinsight
