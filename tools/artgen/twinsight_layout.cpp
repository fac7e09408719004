// The difference game's level layouts as text, for the art tests.
#include "twinsight_levels.h"

#include <cstdio>

namespace artgen::twinsight {
namespace {

// Spaces in the kind become underscores so that a look always splits into five fields: "a b" is
// written a_b.
std::string LookText(const PlacedLook& look) {
    std::string kind = look.kind;
    for (char& c : kind)
        if (c == ' ') c = '_';
    return std::to_string(look.shown) + " " + kind + " " + std::to_string(look.lettered) + " " +
           std::to_string(look.mirrored) + " " + std::to_string(look.stands);
}

std::string Number(double v) {
    char text[32];
    // One decimal is kept, so 12.34 is written 12.3.
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

} // namespace

std::string LayoutText(int pack, int level, const LevelLayout& layout) {
    std::string text = "level " + std::to_string(pack) + " " + std::to_string(level) +
                       (layout.indoors ? " indoors\n" : " outdoors\n");
    // Open ground spans a band, y0 above y1: a ledge at 200 with size 40 gives 186.0 to 216.0.
    // Shelves have both equal.
    for (const Support& s : layout.supports)
        text +=
            "support " + Number(s.y0) + " " + Number(s.y1) + " " + Number(s.x0) + " " + Number(s.x1) + "\n";
    // Things keep their drawing order, and spot is -1 for those that are the same in both
    // pictures.
    for (const PlacedThing& t : layout.things)
        text += "thing " + std::to_string(t.spot) + " " + std::to_string(t.standing) + " " + Number(t.top) +
                " " + Number(t.base) + " " + Number(t.x0) + " " + Number(t.x1) + " " + LookText(t.left) +
                " " + LookText(t.right) + "\n";
    return text;
}

} // namespace artgen::twinsight
