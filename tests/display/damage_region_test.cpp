// The damage region: rectangles cut to the screen, merged where they meet,
// never overlapping and never more than a few.
#include "core/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvella {
namespace {

// The bounds come first because rectangles are cut to them. ExpectCoversOnce repeats the 320 x
// 240, and the two must agree.
DamageRegion Region(const std::vector<DamageRect>& rects) {
    DamageRegion r;
    r.SetBounds(320, 240);
    for (const DamageRect& d : rects)
        r.Add(d);
    return r;
}

// Every pixel of every added rectangle (cut to the screen) lies in the
// region, and no pixel lies in two of its rectangles.
void ExpectCoversOnce(const DamageRegion& region, const std::vector<DamageRect>& added) {
    // Right and bottom edges are exclusive, so each pixel is asked for as a 1 x 1 rectangle. Empty
    // and off-screen rectangles give no pixels to check.
    for (const DamageRect& a : added)
        for (int y = std::max(a.top, 0); y < std::min(a.bottom, 240); ++y)
            for (int x = std::max(a.left, 0); x < std::min(a.right, 320); ++x)
                EXPECT_TRUE(region.Contains(DamageRect{x, y, x + 1, y + 1})) << x << "," << y;
    for (int i = 0; i < region.Count(); ++i)
        for (int j = i + 1; j < region.Count(); ++j)
            EXPECT_FALSE(DamageMeet(region[i], region[j])) << i << " and " << j;
}

TEST(DamageRegion, KeepsDisjointRectanglesApartAndMergesThoseThatMeet) {
    struct Case {
        const char* name;
        std::vector<DamageRect> added;
        int count;
        int64_t area;
    };
    // Rectangles that meet become their bounding box. {5, 5, 25, 22} meets both others, which
    // leaves 30 x 30 = 900. With bottom 8 it joins the first alone: 25 x 10 = 250, plus the
    // untouched 100, is 350. Touching edges share no pixel and so do not meet.
    const Case cases[] = {
        {"none", {}, 0, 0},
        {"empty and off-screen", {{5, 5, 5, 9}, {400, 0, 500, 10}, {-20, -20, -1, -1}}, 0, 0},
        {"cut to the screen", {{-10, -10, 10, 10}}, 1, 100},
        {"two apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 2, 200},
        {"one inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, 1, 2500},
        {"overlapping: bounding box", {{0, 0, 10, 10}, {5, 5, 15, 15}}, 1, 225},
        {"a box reaching a third", {{0, 0, 10, 10}, {20, 20, 30, 30}, {5, 5, 25, 22}}, 1, 900},
        {"a box short of a third", {{0, 0, 10, 10}, {20, 20, 30, 30}, {5, 5, 25, 8}}, 2, 350},
        {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DamageRegion region = Region(c.added);
        EXPECT_EQ(region.Count(), c.count);
        EXPECT_EQ(region.Area(), c.area);
        ExpectCoversOnce(region, c.added);
    }
}

TEST(DamageRegion, ManyRectanglesMergeIntoAFewThatStillCoverThemAll) {
    std::vector<DamageRect> added;
    // The remainders scatter 9 x 7 rectangles whose right edge is at most 308 and bottom edge at
    // most 226, so none is cut by the screen.
    for (int i = 0; i < 12; ++i)
        added.push_back(DamageRect{(i * 53) % 300, (i * 37) % 220, (i * 53) % 300 + 9, (i * 37) % 220 + 7});
    const DamageRegion region = Region(added);
    EXPECT_LE(region.Count(), DamageRegion::kMostRects);
    ExpectCoversOnce(region, added);
}

TEST(DamageRegion, AllIsTheWholeScreenAndClearEmptiesIt) {
    DamageRegion region = Region({{1, 1, 2, 2}});
    // The whole screen swallows the small rectangle, so a single one remains.
    region.AddAll();
    ASSERT_EQ(region.Count(), 1);
    EXPECT_EQ(region.Area(), 320 * 240);
    EXPECT_TRUE(region.Contains(DamageRect{0, 0, 320, 240}));
    region.Clear();
    EXPECT_EQ(region.Count(), 0);
    EXPECT_FALSE(region.Intersects(DamageRect{0, 0, 320, 240}));
}

TEST(FrameDamage, AskingForAllIsTakenOnce) {
    // Taking the request also clears it, so the second question gets false and nothing is left
    // over for later tests.
    FrameDamageAll();
    EXPECT_TRUE(FrameDamageAllTaken());
    EXPECT_FALSE(FrameDamageAllTaken());
}

} // namespace
} // namespace corvella
