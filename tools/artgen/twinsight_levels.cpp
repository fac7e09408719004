#include "twinsight_levels.h"

#include "twinsight_backdrops.h"
#include "twinsight_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace artgen::twinsight {
namespace {

// The ways a spot's object changes from the left picture to the right.
// Turned: mirrored or tilted, as the object allows. Swapped: the object
// becomes another of the theme, in the same colour.
enum class Change { Missing, Added, Hue, Shape, Turned, Size, Swapped };

struct Item {
    int kind = 0;
    // Things that stand keep their base line (y) through a change of size;
    // others keep their centre (y).
    double x = 0, y = 0, size = 0;
    bool standing = false;
    double stretch = 1.0;
    int colour = 0;
    int variant = 0;
    bool mirrored = false;
    double angle = 0;
    // Spot objects only: how the right picture differs.
    int spot = -1;
    Change change = Change::Hue;
    int altColour = 0;
    int altKind = 0;
    double altSize = 0;
    double tilt = 0;
};

// What a spot is forced to on a second try: a change and, when not -1, a kind.
struct Forced {
    Change change = Change::Hue;
    int kind = -1;
};

// For each theme, kinds that fill their square well.
constexpr int kChunkyKinds = 4;
const int kChunky[kThemes][kChunkyKinds] = {
    {7, 6, 5, 4}, {6, 5, 2, 2}, {8, 5, 4, 2}, {1, 0, 8, 3}, {0, 3, 7, 7}};
// The form of each of those that fills most (a planet without its ring, a
// full moon); -1 keeps the object's own.
const int kChunkyVariant[kThemes][kChunkyKinds] = {
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {0, 1, -1, -1}};

// A small shelf drawn under a spot object that stands where there is no
// floor or shelf, in both pictures.
struct Bracket {
    double x0, x1, y;
};

struct Scene {
    int theme = 0;
    int level = 0;
    uint32_t backdropSeed = 0;
    std::vector<double> spotHeights;
    std::vector<Bracket> brackets;
    std::vector<Item> items;     // normal objects back to front, then the spot objects
    std::vector<Support> ledges; // the backdrop's shelves, sills and floors (not the water)
};

int ColourDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s <= 16; s += 8)
        d += std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff));
    return d;
}

// How an item is drawn in one of the two pictures.
struct Look {
    bool shown = true;
    int kind = 0, colour = 0, variant = 0;
    double size = 0, angle = 0;
    bool mirrored = false;
};

Look LookOf(int theme, const Item& it, bool right) {
    Look look{true, it.kind, it.colour, it.variant, it.size, it.angle, it.mirrored};
    if (it.spot < 0) return look;
    if (!right) {
        look.shown = it.change != Change::Added;
        return look;
    }
    switch (it.change) {
    case Change::Missing: look.shown = false; break;
    case Change::Added: break;
    case Change::Hue: look.colour = it.altColour; break;
    case Change::Shape: look.variant = 1 - look.variant; break;
    case Change::Turned:
        if (Kind(theme, look.kind).turn == Turn::Mirror)
            look.mirrored = !look.mirrored;
        else
            look.angle += it.tilt;
        break;
    case Change::Size: look.size = it.altSize; break;
    case Change::Swapped: look.kind = it.altKind; break;
    }
    return look;
}

void DrawItem(cairo_t* cr, int theme, const Item& it, bool right) {
    const Look look = LookOf(theme, it, right);
    if (!look.shown) return;
    // A standing thing's body takes 0.9 of its square, its shadow at the foot.
    const double cy = it.standing ? it.y - 0.47 * look.size : it.y;
    DrawObject(cr, theme, look.kind, it.x, cy, look.size, Palette(theme)[look.colour], look.variant,
               look.mirrored, look.angle, it.stretch);
}

void DrawScene(cairo_t* cr, const Scene& scene, bool right) {
    DrawBackdrop(cr, scene.theme, scene.level, scene.backdropSeed, scene.spotHeights);
    for (const Bracket& b : scene.brackets)
        DrawBracketShelf(cr, b.x0, b.x1, b.y);
    for (const Item& it : scene.items)
        DrawItem(cr, scene.theme, it, right);
}

// A kind that may be at height y (its centre).
bool Fits(int theme, int kind, double y, const Stage& stage) {
    switch (Kind(theme, kind).footing) {
    case Footing::Anywhere:
        // Rooms have no sky: only the wall's things hang there.
        return theme != 1;
    case Footing::Water: return stage.shore > 0 && y > stage.horizon + 6 && y < stage.shore + 6;
    case Footing::Wall: return theme == 1 && y < stage.horizon + 10;
    case Footing::Ground:
        // In rooms and shops a shelf can be put under anything; outdoors
        // things stand on the ground below the horizon (on the sand below
        // the shore line).
        if (theme == 1 || theme == 3) return true;
        if (theme == 4) return false;
        return y > (stage.shore > 0 ? stage.shore + 6 : stage.horizon + 10);
    }
    return true;
}

// A kind that may be at height y, with the wanted properties, or -1.
int PickKind(Random& rng, int theme, double y, const Stage& stage, bool turnable = false, bool wide = false,
             bool tall = false) {
    int fits[kKindsPerTheme], n = 0;
    for (int k = 0; k < kKindsPerTheme; ++k) {
        const KindInfo& info = Kind(theme, k);
        if (!Fits(theme, k, y, stage)) continue;
        if (turnable && info.turn == Turn::None) continue;
        if (wide && !info.wide) continue;
        if (tall && !info.tall) continue;
        fits[n++] = k;
    }
    return n ? fits[rng.Int(n)] : -1;
}

int PickKindOrAny(Random& rng, int theme, double y, const Stage& stage) {
    const int k = PickKind(rng, theme, y, stage);
    return k >= 0 ? k : 0;
}

void ApplyChange(Item& it, int theme, Change change, double limit) {
    // A turn only for things whose turn shows and looks natural; a swap only
    // for another thing that stands (or flies) the same way here: a kite
    // does not become a jar hanging in the air.
    if (change == Change::Turned && Kind(theme, it.kind).turn == Turn::None) change = Change::Hue;
    if (change == Change::Swapped && it.altKind == it.kind) change = Change::Hue;
    it.change = change;
    it.size = limit;
    it.altSize = it.size;
    if (change == Change::Size) {
        // Grow by half or shrink to three fifths, both well over a third.
        if (it.variant == 0) {
            it.size = limit / 1.5;
            it.altSize = limit;
        } else {
            it.size = limit;
            it.altSize = limit * 0.6;
        }
    }
    // Tilted frames and kites sit a little askew on the left and lean
    // clearly the other way on the right, smaller so that the leaning
    // corners stay in the box.
    it.tilt = it.angle > 0 ? -0.5 : 0.5;
    if (change == Change::Turned && Kind(theme, it.kind).turn == Turn::Tilt) {
        it.size *= 0.74;
        it.altSize = it.size;
    }
}

struct Square {
    double x0, y0, x1, y1;
};

bool Overlaps(const Square& a, const Square& b, double margin) {
    return a.x0 < b.x1 - margin && b.x0 < a.x1 - margin && a.y0 < b.y1 - margin && b.y0 < a.y1 - margin;
}

// The square an item takes (standing things above their base line).
Square Extent(const Item& it) {
    const double half = it.size * it.stretch / 2;
    const double top = it.standing ? it.y - it.size : it.y - it.size / 2;
    return {it.x - half, top, it.x + half, top + it.size};
}

// How big things look at height y: as on the nearest ledge; in open sky
// as big as a box allows.
double NearbySize(const Stage& stage, double y) {
    double size = 60, best = 1e9;
    for (const Ledge& l : stage.ledges)
        if (std::abs(l.y - y) < best) {
            best = std::abs(l.y - y);
            size = l.size;
        }
    return best < 40 ? size : 60;
}

class SceneBuilder {
  public:
    SceneBuilder(int pack, int level, Random& rng, const Stage& stage)
        : theme_(pack - 1), level_(level), rng_(rng), stage_(stage) {
        const Spot* spots = LevelSpots(pack, level);
        for (int s = 0; s < kSpots; ++s) {
            if (!SpotIsLive(spots[s])) continue;
            const Box b = HitBox(spots[s]);
            boxes_.push_back({double(b.x0), double(b.y0), double(b.x1 + 1), double(b.y1 + 1)});
        }
        if (stage.keepX1 > stage.keepX0)
            boxes_.push_back({stage.keepX0, stage.keepY0, stage.keepX1, stage.keepY1});
    }

    // Whether an item may go here: clear of the spots' boxes (the search
    // is for the differences, not under other things), of the kept place and
    // of most of the items so far.
    bool Free(const Item& it, double overlap) const {
        const Square e = Extent(it);
        if (e.x0 < -4 || e.x1 > kPictureW + 4 || e.y0 < kTopBarH + 2) return false;
        for (const Square& b : boxes_)
            if (Overlaps(e, b, 3)) return false;
        for (const Item& o : items_)
            if (Overlaps(e, Extent(o), overlap * std::min(it.size, o.size))) return false;
        return true;
    }

    // Colours and forms so that no two things in the scene are alike.
    void Dress(Item& it) {
        for (int t = 0; t < 12; ++t) {
            it.colour = rng_.Int(kPaletteSize);
            it.variant = rng_.Int(2);
            bool twin = false;
            for (const Item& o : items_)
                twin = twin || (o.kind == it.kind && o.colour == it.colour && o.variant == it.variant);
            if (!twin) break;
        }
        // A letter is never shown reversed.
        const bool flip = rng_.Int(2) != 0;
        it.mirrored = flip && !Kind(theme_, it.kind).lettered;
    }

    // Things along a ledge with a walking rhythm: a thing, a gap, now and
    // then a wider gap or a little group.
    void Row(const Ledge& ledge) {
        double x = ledge.x0 + rng_.Range(0, ledge.size);
        while (x < ledge.x1) {
            Item it;
            it.standing = !ledge.water;
            it.size = ledge.size * rng_.Range(0.85, 1.15) * (1.0 - level_ * 0.005);
            it.kind = ledge.water ? WaterKind() : GroundKind();
            if (it.kind < 0) return;
            it.x = x + it.size / 2;
            // On open ground a row wanders a little forward and back; on a
            // shelf or table things stand on its line.
            const double wander = ledge.open ? rng_.Range(-0.3, 0.3) * it.size : 0;
            it.y = (ledge.water ? ledge.y : ledge.y + 1) + wander;
            if (it.x + it.size / 2 > ledge.x1 + 4) break;
            Dress(it);
            it.angle = rng_.Range(-0.06, 0.06);
            if (Free(it, 0.2)) items_.push_back(it);
            // The beat: mostly a thing's width of room, now and then a pair
            // close together or a wide gap; boats keep well apart.
            const int beat = rng_.Int(6);
            x += it.size * (ledge.water ? rng_.Range(2.2, 3.4)
                            : beat == 0 ? 2.4
                            : beat == 1 ? 0.9
                                        : rng_.Range(1.3, 1.8));
        }
    }

    // Flying things scattered over the sky band, apart from each other.
    void Sky(int count, double small, double big) {
        if (stage_.skyY1 <= stage_.skyY0 + 10) return;
        for (int n = 0, tries = 0; n < count && tries < count * 12; ++tries) {
            Item it;
            it.x = rng_.Range(16, kPictureW - 16);
            it.y = rng_.Range(stage_.skyY0, stage_.skyY1);
            it.size = rng_.Range(small, big);
            it.kind = PickKind(rng_, theme_, it.y, stage_);
            if (it.kind < 0 || Kind(theme_, it.kind).footing != Footing::Anywhere) continue;
            Dress(it);
            it.angle = rng_.Range(-0.2, 0.2);
            if (!Free(it, 0.0)) continue;
            items_.push_back(it);
            ++n;
        }
    }

    // One to three things hung in a row at eye height on a room's wall.
    void Wall() {
        if (stage_.wallY <= 0) return;
        const int count = 1 + rng_.Int(3);
        const double size = rng_.Range(30, 38);
        double x = rng_.Range(16, 60);
        for (int n = 0; n < count && x < kPictureW - 20; x += size * rng_.Range(1.5, 2.6)) {
            Item it;
            it.x = x;
            it.y = stage_.wallY + rng_.Range(-4, 4);
            it.size = size * rng_.Range(0.85, 1.1);
            it.kind = rng_.Int(3) ? 2 : 5; // mostly frames, now and then a clock
            Dress(it);
            it.angle = rng_.Range(-0.05, 0.05);
            if (!Free(it, 0.0)) continue;
            items_.push_back(it);
            ++n;
        }
    }

    std::vector<Item>& items() { return items_; }

  private:
    int GroundKind() {
        for (int t = 0; t < 20; ++t) {
            const int k = rng_.Int(kKindsPerTheme);
            if (Kind(theme_, k).footing == Footing::Ground) return k;
        }
        return -1;
    }
    int WaterKind() {
        for (int t = 0; t < 20; ++t) {
            const int k = rng_.Int(kKindsPerTheme);
            if (Kind(theme_, k).footing == Footing::Water) return k;
        }
        return -1;
    }

    int theme_, level_;
    Random& rng_;
    const Stage& stage_;
    std::vector<Square> boxes_;
    std::vector<Item> items_;
};

Scene BuildScene(int pack, int level, const Forced* forced) {
    Scene scene;
    scene.theme = pack - 1;
    scene.level = level;
    Random rng(0x5eed0000u + pack * 7919u + level * 104729u);
    scene.backdropSeed = rng.Next();
    // Where things go comes from the backdrop's own stream: draw it once to
    // learn it.
    const Spot* spots = LevelSpots(pack, level);
    for (int s = 0; s < kSpots; ++s)
        if (SpotIsLive(spots[s])) scene.spotHeights.push_back(spots[s].y);
    Canvas probe(1, 1);
    const Stage stage = DrawBackdrop(probe.cr(), scene.theme, level, scene.backdropSeed, scene.spotHeights);
    // Open ground reaches as far forward and back as a row wanders on it.
    for (const Ledge& l : stage.ledges)
        if (!l.water)
            scene.ledges.push_back(
                {l.open ? l.y - 0.35 * l.size : l.y, l.open ? l.y + 0.35 * l.size + 2 : l.y, l.x0, l.x1});
    const uint32_t* pal = Palette(scene.theme);

    SceneBuilder builder(pack, level, rng, stage);
    builder.Wall();
    for (const Ledge& ledge : stage.ledges)
        builder.Row(ledge);
    if (scene.theme == 4)
        builder.Sky(13 + level / 3, 24, 44);
    else
        builder.Sky(2 + rng.Int(3), 18, 28);
    std::vector<Item> normal = builder.items();
    // Back to front: further things (higher up) first.
    std::stable_sort(normal.begin(), normal.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    scene.items = normal;

    // The spot objects, each fitted to its difference box and changed on the
    // right. The changes of a level are dealt in a shuffled order that each
    // pack starts at another place, so the packs that share spot positions
    // put different changes there (and their own theme's things).
    Change order[7] = {Change::Missing, Change::Added, Change::Hue,    Change::Shape,
                       Change::Turned,  Change::Size,  Change::Swapped};
    Random deal(0xdea10000u + level * 31u);
    for (int i = 6; i > 0; --i)
        std::swap(order[i], order[deal.Int(i + 1)]);
    for (int s = 0; s < kSpots; ++s) {
        if (!SpotIsLive(spots[s])) continue;
        const Box b = DifferenceBox(spots, s);
        const Change planned = forced ? forced[s].change : order[(s + 2 * pack) % 7];
        Item it;
        it.spot = s;
        it.x = (b.x0 + b.x1 + 1) / 2.0;
        const double mid = (b.y0 + b.y1 + 1) / 2.0;
        const double bw = b.x1 - b.x0 + 1, bh = b.y1 - b.y0 + 1;
        const bool shallow = bw >= 1.3 * bh, narrow = bh >= 1.3 * bw;
        // On a room's wall, mostly the wall's own things.
        if (scene.theme == 1 && mid < stage.horizon && rng.Int(3)) {
            it.kind = rng.Int(2) ? 2 : 5;
            if (planned == Change::Turned) it.kind = 2;
        } else {
            it.kind = PickKind(rng, scene.theme, mid, stage, planned == Change::Turned, shallow, narrow);
        }
        if (it.kind < 0) it.kind = PickKind(rng, scene.theme, mid, stage, false, shallow, narrow);
        if (it.kind < 0) it.kind = PickKindOrAny(rng, scene.theme, mid, stage);
        it.colour = rng.Int(kPaletteSize);
        it.variant = rng.Int(2);
        it.mirrored = rng.Int(2);
        it.angle = rng.Range(-0.1, 0.1);
        if (forced && forced[s].kind >= 0) {
            it.kind = forced[s].kind;
            // A boat does not sail in the sky: the first filling kind that
            // belongs at this height instead.
            for (int c = 0; c < kChunkyKinds && !Fits(scene.theme, it.kind, mid, stage); ++c)
                it.kind = kChunky[scene.theme][(s + c) % kChunkyKinds];
            for (int c = 0; c < kChunkyKinds; ++c)
                if (kChunky[scene.theme][c] == it.kind && kChunkyVariant[scene.theme][c] >= 0)
                    it.variant = kChunkyVariant[scene.theme][c];
        }
        // Not the twin of anything else in the scene.
        for (int t = 0; t < kPaletteSize; ++t) {
            bool twin = false;
            for (const Item& o : scene.items)
                twin = twin || (o.kind == it.kind && o.colour == it.colour && o.variant == it.variant);
            if (!twin) break;
            it.colour = (it.colour + 1) % kPaletteSize;
        }
        const KindInfo& info = Kind(scene.theme, it.kind);
        it.stretch = info.wide && bw > bh   ? std::min(bw / bh, 1.55)
                     : info.tall && bh > bw ? std::max(bw / bh, 0.72)
                                            : 1.0;
        // As big as the things about it (nearer is bigger), within the box
        // and never too small to find.
        // A kind forced on a later try fills its box.
        const double nearby = forced && forced[s].kind >= 0 ? 99.0 : NearbySize(stage, mid) * 1.15;
        const double limit = std::min(std::max(nearby, 34.0), std::min(bw / it.stretch, bh) - 1.5);
        // Standing things stand on the box's floor, or on a shelf or ledge
        // that crosses its lower half; where there is nothing to stand on
        // indoors, a small shelf goes under them.
        it.standing = info.footing == Footing::Ground;
        if (it.standing) {
            it.y = b.y1;
            bool onLedge = scene.theme != 1 && scene.theme != 3;
            for (const Ledge& l : stage.ledges)
                if (!l.water && l.y > mid && l.y <= b.y1 + 1 && it.x > l.x0 && it.x < l.x1) {
                    it.y = l.y + 1;
                    onLedge = true;
                    break;
                }
            if (!onLedge)
                scene.brackets.push_back(
                    {it.x - limit * it.stretch / 2 - 4, it.x + limit * it.stretch / 2 + 4, double(b.y1)});
        } else {
            it.y = mid;
        }
        // A clearly different colour for a colour change.
        int far = 0, farDist = -1;
        const int start = rng.Int(kPaletteSize);
        for (int j = 0; j < kPaletteSize; ++j) {
            const int c = (start + j) % kPaletteSize;
            const int d = ColourDistance(pal[c], pal[it.colour]);
            if (d >= 260) {
                far = c;
                break;
            }
            if (d > farDist) {
                farDist = d;
                far = c;
            }
        }
        it.altColour = far;
        // Another kind that belongs here and stands the same way, for a swap.
        it.altKind = it.kind;
        for (int t = 0; t < 24 && it.altKind == it.kind; ++t) {
            const int k = rng.Int(kKindsPerTheme);
            if (Fits(scene.theme, k, mid, stage) && Kind(scene.theme, k).footing == info.footing)
                it.altKind = k;
        }
        for (int k = 0; k < kKindsPerTheme && it.altKind == it.kind; ++k)
            if (Fits(scene.theme, k, mid, stage) && Kind(scene.theme, k).footing == info.footing)
                it.altKind = k;
        // A thing with letters is never shown reversed, in either picture.
        if (info.lettered || Kind(scene.theme, it.altKind).lettered) it.mirrored = false;
        // The limit keeps a standing thing inside the box: its base lies on
        // or above the box's floor.
        ApplyChange(it, scene.theme, planned, it.standing ? std::min(limit, it.y - b.y0 - 1) : limit);
        scene.items.push_back(it);
    }
    return scene;
}

void CopyPixels(Canvas& from, Canvas& to) {
    const uint32_t* src = from.Pixels();
    uint32_t* dst = to.Pixels();
    std::memcpy(dst, src, sizeof(uint32_t) * static_cast<size_t>(from.StridePixels()) * from.height());
    cairo_surface_mark_dirty(cairo_get_target(to.cr()));
}

bool Inside(const Box& b, int x, int y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; }

// The changed pixels of spot k's hit box where the player sees them and a
// tap finds spot k: below the top bar, on the screen, outside the boxes of
// the level's earlier spots.
int CountChanged(Canvas& a, Canvas& b, const Spot* spots, int k) {
    const uint32_t* pa = a.Pixels();
    const uint32_t* pb = b.Pixels();
    const int stride = a.StridePixels();
    const Box box = HitBox(spots[k]);
    int n = 0;
    for (int y = std::max(box.y0, kTopBarH); y <= box.y1; ++y)
        for (int x = box.x0; x <= std::min(box.x1, kPictureW - 2); ++x) {
            bool earlier = false;
            for (int j = 0; j < k && !earlier; ++j)
                earlier = SpotIsLive(spots[j]) && Inside(HitBox(spots[j]), x, y);
            const uint32_t ca = pa[y * stride + x], cb = pb[y * stride + x];
            if (!earlier && ColourDistance(ca, cb) > kChangeDistance) ++n;
        }
    return n;
}

} // namespace

const Spot* LevelSpots(int pack, int level) { return ::twinsight::SpotTable(pack)[level - 1]; }

Box HitBox(const Spot& s) {
    const int cx = s.x - kRightX;
    return {std::max(0, cx - 24), std::max(0, s.y - 24), std::min(kPictureW - 1, cx + 24),
            std::min(kPictureH - 1, s.y + 24)};
}

Box DifferenceBox(const Spot* spots, int k) {
    const int cx = spots[k].x - kRightX;
    // Two pixels inside the hit box; off the right picture's last column,
    // which lies beyond the screen's edge. A thing near the top runs on
    // under the top bar, as things run off the picture's edges, so that
    // what shows below the bar is big enough to see.
    Box r = {std::max(1, cx - 22), std::max(1, spots[k].y - 22), std::min(kPictureW - 3, cx + 22),
             std::min(kPictureH - 2, spots[k].y + 22)};
    for (int j = 0; j < k; ++j) {
        if (!SpotIsLive(spots[j])) continue;
        const Box h = HitBox(spots[j]);
        if (h.x1 < r.x0 || h.x0 > r.x1 || h.y1 < r.y0 || h.y0 > r.y1) continue;
        // Of the parts of r beside the earlier box (with a pixel to spare),
        // the largest.
        const Box parts[4] = {{r.x0, r.y0, h.x0 - 2, r.y1},
                              {h.x1 + 2, r.y0, r.x1, r.y1},
                              {r.x0, r.y0, r.x1, h.y0 - 2},
                              {r.x0, h.y1 + 2, r.x1, r.y1}};
        Box best = {r.x0, r.y0, r.x0 - 1, r.y0 - 1};
        long bestArea = 0;
        for (const Box& p : parts) {
            const long area = long(std::max(0, p.x1 - p.x0 + 1)) * std::max(0, p.y1 - p.y0 + 1);
            if (area > bestArea) {
                bestArea = area;
                best = p;
            }
        }
        // A spot wholly inside an earlier one's box keeps its own box.
        if (bestArea >= 20 * 20) r = best;
    }
    return r;
}

namespace {

PlacedLook PlacedLookOf(int theme, const Look& look) {
    const KindInfo& info = Kind(theme, look.kind);
    return {look.shown, info.name, info.lettered, look.mirrored, info.footing == Footing::Ground};
}

LevelLayout LayoutOf(const Scene& scene) {
    LevelLayout layout;
    layout.indoors = scene.theme == 1 || scene.theme == 3;
    layout.supports = scene.ledges;
    for (const Bracket& b : scene.brackets)
        layout.supports.push_back({b.y, b.y, b.x0, b.x1});
    for (const Item& it : scene.items) {
        PlacedThing t;
        t.spot = it.spot;
        t.left = PlacedLookOf(scene.theme, LookOf(scene.theme, it, false));
        t.right = PlacedLookOf(scene.theme, LookOf(scene.theme, it, true));
        t.standing = it.standing;
        const double size = std::max(it.size, it.altSize);
        t.base = it.standing ? it.y : it.y + size / 2;
        t.top = t.base - size;
        const double half = size * 0.9 * it.stretch / 2;
        t.x0 = it.x - half;
        t.x1 = it.x + half;
        layout.things.push_back(t);
    }
    return layout;
}

void Render(int pack, int level, const Forced* forced, LevelPictures& out, Forced* used) {
    const Spot* spots = LevelSpots(pack, level);
    const Scene scene = BuildScene(pack, level, forced);
    out.left = std::make_unique<Canvas>(kPictureW, kPictureH);
    out.right = std::make_unique<Canvas>(kPictureW, kPictureH);
    DrawScene(out.left->cr(), scene, false);
    CopyPixels(*out.left, *out.right);
    // The right picture is the left one with the scene drawn again, changed,
    // inside the spots' difference boxes only.
    cairo_t* cr = out.right->cr();
    cairo_save(cr);
    for (int s = 0; s < kSpots; ++s) {
        if (!SpotIsLive(spots[s])) continue;
        const Box b = DifferenceBox(spots, s);
        cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
    }
    cairo_clip(cr);
    DrawScene(cr, scene, true);
    cairo_restore(cr);
    out.layout = LayoutOf(scene);
    for (const Item& it : scene.items) {
        if (it.spot < 0) continue;
        used[it.spot] = {it.change, it.kind};
        out.changed[it.spot] = CountChanged(*out.left, *out.right, spots, it.spot);
    }
}

} // namespace

LevelPictures DrawLevel(int pack, int level) {
    const Spot* spots = LevelSpots(pack, level);
    const int theme = pack - 1;
    LevelPictures out;
    // A change that leaves too few pixels changed (a thin object, a turned
    // round one, a colour close to its neighbours') is replaced by the next of
    // these, skipping the one it was: other changes of the same object first,
    // so that a level keeps its mix, then a fuller object. In the end each
    // spot keeps the change that showed best.
    // Last of all, each kind of the theme goes missing in turn, at the size
    // of its box.
    constexpr int kFallbacks = 9 + kKindsPerTheme;
    auto fallback = [&](int s, int i) -> Forced {
        const int chunky = kChunky[theme][s % kChunkyKinds];
        switch (i) {
        case 0: return {Change::Hue, -1};
        case 1: return {Change::Swapped, -1};
        case 2: return {Change::Size, -1};
        case 3: return {Change::Turned, -1};
        case 4: return {Change::Missing, -1};
        case 5: return {Change::Missing, chunky};
        case 6: return {Change::Hue, chunky};
        case 7: return {Change::Missing, kChunky[theme][(s + 1) % kChunkyKinds]};
        case 8: return {Change::Missing, kChunky[theme][(s + 2) % kChunkyKinds]};
        default: return {Change::Missing, (s + i) % kKindsPerTheme};
        }
    };
    Forced used[kSpots], forced[kSpots], best[kSpots], first[kSpots];
    int bestCount[kSpots], tried[kSpots] = {};
    for (int s = 0; s < kSpots; ++s)
        bestCount[s] = -1;
    bool keepsBest = true;
    for (int round = 0; round <= kFallbacks; ++round) {
        Render(pack, level, round ? forced : nullptr, out, used);
        bool again = false;
        keepsBest = true;
        for (int s = 0; s < kSpots; ++s) {
            if (!SpotIsLive(spots[s])) continue;
            if (round == 0) first[s] = used[s];
            if (out.changed[s] > bestCount[s]) {
                bestCount[s] = out.changed[s];
                best[s] = used[s];
            }
            if (out.changed[s] < bestCount[s]) keepsBest = false;
            forced[s] = used[s];
            if (out.changed[s] >= kWantedChanged) continue;
            while (tried[s] < kFallbacks && fallback(s, tried[s]).kind < 0 &&
                   fallback(s, tried[s]).change == first[s].change)
                ++tried[s];
            if (tried[s] >= kFallbacks) continue;
            forced[s] = fallback(s, tried[s]++);
            again = true;
        }
        if (!again) break;
        keepsBest = false;
    }
    if (!keepsBest) Render(pack, level, best, out, used);
    return out;
}

} // namespace artgen::twinsight
