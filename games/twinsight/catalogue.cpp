// The packs and levels: difference counts, the spot table of each pack
// (spot_tables.h), the hit boxes by which a touch finds a spot, and the names
// of the pictures.
#include "puzzle_game.h"

#include <cstdio>

namespace twinsight {

namespace {

// Strictly inside the square of half-side 25 round (cx, cy).
bool InBox(int x, int y, int cx, int cy) {
    return x > cx - kHitHalf && x < cx + kHitHalf && y > cy - kHitHalf && y < cy + kHitHalf;
}

} // namespace

int DifferenceCount(int level) {
    if (level <= 5) return 3;
    if (level <= 10) return 4;
    if (level <= 15) return 5;
    return 6;
}

const Spot (*SpotTableOf(int pack))[kSpots] { return SpotTable(pack); }

void LoadSpots(int pack, int level) {
    if (level < 1 || level > kLevels) return;
    const Spot* row = SpotTableOf(pack)[level - 1];
    for (int k = 0; k < kSpots; ++k) {
        puzzleGame.spotX[k] = row[k].x;
        puzzleGame.spotY[k] = row[k].y;
    }
}

int SpotAt(int x, int y) {
    const PuzzleGame& g = puzzleGame;
    for (int k = 0; k < kSpots; ++k) {
        int sx = g.spotX[k], sy = g.spotY[k];
        if (sx == kEmptySpot && sy == kEmptySpot) continue;
        if (InBox(x, y, sx, sy) || InBox(x, y, sx - kRightPictureX, sy)) return k + 1;
    }
    return 0;
}

void PackTitleName(char* out, int pack) {
    std::snprintf(out, 100, "Images/level select/pack%d/title.png", pack);
}

void ThumbnailName(char* out, int pack, int level) {
    std::snprintf(out, 100, "Images/level select/pack%d/small/%ds.png", pack, level);
}

void PreviewName(char* out, int pack, int level) {
    std::snprintf(out, 100, "Images/level select/pack%d/medium/%dm.png", pack, level);
}

void LeftPictureName(char* out, int pack, int level) {
    std::snprintf(out, 100, "Images/level select/pack%d/large/%dl.png", pack, level);
}

void RightPictureName(char* out, int pack, int level) {
    std::snprintf(out, 100, "Images/level select/pack%d/largeb/%dlb.png", pack, level);
}

void TickBoxName(char* out, int differences, int found) {
    std::snprintf(out, 100, "Images/in game/tick box/%d/%d%d.png", differences, differences, found);
}

} // namespace twinsight
