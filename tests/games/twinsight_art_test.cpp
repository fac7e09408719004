// The difference game's pictures as the art generator wrote them: the two
// pictures of every level differ only inside the hit boxes of that level's
// spots, and plainly at every spot; thumbnails and previews fit the level
// select; every button is drawn under its touch rectangle with a pressed
// picture that differs; every picture the game loads is there.

#include "../support/test_system.h"
#include "spot_tables.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kImages = std::string(TWINSIGHT_ASSETS) + "/Images/";

// A picture as straight RGBA rows.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Ok() const { return width > 0; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture Load(const std::string& name) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = kImages + name;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return p;
    }
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba = std::move(pixels);
    return p;
}

// The colour distance the checks use: |dR| + |dG| + |dB|.
int Distance(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// A difference must be plain on a phone screen: at least this many pixels of
// its hit box, where the player sees them, change by more than this distance.
constexpr int kMinChangedPixels = 300;
constexpr int kMinDistance = 60;

using twinsight::Spot;

// The spots as the game matches touches (its own table).
const Spot* Spots(int pack, int level) { return twinsight::SpotTable(pack)[level - 1]; }
bool Live(const Spot& s) { return twinsight::SpotIsLive(s); }

// A picture pixel (px, py) lies in a spot's hit box on either picture: the
// touch boxes are strict, 24 pixels each way from (x - 241, y) in the
// picture's own pixels.
bool InHitBox(const Spot& s, int px, int py) {
    const int cx = s.x - 241;
    return px > cx - 25 && px < cx + 25 && py > s.y - 25 && py < s.y + 25;
}

std::string LevelFile(int pack, int level, const char* folder, const char* suffix) {
    return "level select/pack" + std::to_string(pack) + "/" + folder + "/" + std::to_string(level) + suffix +
           ".png";
}

struct Pair {
    Picture left, right;
};

Pair LoadPair(int pack, int level) {
    return {Load(LevelFile(pack, level, "large", "l")), Load(LevelFile(pack, level, "largeb", "lb"))};
}

TEST(TwinsightArt, LevelPicturesDifferOnlyInsideTheHitBoxesOfTheirSpots) {
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
            const Pair pair = LoadPair(pack, level);
            ASSERT_TRUE(pair.left.Ok() && pair.right.Ok());
            ASSERT_EQ(pair.left.width, 240);
            ASSERT_EQ(pair.left.height, 320);
            ASSERT_EQ(pair.right.width, 240);
            ASSERT_EQ(pair.right.height, 320);
            const Spot* spots = Spots(pack, level);
            int stray = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 240; ++x) {
                    if (Distance(pair.left.At(x, y), pair.right.At(x, y)) == 0) continue;
                    bool inside = false;
                    for (int k = 0; k < 6 && !inside; ++k)
                        inside = Live(spots[k]) && InHitBox(spots[k], x, y);
                    if (!inside && stray++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            EXPECT_EQ(stray, 0) << "first differing pixel outside every hit box at " << firstX << ", "
                                << firstY;
        }
}

TEST(TwinsightArt, EveryLiveSpotHoldsAPlainDifferenceWhereThePlayerSeesIt) {
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 20; ++level) {
            const Pair pair = LoadPair(pack, level);
            ASSERT_TRUE(pair.left.Ok() && pair.right.Ok());
            const Spot* spots = Spots(pack, level);
            int live = 0;
            for (int k = 0; k < 6; ++k) {
                if (!Live(spots[k])) continue;
                ++live;
                // Only pixels where a tap finds this spot count: a touch
                // finds the first spot whose box holds it. Rows 0-29 lie under
                // the top bar; the right picture's last column is beyond the
                // screen's edge.
                int changed = 0;
                for (int y = 30; y < 320; ++y)
                    for (int x = 0; x < 239; ++x) {
                        if (!InHitBox(spots[k], x, y)) continue;
                        bool earlier = false;
                        for (int j = 0; j < k && !earlier; ++j)
                            earlier = Live(spots[j]) && InHitBox(spots[j], x, y);
                        if (!earlier && Distance(pair.left.At(x, y), pair.right.At(x, y)) > kMinDistance)
                            ++changed;
                    }
                EXPECT_GE(changed, kMinChangedPixels) << "pack " << pack << " level " << level << " spot "
                                                      << k + 1 << " at " << spots[k].x << ", " << spots[k].y;
            }
            // Three to six differences; level 7 of table A has a fifth live spot.
            const int count = 3 + (level - 1) / 5 + ((pack == 1 || pack == 5) && level == 7 ? 1 : 0);
            EXPECT_EQ(live, count) << "pack " << pack << " level " << level;
        }
}

// Pixels of a picture, as (x, y).
using Pixels = std::vector<std::pair<int, int>>;

// The changed pixels of a spot's hit box, where the two pictures differ
// plainly, in rows from the top.
Pixels ChangedPixels(const Pair& pair, const Spot& s) {
    Pixels changed;
    for (int y = std::max(0, s.y - 24); y <= std::min(319, s.y + 24); ++y)
        for (int x = std::max(0, s.x - 241 - 24); x <= std::min(239, s.x - 241 + 24); ++x)
            if (Distance(pair.left.At(x, y), pair.right.At(x, y)) > kMinDistance) changed.push_back({x, y});
    return changed;
}

// A connected part (8 neighbours) of a spot's changed pixels, with its box.
struct Part {
    Pixels pixels;
    int x0, y0, x1, y1;
};

std::vector<Part> ChangedParts(const Pixels& changed) {
    const auto rowOrder = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    };
    const auto index = [&](int x, int y) -> int {
        const auto it = std::lower_bound(changed.begin(), changed.end(), std::make_pair(x, y), rowOrder);
        return it != changed.end() && *it == std::make_pair(x, y) ? static_cast<int>(it - changed.begin())
                                                                  : -1;
    };
    std::vector<Part> parts;
    std::vector<bool> done(changed.size());
    for (size_t i = 0; i < changed.size(); ++i) {
        if (done[i]) continue;
        Part part = {{}, changed[i].first, changed[i].second, changed[i].first, changed[i].second};
        std::vector<int> stack = {static_cast<int>(i)};
        done[i] = true;
        while (!stack.empty()) {
            const auto [x, y] = changed[stack.back()];
            stack.pop_back();
            part.pixels.push_back({x, y});
            part.x0 = std::min(part.x0, x);
            part.x1 = std::max(part.x1, x);
            part.y0 = std::min(part.y0, y);
            part.y1 = std::max(part.y1, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int j = index(x + dx, y + dy);
                    if (j >= 0 && !done[j]) {
                        done[j] = true;
                        stack.push_back(j);
                    }
                }
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// The best share of the pixels that a quarter turn (either way) about a
// point near their centroid explains: the right picture shows there what the
// left one shows at the point a quarter turn away. A turned object's changed
// pixels gather round its own centre, so the centre lies near their centroid.
double QuarterTurnShare(const Pair& pair, const Pixels& pixels) {
    if (pixels.empty()) return 0;
    double x = 0, y = 0;
    for (const auto& p : pixels) {
        x += p.first + 0.5;
        y += p.second + 0.5;
    }
    x /= pixels.size();
    y /= pixels.size();
    // Every few pixels are enough to tell.
    const size_t step = std::max<size_t>(1, pixels.size() / 300);
    double best = 0;
    for (int dir = -1; dir <= 1; dir += 2)
        for (double oy = -5; oy <= 5; oy += 0.5)
            for (double ox = -5; ox <= 5; ox += 0.5) {
                // The turn maps pixel centres to pixel centres about a centre
                // on the half-pixel grid.
                const double cx = std::round((x + ox) * 2) / 2, cy = std::round((y + oy) * 2) / 2;
                // Both ways round: the right pixel came from the left one a
                // turn back, and the left pixel went to the right one a turn
                // on (so a plain wall where an object went missing does not
                // pass for a turned object).
                int back = 0, on = 0, tried = 0;
                for (size_t i = 0; i < pixels.size(); i += step) {
                    const int x0 = pixels[i].first, y0 = pixels[i].second;
                    const double px = x0 + 0.5 - cx, py = y0 + 0.5 - cy;
                    const int bx = static_cast<int>(std::floor(cx + dir * py));
                    const int by = static_cast<int>(std::floor(cy - dir * px));
                    const int ox = static_cast<int>(std::floor(cx - dir * py));
                    const int oy = static_cast<int>(std::floor(cy + dir * px));
                    ++tried;
                    if (bx >= 0 && by >= 0 && bx < 240 && by < 320 &&
                        Distance(pair.right.At(x0, y0), pair.left.At(bx, by)) < 90)
                        ++back;
                    if (ox >= 0 && oy >= 0 && ox < 240 && oy < 320 &&
                        Distance(pair.left.At(x0, y0), pair.right.At(ox, oy)) < 90)
                        ++on;
                }
                best = std::max(best, static_cast<double>(std::min(back, on)) / tried);
            }
    return best;
}

// Calls check(pair, spot, trace) for every live spot of every level, the
// trace naming the spot for a failure's message.
template <typename Check> void ForEachLiveSpot(Check check) {
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 20; ++level) {
            const Pair pair = LoadPair(pack, level);
            ASSERT_TRUE(pair.left.Ok() && pair.right.Ok());
            const Spot* spots = Spots(pack, level);
            for (int k = 0; k < 6; ++k) {
                if (!Live(spots[k])) continue;
                const std::string trace = "pack " + std::to_string(pack) + " level " + std::to_string(level) +
                                          " spot " + std::to_string(k + 1) + " at " +
                                          std::to_string(spots[k].x) + ", " + std::to_string(spots[k].y);
                check(pair, spots[k], trace);
            }
        }
}

// A quarter turn is never a fair difference: a round thing hardly changes
// (only its shine or a star moves, its outline stays), and an upright thing
// lying on its side looks like a drawing fault rather than a puzzle. Things
// are turned only by a tilt or mirrored. The turn is looked for about the
// middle of all the spot's changed pixels and of each larger part of them.
TEST(TwinsightArt, NoDifferenceIsAQuarterTurn) {
    // A turn shows in an object's worth of pixels; a speck of a few dozen
    // matches some turn or other by chance.
    constexpr size_t kLeast = 100;
    constexpr double kTurned = 0.6; // share of them a turn explains
    ForEachLiveSpot([&](const Pair& pair, const Spot& spot, const std::string& trace) {
        const Pixels changed = ChangedPixels(pair, spot);
        double share = changed.size() >= kLeast ? QuarterTurnShare(pair, changed) : 0.0;
        for (const Part& part : ChangedParts(changed))
            if (part.pixels.size() >= kLeast) share = std::max(share, QuarterTurnShare(pair, part.pixels));
        EXPECT_LT(share, kTurned) << trace << " is a quarter turn";
    });
}

// Whether a picture shows the same thing in two boxes of one size, as drawn
// or mirrored: most pixels match.
bool SamePatch(const Picture& p, const Part& a, const Part& b) {
    const int w = a.x1 - a.x0 + 1, h = a.y1 - a.y0 + 1;
    int straight = 0, mirrored = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* pa = p.At(a.x0 + x, a.y0 + y);
            if (Distance(pa, p.At(b.x0 + x, b.y0 + y)) < 60) ++straight;
            if (Distance(pa, p.At(b.x0 + w - 1 - x, b.y0 + y)) < 60) ++mirrored;
        }
    return std::max(straight, mirrored) * 10 >= w * h * 8;
}

// Whether two parts are two things rather than the two halves of one thing
// (a butterfly's wings, a satellite's panels): in the picture, what lies
// between them looks like what lies around them both, not like a body that
// joins them.
bool ApartOnTheBackground(const Picture& p, const Part& a, const Part& b) {
    // Around: the middle colour (channel by channel) of a ring two pixels
    // outside the box that holds both, which the odd bit of the thing
    // itself poking out does not move.
    const int x0 = std::max(0, std::min(a.x0, b.x0) - 2), x1 = std::min(239, std::max(a.x1, b.x1) + 2);
    const int y0 = std::max(0, std::min(a.y0, b.y0) - 2), y1 = std::min(319, std::max(a.y1, b.y1) + 2);
    std::vector<int> channels[3];
    auto add = [&](int x, int y) {
        for (int c = 0; c < 3; ++c)
            channels[c].push_back(p.At(x, y)[c]);
    };
    for (int x = x0; x <= x1; ++x) {
        add(x, y0);
        add(x, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        add(x0, y);
        add(x1, y);
    }
    uint8_t around[3];
    for (int c = 0; c < 3; ++c) {
        std::nth_element(channels[c].begin(), channels[c].begin() + channels[c].size() / 2,
                         channels[c].end());
        around[c] = static_cast<uint8_t>(channels[c][channels[c].size() / 2]);
    }
    // Between: the strip that separates the parts across or down.
    int gx0 = std::max(a.x0, b.x0), gx1 = std::min(a.x1, b.x1);
    int gy0 = std::max(a.y0, b.y0), gy1 = std::min(a.y1, b.y1);
    if (a.x1 < b.x0 || b.x1 < a.x0) {
        gx0 = std::min(a.x1, b.x1) + 1;
        gx1 = std::max(a.x0, b.x0) - 1;
    } else if (a.y1 < b.y0 || b.y1 < a.y0) {
        gy0 = std::min(a.y1, b.y1) + 1;
        gy1 = std::max(a.y0, b.y0) - 1;
    } else {
        return false; // the boxes overlap: one thing
    }
    int between = 0, background = 0;
    for (int y = gy0; y <= gy1; ++y)
        for (int x = gx0; x <= gx1; ++x) {
            ++between;
            if (Distance(p.At(x, y), around) < 60) ++background;
        }
    return between > 0 && background * 10 >= between * 7;
}

// Nothing in a scene comes in identical pairs, so a difference is never drawn
// as two copies of one object: the pair would give the spot away.
TEST(TwinsightArt, NoDifferenceIsDrawnAsTwoCopiesOfOneObject) {
    ForEachLiveSpot([](const Pair& pair, const Spot& spot, const std::string& trace) {
        const std::vector<Part> parts = ChangedParts(ChangedPixels(pair, spot));
        bool twins = false;
        for (size_t i = 0; i < parts.size() && !twins; ++i)
            for (size_t j = i + 1; j < parts.size() && !twins; ++j) {
                const Part& a = parts[i];
                const Part& b = parts[j];
                if (a.pixels.size() < 40 || b.pixels.size() < 40) continue;
                // Two parts of one size, compared from their corners.
                if (std::abs((a.x1 - a.x0) - (b.x1 - b.x0)) > 2 ||
                    std::abs((a.y1 - a.y0) - (b.y1 - b.y0)) > 2)
                    continue;
                if (b.x0 + (a.x1 - a.x0) >= 240 || b.y0 + (a.y1 - a.y0) >= 320) continue;
                twins = (SamePatch(pair.left, a, b) || SamePatch(pair.right, a, b)) &&
                        ApartOnTheBackground(pair.left, a, b) && ApartOnTheBackground(pair.right, a, b);
            }
        EXPECT_FALSE(twins) << trace << " shows two copies of one object";
    });
}

TEST(TwinsightArt, ThumbnailsAndPreviewsFitTheLevelSelect) {
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
            // Thumbnails sit 55 pixels apart across and 64 down; the preview at
            // (315, 53) must end left of the screen's edge and above the Play
            // button (y 236).
            const Picture small = Load(LevelFile(pack, level, "small", "s"));
            ASSERT_TRUE(small.Ok());
            EXPECT_LE(small.width, 55);
            EXPECT_LE(small.height, 64);
            const Picture medium = Load(LevelFile(pack, level, "medium", "m"));
            ASSERT_TRUE(medium.Ok());
            EXPECT_LE(315 + medium.width, 480);
            EXPECT_LE(53 + medium.height, 236);
            // Scaled from the left picture: its middle shows the scene, opaque.
            EXPECT_EQ(small.At(small.width / 2, small.height / 2)[3], 255);
            EXPECT_EQ(medium.At(medium.width / 2, medium.height / 2)[3], 255);
        }
}

struct ButtonCase {
    const char* normal;
    const char* pressed; // nullptr: the button has no pressed picture shown
    int viewX, viewY;
    int x0, x1, y0, y1; // touch rectangle on the screen, inclusive
};

const ButtonCase kButtons[] = {
    {"main menu/play1.png", "main menu/play2.png", 0, 0, 51, 186, 241, 284},
    {"main menu/options1.png", nullptr, 0, 0, 301, 436, 241, 284},
    {"level pack select/mainMenu1.png", "level pack select/mainMenu2.png", 0, 5, 1, 89, 1, 44},
    {"level select/play1.png", "level select/play2.png", 0, 0, 321, 439, 236, 294},
    {"in game/pause1.png", "in game/pause2.png", 0, 0, 438, 477, 2, 23},
    {"in game/resume1.png", "in game/resume2.png", 0, 20, 41, 206, 241, 304},
    {"in game/quit1.png", "in game/quit2.png", 0, 20, 301, 419, 241, 304},
    {"game over/retry1.png", "game over/retry2.png", 0, 20, 51, 176, 241, 304},
    {"game over/quit1.png", "game over/quit2.png", 0, 20, 301, 419, 241, 304},
    {"game over/continue1.png", "game over/continue2.png", 0, 20, 41, 206, 241, 304},
    {"level pack select/bar1.png", nullptr, 0, 48, 1, 479, 49, 94},
    {"level pack select/bar2.png", nullptr, 0, 95, 1, 479, 96, 141},
    {"level pack select/bar3.png", nullptr, 0, 142, 1, 479, 143, 188},
    {"level pack select/bar4.png", nullptr, 0, 189, 1, 479, 190, 235},
    {"level pack select/bar5.png", nullptr, 0, 236, 1, 479, 237, 282},
};

// The middle of the rectangle and points 4 pixels inside the middle of each
// of its edges must be drawn (opaque) where the picture covers them; a
// pressed button, sunk a few pixels, must still cover the middle.
void ExpectDrawnUnder(const Picture& p, const ButtonCase& b, const char* file, bool middleOnly) {
    const int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    const int points[5][2] = {{cx, cy}, {b.x0 + 4, cy}, {b.x1 - 4, cy}, {cx, b.y0 + 4}, {cx, b.y1 - 4}};
    for (const auto& pt : points) {
        if (middleOnly && (pt[0] != cx || pt[1] != cy)) continue;
        const int x = pt[0] - b.viewX, y = pt[1] - b.viewY;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
            EXPECT_FALSE(pt[0] == cx && pt[1] == cy)
                << file << ": the middle of the button is not in the picture";
            continue;
        }
        EXPECT_GE(p.At(x, y)[3], 200)
            << file << ": nothing drawn under the touch point " << pt[0] << ", " << pt[1];
    }
}

TEST(TwinsightArt, ButtonsAreDrawnUnderTheirTouchRectanglesAndSinkWhenPressed) {
    for (const ButtonCase& b : kButtons) {
        const Picture normal = Load(b.normal);
        ASSERT_TRUE(normal.Ok()) << b.normal;
        ExpectDrawnUnder(normal, b, b.normal, false);
        if (!b.pressed) continue;
        const Picture pressed = Load(b.pressed);
        ASSERT_TRUE(pressed.Ok()) << b.pressed;
        ExpectDrawnUnder(pressed, b, b.pressed, true);
        ASSERT_EQ(pressed.width, normal.width) << b.pressed;
        ASSERT_EQ(pressed.height, normal.height) << b.pressed;
        // Pushed in: a good part of the button's face changes.
        int changed = 0, area = 0;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                const int px = x - b.viewX, py = y - b.viewY;
                if (px < 0 || py < 0 || px >= normal.width || py >= normal.height) continue;
                ++area;
                if (Distance(normal.At(px, py), pressed.At(px, py)) > kMinDistance) ++changed;
            }
        EXPECT_GT(changed, area / 5) << b.pressed << " hardly differs from " << b.normal;
    }
}

TEST(TwinsightArt, ScreenBackgroundsCoverTheScreen) {
    for (const char* name : {"main menu/background.png", "level pack select/background.png",
                             "level select/background.png", "in game/paused.png"}) {
        const Picture p = Load(name);
        ASSERT_TRUE(p.Ok()) << name;
        EXPECT_EQ(p.width, 480) << name;
        EXPECT_EQ(p.height, 320) << name;
        bool opaque = true;
        for (int i = 3; i < static_cast<int>(p.rgba.size()) && opaque; i += 4)
            opaque = p.rgba[i] == 255;
        EXPECT_TRUE(opaque) << name;
    }
    // The top bar covers rows 0-29 across the screen and no more.
    const Picture bar = Load("in game/topbar.png");
    ASSERT_TRUE(bar.Ok());
    EXPECT_EQ(bar.width, 480);
    EXPECT_EQ(bar.height, 30);
}

// Every file the game loads, in its load order.
std::vector<std::string> LoadedFiles() {
    std::vector<std::string> f = {"main menu/background.png",
                                  "main menu/play1.png",
                                  "main menu/play2.png",
                                  "main menu/options1.png",
                                  "main menu/options2.png",
                                  "level select/tick.png",
                                  "level pack select/background.png",
                                  "level pack select/mainMenu1.png",
                                  "level pack select/mainMenu2.png",
                                  "level select/background.png"};
    for (int p = 1; p <= 5; ++p)
        f.push_back("level pack select/bar" + std::to_string(p) + ".png");
    for (int p = 1; p <= 5; ++p)
        f.push_back("level pack select/bar" + std::to_string(p) + " lock.png");
    for (const char* n :
         {"level pack select/bar glow.png", "level select/play1.png", "level select/play2.png",
          "in game/topbar.png", "in game/paused.png", "in game/resume1.png", "in game/resume2.png",
          "in game/quit1.png", "in game/quit2.png", "in game/pause1.png", "in game/pause2.png",
          "game over/failed back.png", "game over/retry1.png", "game over/retry2.png", "game over/quit1.png",
          "game over/quit2.png", "game over/win back.png", "game over/continue1.png",
          "game over/continue2.png"})
        f.push_back(n);
    for (int i = 1; i <= 10; ++i)
        f.push_back("in game/tap glow/" + std::to_string(i) + ".png");
    for (int n = 3; n <= 6; ++n)
        for (int k = 0; k <= n; ++k)
            f.push_back("in game/tick box/" + std::to_string(n) + "/" + std::to_string(n) +
                        std::to_string(k) + ".png");
    char name[96];
    for (const char* pattern :
         {"in game/pausedAnim/pausedanim%04d.png", "game over/win anim/level complete%04d.png",
          "game over/lose anim/level failed%04d.png"})
        for (int i = 1; i <= 15; ++i) {
            std::snprintf(name, sizeof name, pattern, i);
            f.push_back(name);
        }
    f.push_back("in game/cross.png");
    f.push_back("in game/tick.png");
    for (int p = 1; p <= 5; ++p)
        f.push_back("level select/pack" + std::to_string(p) + "/title.png");
    for (int p = 1; p <= 5; ++p)
        for (const char* kind : {"small", "medium", "large", "largeb"})
            for (int l = 1; l <= 20; ++l) {
                const std::string k = kind;
                const char* suffix = k == "small" ? "s" : k == "medium" ? "m" : k == "large" ? "l" : "lb";
                f.push_back(LevelFile(p, l, kind, suffix));
            }
    f.push_back("exitA.png");
    f.push_back("exitB.png");
    return f;
}

TEST(TwinsightArt, EveryPictureTheGameLoadsIsThereAndDecodes) {
    const std::vector<std::string> files = LoadedFiles();
    ASSERT_EQ(files.size(), 525u);
    for (const std::string& f : files)
        EXPECT_TRUE(Load(f).Ok()) << f;
}

TEST(TwinsightArt, MarksAndEffectsAreCentredOnTheirAnchors) {
    // The game places the tick at (x - 15, y - 17), the cross at (x - 21,
    // y - 19) and the glow at (x - 48, y - 41): each is drawn round that point.
    struct Anchor {
        const char* file;
        int ax, ay;
    };
    for (const Anchor& a : {Anchor{"in game/tick.png", 15, 17}, Anchor{"in game/cross.png", 21, 19},
                            Anchor{"in game/tap glow/1.png", 48, 41}}) {
        const Picture p = Load(a.file);
        ASSERT_TRUE(p.Ok()) << a.file;
        ASSERT_GT(p.width, a.ax);
        ASSERT_GT(p.height, a.ay);
        // The drawn pixels' bounding box is centred on the anchor within 3 pixels.
        int x0 = p.width, x1 = -1, y0 = p.height, y1 = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y)[3] > 64) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << a.file;
        EXPECT_NEAR((x0 + x1) / 2.0, a.ax, 3.0) << a.file;
        EXPECT_NEAR((y0 + y1) / 2.0, a.ay, 3.0) << a.file;
    }
}

std::vector<char> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The build wrote the assets once; a second run, with its two workers
// sharing the levels in whatever order, must give every file byte for byte.
TEST(TwinsightArt, TheGeneratorWritesTheSameBytesAgain) {
#ifdef _WIN32
    GTEST_SKIP() << "the art generator is a tool of the Linux build, which a Windows program cannot run";
#endif
    namespace fs = std::filesystem;
    const std::string made = testsys::MakeTemporaryFolder("twinsight-art");
    ASSERT_NE(made, "");
    const fs::path dir = made;
    const std::string command =
        testsys::Quote(CORVELLA_ARTGEN) + " twinsight " + testsys::Quote((dir / "Assets").string());
    ASSERT_EQ(testsys::RunCommand(command), 0);
    const fs::path built = TWINSIGHT_ASSETS;
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(built)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), built);
        EXPECT_TRUE(ReadAll(e.path()) == ReadAll(dir / "Assets" / rel)) << rel;
        ++compared;
    }
    int written = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "Assets"))
        written += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(compared, written);
    EXPECT_EQ(compared, 525); // exactly the files the game loads
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
