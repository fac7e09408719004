// The level catalogue: difference counts, the two spot tables with their
// strict hit boxes, the picture names and the order the pictures load in.
#include "corvella.h"
#include "twinsight_fixture.h"

#include <sstream>
#include <string>
#include <vector>

using namespace twinsight;

namespace {

// Each case loads one row into a blank game and asks SpotAt for one point. The answer is the
// spot's number counted from 1, or 0 when no box holds the point. Spot 1 of table A level 1 has x
// = 365, which is 365 - 241 = 124 on the left picture, so x = 148 hits there and 149 misses.
TEST(TwinsightCatalogueTest, SpotsAreHitInsideTheirStrictBoxesOnEitherPicture) {
    struct Case {
        int pack, level, x, y, spot;
    };
    // For the overlap cases to mean anything, the point that must give spot 2 has to lie outside
    // the box of spot 1, since an earlier spot would win it.
    const Case cases[] = {
        // Table A level 1, spot 1 at (365, 307): 24 pixels off hits, 25 misses.
        {1, 1, 365, 307, 1},
        {1, 1, 365 + 24, 307, 1},
        {1, 1, 365 - 24, 307 - 24, 1},
        {1, 1, 365 + 25, 307, 0},
        {1, 1, 365 - 25, 307, 0},
        {1, 1, 365, 307 - 25, 0},
        {1, 1, 365, 307 + 25, 0},
        // The same difference on the left picture, 241 pixels to the left.
        {1, 1, 365 - 241, 307, 1},
        {1, 1, 365 - 241 + 24, 307 + 24, 1},
        {1, 1, 365 - 241 - 25, 307, 0},
        {1, 1, 365 - 241 + 25, 307, 0},
        // Spot 3 of the same level, on both pictures.
        {1, 1, 311, 252, 3},
        {1, 1, 311 - 241, 252, 3},
        // Overlapping boxes: the first spot in table order wins (A 8: 1 and 2).
        {1, 8, 259, 194, 1},
        {1, 8, 256, 170, 2},
        // Level 7 of table A has a findable fifth spot.
        {1, 7, 406, 87, 5},
        {5, 7, 406 - 241, 87, 5},
        // Packs 1 and 5 (and unknown packs) use table A, packs 2 to 4 table B.
        {5, 3, 449, 202, 2},
        {0, 3, 449, 202, 2},
        {6, 3, 449, 202, 2},
        {2, 1, 284, 41, 1},
        {3, 1, 284, 41, 1},
        {4, 1, 284, 41, 1},
        {1, 1, 284, 41, 0},
        {2, 3, 449, 202, 0},
        // Table B level 19 spot 5 reaches over the pause button.
        {2, 19, 450, 20, 5},
        // Level 20 is the same in both tables.
        {1, 20, 475, 150, 6},
        {3, 20, 475, 150, 6},
        // Empty spots never match, not even at their own place.
        {1, 1, kEmptySpot, kEmptySpot, 0},
        {1, 1, kEmptySpot + 241, kEmptySpot, 0},
    };
    for (const Case& c : cases) {
        // The reset keeps the row of the case before from answering for this one. Packs 5, 0 and 6
        // ask for the same point of level 3 in turn, so without it a LoadSpots that did nothing
        // for an unknown pack would still pass.
        puzzleGame = PuzzleGame{};
        LoadSpots(c.pack, c.level);
        EXPECT_EQ(SpotAt(c.x, c.y), c.spot)
            << "pack " << c.pack << " level " << c.level << " at " << c.x << ", " << c.y;
    }
}

// The row is loaded first and compared only after the calls with bad levels, so one comparison
// shows both that the row was copied and that those calls left it alone.
TEST(TwinsightCatalogueTest, LoadSpotsCopiesARowAndIgnoresLevelsOutOfRange) {
    puzzleGame = PuzzleGame{};
    LoadSpots(2, 16);
    const int expectedX[kSpots] = {267, 263, 304, 389, 469, 438};
    const int expectedY[kSpots] = {77, 194, 280, 38, 84, 283};
    // Just below the range, just above it and negative. They ask for pack 1, whose table differs
    // from that of pack 2, so a row taken from the wrong place would show.
    for (int level : {0, 21, -3})
        LoadSpots(1, level);
    for (int k = 0; k < kSpots; ++k) {
        EXPECT_EQ(puzzleGame.spotX[k], expectedX[k]);
        EXPECT_EQ(puzzleGame.spotY[k], expectedY[k]);
    }
    // Level 2 has three differences, so the slots from index 3 on are empty. Level 16 had filled
    // all six, so the old 389 in spotX[3] and 283 in spotY[5] must be overwritten, not just left
    // behind.
    LoadSpots(1, 2);
    EXPECT_EQ(puzzleGame.spotX[3], kEmptySpot);
    EXPECT_EQ(puzzleGame.spotY[5], kEmptySpot);
}

// Ties the number of differences a level asks for to its table row: a row with too few live spots
// would make the level impossible to win.
TEST(TwinsightCatalogueTest, DifferenceCountsAndTheirLiveSpots) {
    const int counts[kLevels] = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6};
    // One pack for each table is enough: pack 1 reads table A and pack 2 table B.
    for (int pack : {1, 2}) {
        for (int level = 1; level <= kLevels; ++level) {
            EXPECT_EQ(DifferenceCount(level), counts[level - 1]) << level;
            // A spot counts as live when its x is not kEmptySpot. For table A level 7 that gives 4
            // + 1 = 5, the comparison in brackets adding 1 for that row alone.
            int live = 0;
            for (int k = 0; k < kSpots; ++k)
                live += SpotTableOf(pack)[level - 1][k].x != kEmptySpot;
            // Only level 7 of table A has a spare difference.
            EXPECT_EQ(live, counts[level - 1] + (pack == 1 && level == 7)) << pack << " " << level;
        }
    }
}

TEST(TwinsightCatalogueTest, PictureNames) {
    char name[100];
    struct Case {
        std::string expected;
        std::string actual;
    };
    // The cases hold std::string copies, so the one name buffer can be written again by the next
    // call without changing the names already collected.
    std::vector<Case> cases;
    TickBoxName(name, 6, 0);
    // The folder is the first number and the file name joins both: 6 and 0 give 6/60.png, 5 and 2
    // give 5/52.png.
    cases.push_back({"Images/in game/tick box/6/60.png", name});
    TickBoxName(name, 5, 2);
    cases.push_back({"Images/in game/tick box/5/52.png", name});
    PackTitleName(name, 3);
    cases.push_back({"Images/level select/pack3/title.png", name});
    ThumbnailName(name, 1, 20);
    cases.push_back({"Images/level select/pack1/small/20s.png", name});
    PreviewName(name, 4, 9);
    cases.push_back({"Images/level select/pack4/medium/9m.png", name});
    LeftPictureName(name, 5, 1);
    cases.push_back({"Images/level select/pack5/large/1l.png", name});
    RightPictureName(name, 2, 13);
    cases.push_back({"Images/level select/pack2/largeb/13lb.png", name});
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// Without the art every picture is missing, so the runtime names each one as
// it fails to load: the order of those lines is the load order.
TEST_F(TwinsightTest, PicturesLoadInTheirFixedOrder) {
    std::vector<std::string> expected = {"Images/main menu/background.png",
                                         "Images/main menu/play1.png",
                                         "Images/main menu/play2.png",
                                         "Images/main menu/options1.png",
                                         "Images/main menu/options2.png",
                                         "Images/level select/tick.png",
                                         "Images/level pack select/background.png",
                                         "Images/level pack select/mainMenu1.png",
                                         "Images/level pack select/mainMenu2.png",
                                         "Images/level select/background.png"};
    for (int p = 1; p <= 5; ++p)
        expected.push_back("Images/level pack select/bar" + std::to_string(p) + ".png");
    // A loop of its own, because all five plain bars load before the first locked one; joining the
    // two loops would alternate them and break the order.
    for (int p = 1; p <= 5; ++p)
        expected.push_back("Images/level pack select/bar" + std::to_string(p) + " lock.png");
    for (const char* n :
         {"Images/level pack select/bar glow.png", "Images/level select/play1.png",
          "Images/level select/play2.png", "Images/in game/topbar.png", "Images/in game/paused.png",
          "Images/in game/resume1.png", "Images/in game/resume2.png", "Images/in game/quit1.png",
          "Images/in game/quit2.png", "Images/in game/pause1.png", "Images/in game/pause2.png",
          "Images/game over/failed back.png", "Images/game over/retry1.png", "Images/game over/retry2.png",
          "Images/game over/quit1.png", "Images/game over/quit2.png", "Images/game over/win back.png",
          "Images/game over/continue1.png", "Images/game over/continue2.png"})
        expected.push_back(n);
    for (int i = 1; i <= 10; ++i)
        expected.push_back("Images/in game/tap glow/" + std::to_string(i) + ".png");
    // A box for n differences has a picture for each count from 0 to n, so the four sizes give 4 +
    // 5 + 6 + 7 = 22 names.
    for (int n = 3; n <= 6; ++n)
        for (int k = 0; k <= n; ++k)
            expected.push_back("Images/in game/tick box/" + std::to_string(n) + "/" + std::to_string(n) +
                               std::to_string(k) + ".png");
    // The animation frames are numbered with four digits, 7 becoming 0007, unlike the other
    // pictures, whose numbers have no leading zeros.
    auto four = [](int i) {
        char b[8];
        std::snprintf(b, sizeof b, "%04d", i);
        return std::string(b);
    };
    for (int i = 1; i <= 15; ++i)
        expected.push_back("Images/in game/pausedAnim/pausedanim" + four(i) + ".png");
    for (int i = 1; i <= 15; ++i)
        expected.push_back("Images/game over/win anim/level complete" + four(i) + ".png");
    for (int i = 1; i <= 15; ++i)
        expected.push_back("Images/game over/lose anim/level failed" + four(i) + ".png");
    expected.push_back("Images/in game/cross.png");
    expected.push_back("Images/in game/tick.png");
    // Checks the list itself before it is used: 10 + 5 + 5 + 19 names, 10 glows, 22 tick boxes, 45
    // animation frames and 2 marks make 118. A picture added above must change this number and the
    // one below.
    ASSERT_EQ(expected.size(), 118u);
    for (int p = 1; p <= 5; ++p)
        expected.push_back("Images/level select/pack" + std::to_string(p) + "/title.png");
    // Each pack is finished before the next begins, and within it all twenty pictures of one size
    // come before the next size, which makes 80 names a pack.
    for (int p = 1; p <= 5; ++p) {
        std::string base = "Images/level select/pack" + std::to_string(p) + "/";
        for (int l = 1; l <= 20; ++l)
            expected.push_back(base + "small/" + std::to_string(l) + "s.png");
        for (int l = 1; l <= 20; ++l)
            expected.push_back(base + "medium/" + std::to_string(l) + "m.png");
        for (int l = 1; l <= 20; ++l)
            expected.push_back(base + "large/" + std::to_string(l) + "l.png");
        for (int l = 1; l <= 20; ++l)
            expected.push_back(base + "largeb/" + std::to_string(l) + "lb.png");
    }
    expected.push_back("Images/exitA.png");
    expected.push_back("Images/exitB.png");
    // 118 + 5 titles + 5 * 80 level pictures + 2 exit pictures = 525.
    ASSERT_EQ(expected.size(), 525u);

    // No art may be installed before this call: a picture that was found would leave no line and
    // so be missing from the list.
    Start();
    const std::string prefix = "ImageAdd - File not found: " + programDir() + "Assets/";
    std::vector<std::string> loaded;
    // Only lines that begin with the prefix count, so other diagnostics do not disturb the test.
    // Cutting the prefix off leaves the name relative to Assets/, as in the expected list.
    std::istringstream lines(TakeDiagnostics());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) loaded.push_back(line.substr(prefix.size()));
    // Comparing the whole lists catches a picture that is missing, extra or loaded twice, as well
    // as one out of order.
    EXPECT_EQ(loaded, expected);
}

} // namespace
