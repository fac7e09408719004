// Two bots play the generated levels through the mouse path. Neither reads
// the spot tables: they load the two pictures of a level, compare them pixel
// by pixel and group the differing pixels into connected regions. The first
// taps the centre of every region and must win all hundred levels without a
// miss; the second taps only where the pictures agree and must fail.
#include "corvella.h"
#include "twinsight_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace twinsight;

namespace {

struct Region {
    int left, top, right, bottom; // picture pixels, inclusive
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

// The two pictures of a level as the runtime decodes them from Assets/.
struct LevelPictures {
    int width = 0, height = 0;
    std::vector<unsigned char> differs; // 1 where the pictures differ

    LevelPictures(int pack, int level) {
        char name[100];
        std::snprintf(name, sizeof name, "Images/level select/pack%d/large/%dl.png", pack, level);
        int left = ImageAdd(name);
        std::snprintf(name, sizeof name, "Images/level select/pack%d/largeb/%dlb.png", pack, level);
        int right = ImageAdd(name);
        width = std::min(ImageGetWidth(left), ImageGetWidth(right));
        height = std::min(ImageGetHeight(left), ImageGetHeight(right));
        differs.assign(size_t(width) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differs[size_t(y) * width + x] = PicturePixel(left, x, y) != PicturePixel(right, x, y);
    }

    bool Differs(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && differs[size_t(y) * width + x];
    }

    // The points to tap: the centres of the connected regions of differing
    // pixels (8-neighbours). Specks of a few pixels are noise. A region too
    // big for one tap (differences drawn close together touch) is cut in two
    // across its longer side, again and again, and each part gets a tap.
    std::vector<Region> Regions(int minPixels = 4) const {
        std::vector<unsigned char> seen(differs.size(), 0);
        std::vector<Region> regions;
        for (int start = 0; start < int(differs.size()); ++start) {
            if (!differs[start] || seen[start]) continue;
            std::vector<int> pixels, stack = {start};
            seen[start] = 1;
            while (!stack.empty()) {
                int p = stack.back();
                stack.pop_back();
                pixels.push_back(p);
                int x = p % width, y = p / width;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int q = (y + dy) * width + (x + dx);
                        if (!Differs(x + dx, y + dy) || seen[q]) continue;
                        seen[q] = 1;
                        stack.push_back(q);
                    }
            }
            if (int(pixels.size()) >= minPixels) Split(pixels, regions);
        }
        return regions;
    }

    // A tap at a region's centre reaches 24 pixels either way.
    static constexpr int kLargestRegion = 44;

    void Split(const std::vector<int>& pixels, std::vector<Region>& out) const {
        Region r = {width, height, -1, -1};
        for (int p : pixels) {
            r.left = std::min(r.left, p % width);
            r.right = std::max(r.right, p % width);
            r.top = std::min(r.top, p / width);
            r.bottom = std::max(r.bottom, p / width);
        }
        bool wide = r.right - r.left >= r.bottom - r.top;
        if (std::max(r.right - r.left, r.bottom - r.top) < kLargestRegion) {
            out.push_back(r);
            return;
        }
        std::vector<int> first, second;
        for (int p : pixels) {
            bool before = wide ? p % width <= r.CentreX() : p / width <= r.CentreY();
            (before ? first : second).push_back(p);
        }
        Split(first, out);
        Split(second, out);
    }

    // Whether no differing pixel lies within `reach` pixels (on either axis).
    bool AgreesAround(int x, int y, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (Differs(x + dx, y + dy)) return false;
        return true;
    }
};

class TwinsightBotTest : public TwinsightTest {
  protected:
    void SetUp() override {
        TwinsightTest::SetUp();
        if (!InstallArt()) GTEST_SKIP() << "the build made no art for the game";
        StartAtMenu();
    }

    // From the level select of a pack: chooses level 1 and presses Play.
    void StartLevelOne() {
        Tap(CellX(1), CellY(1));
        NextFrame();
        Press(kLevelPlayX, kLevelPlayY);
        ASSERT_EQ(game().screen, ScreenPlay);
        RunFrames(2);
    }

    void OpenPack(int pack) {
        ASSERT_EQ(game().screen, ScreenPackSelect);
        NextFrame();
        Press(240, BarY(pack));
        ASSERT_EQ(game().screen, ScreenLevelSelect);
        NextFrame();
    }
};

TEST_F(TwinsightBotTest, ABotThatTapsEveryDifferenceWinsAllHundredLevels) {
    PuzzleGame& g = game();
    Press(kMenuPlayX, kMenuPlayY);
    int won = 0;
    for (int pack = 1; pack <= kPacks; ++pack) {
        OpenPack(pack);
        StartLevelOne();
        for (int level = 1; level <= kLevels; ++level) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
            ASSERT_EQ(g.screen, ScreenPlay);
            ASSERT_EQ(g.level, level);
            LevelPictures pictures(pack, level);
            std::vector<Region> regions = pictures.Regions();
            EXPECT_GE(regions.size(), size_t(DifferenceCount(level)));
            for (const Region& r : regions) {
                if (g.screen != ScreenPlay) break;
                Tap(kRightPictureX + r.CentreX(), r.CentreY());
            }
            NextFrame();
            std::string found;
            for (const Region& r : regions)
                found += " (" + std::to_string(kRightPictureX + r.CentreX()) + ", " +
                         std::to_string(r.CentreY()) + " in " + std::to_string(r.left) + ".." +
                         std::to_string(r.right) + " x " + std::to_string(r.top) + ".." +
                         std::to_string(r.bottom) + ")";
            ASSERT_EQ(g.screen, ScreenWon)
                << g.foundCount << " found, " << g.missesLeft << " misses left; regions:" << found;
            EXPECT_EQ(g.missesLeft, kMissesPerLevel);
            EXPECT_TRUE(LevelWon(pack, level));
            ++won;
            if (level == 1 || level == 20)
                Screenshot("pack" + std::to_string(pack) + "-level" + std::to_string(level) +
                           "-complete.png");
            RunFrames(kAnimationFrames + 1);
            Press(kLeftButtonX, kButtonY); // Continue
            if (level < kLevels) RunFrames(2);
        }
        ASSERT_EQ(g.screen, ScreenLevelSelect);
        NextFrame();
        Press(kBackX, kBackY);
    }
    EXPECT_EQ(won, kPacks * kLevels);
    // Every win was saved by the complete screen's Continue.
    gameData = GameData{};
    LoadGameData("SaveFile");
    for (int pack = 1; pack <= kPacks; ++pack)
        for (int level = 1; level <= kLevels; ++level)
            EXPECT_TRUE(LevelWon(pack, level)) << pack << " " << level;
}

TEST_F(TwinsightBotTest, ABotThatTapsOnlyWherePicturesAgreeFailsAfterTwentyMisses) {
    PuzzleGame& g = game();
    Press(kMenuPlayX, kMenuPlayY);
    for (int pack = 1; pack <= kPacks; ++pack) {
        int level = 4 * pack; // levels 4, 8, 12, 16, 20
        SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
        OpenPack(pack);
        Tap(CellX(level), CellY(level));
        NextFrame();
        Press(kLevelPlayX, kLevelPlayY);
        RunFrames(2);
        LevelPictures pictures(pack, level);
        // Points where the pictures agree far around, on either picture.
        std::vector<std::pair<int, int>> points;
        for (int y = 45; y < pictures.height - 10 && points.size() < 40; y += 23)
            for (int x = 10; x < pictures.width - 10 && points.size() < 40; x += 29)
                if (pictures.AgreesAround(x, y, 40)) points.push_back({x, y});
        ASSERT_GE(points.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            auto [x, y] = points[i];
            ASSERT_EQ(g.screen, ScreenPlay) << "tap " << i;
            Tap(i % 2 ? kRightPictureX + x : x, y);
        }
        EXPECT_EQ(g.foundCount, 0);
        EXPECT_EQ(g.missesLeft, 0);
        EXPECT_EQ(g.screen, ScreenLost);
        EXPECT_FALSE(LevelWon(pack, level));
        RunFrames(kAnimationFrames + 1);
        Press(kQuitX, kButtonY);
        ASSERT_EQ(g.screen, ScreenLevelSelect);
        NextFrame();
        Press(kBackX, kBackY);
    }
}

} // namespace
