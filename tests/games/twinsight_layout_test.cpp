// The difference game's scenes as the art generator placed them (its layout
// file): nothing with letters is shown mirrored; indoors, what stands rests
// on a shelf, a sill or the floor; the toy shop leaves no wide band of bare
// wall across a scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Look {
    bool shown = false, lettered = false, mirrored = false, stands = false;
    std::string kind;
};

struct Thing {
    int spot = -1;
    bool standing = false;
    double top = 0, base = 0, x0 = 0, x1 = 0;
    Look left, right;
};

struct Support {
    double y0 = 0, y1 = 0, x0 = 0, x1 = 0;
};

struct Level {
    int pack = 0, level = 0;
    bool indoors = false;
    std::vector<Support> supports;
    std::vector<Thing> things;

    std::string Name() const { return "pack " + std::to_string(pack) + " level " + std::to_string(level); }
};

Look ReadLook(std::istringstream& in) {
    Look look;
    in >> look.shown >> look.kind >> look.lettered >> look.mirrored >> look.stands;
    return look;
}

// The layout file, level after level; a line that does not read whole
// fails the test that asked for it.
std::vector<Level> ReadLayout() {
    std::vector<Level> levels;
    std::ifstream file(TWINSIGHT_LAYOUT);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "level") {
            Level l;
            std::string where;
            in >> l.pack >> l.level >> where;
            l.indoors = where == "indoors";
            levels.push_back(l);
        } else if (word == "support" && !levels.empty()) {
            Support s;
            in >> s.y0 >> s.y1 >> s.x0 >> s.x1;
            levels.back().supports.push_back(s);
        } else if (word == "thing" && !levels.empty()) {
            Thing t;
            in >> t.spot >> t.standing >> t.top >> t.base >> t.x0 >> t.x1;
            t.left = ReadLook(in);
            t.right = ReadLook(in);
            levels.back().things.push_back(t);
        } else {
            ADD_FAILURE() << "the layout has a line it should not: " << line;
            continue;
        }
        EXPECT_FALSE(in.fail()) << "the layout's line does not read whole: " << line;
    }
    EXPECT_EQ(levels.size(), 100u) << TWINSIGHT_LAYOUT << " should hold every level of the five packs";
    return levels;
}

const std::vector<Level>& Layout() {
    static const std::vector<Level> levels = ReadLayout();
    return levels;
}

std::string Trace(const Level& l, const Thing& t, const Look& look, const char* side) {
    return l.Name() + (t.spot < 0 ? " scenery " : " spot " + std::to_string(t.spot + 1) + " ") + look.kind +
           " (" + side + " picture)";
}

// A reversed letter reads as a mistake, not as a difference: no alphabet
// block is drawn mirrored, as scenery or at a spot, in either picture.
TEST(TwinsightLayout, NothingThatCarriesLettersIsMirrored) {
    int lettered = 0;
    for (const Level& l : Layout())
        for (const Thing& t : l.things)
            for (const auto& [look, side] : {std::pair{t.left, "left"}, std::pair{t.right, "right"}}) {
                if (!look.shown || !look.lettered) continue;
                ++lettered;
                EXPECT_FALSE(look.mirrored) << Trace(l, t, look, side) << " is mirrored";
            }
    // The toy shop is full of alphabet blocks; a layout without any would
    // check nothing.
    EXPECT_GT(lettered, 50);
}

// Indoors only what flies or hangs may float: a thing that stands (in the
// picture where it is shown) is placed on its base line, and that line lies
// on a shelf, a sill, a bracket shelf or the floor under its middle.
TEST(TwinsightLayout, IndoorsWhatStandsRestsOnAShelfASillOrTheFloor) {
    int checked = 0;
    for (const Level& l : Layout()) {
        if (!l.indoors) continue;
        for (const Thing& t : l.things)
            for (const auto& [look, side] : {std::pair{t.left, "left"}, std::pair{t.right, "right"}}) {
                if (!look.shown || !look.stands) continue;
                ++checked;
                const double middle = (t.x0 + t.x1) / 2;
                const bool rests =
                    t.standing && std::any_of(l.supports.begin(), l.supports.end(), [&](const Support& s) {
                        return t.base >= s.y0 - 2 && t.base <= s.y1 + 2 && middle >= s.x0 - 2 &&
                               middle <= s.x1 + 2;
                    });
                EXPECT_TRUE(rests) << Trace(l, t, look, side) << " floats: its base at " << t.base
                                   << (t.standing ? "" : " is not a base line (placed by its centre)");
            }
    }
    EXPECT_GT(checked, 500);
}

// Between the highest thing and the floor, every band of the toy shop's wall
// this tall holds a part of something (left picture): no wide band of bare
// wall runs across a scene.
constexpr double kWidestBareBand = 40;

TEST(TwinsightLayout, TheToyShopLeavesNoWideBareBandAcrossAScene) {
    int levels = 0;
    for (const Level& l : Layout()) {
        if (l.pack != 4) continue;
        ++levels;
        std::vector<std::pair<double, double>> spans;
        for (const Thing& t : l.things)
            if (t.left.shown) spans.push_back({t.top, t.base});
        ASSERT_FALSE(spans.empty()) << l.Name();
        std::sort(spans.begin(), spans.end());
        double reached = spans.front().first, widest = 0, at = 0;
        for (const auto& [top, base] : spans) {
            if (top - reached > widest) {
                widest = top - reached;
                at = reached;
            }
            reached = std::max(reached, base);
        }
        EXPECT_LE(widest, kWidestBareBand)
            << l.Name() << " has " << widest << " pixels of bare wall below y " << at;
    }
    EXPECT_EQ(levels, 20);
}

} // namespace
