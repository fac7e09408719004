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
// Swapped: the object becomes another of the theme, in the same colour.
enum class Change { Missing, Added, Hue, Shape, Turn, Size, Swapped };

struct Item {
    int kind = 0;
    double x = 0, y = 0, size = 0;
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
    // Spot objects in a shallow or narrow box come as a pair side by side
    // (dx) or one above the other (dy), so the change still covers ground.
    double dx = 0, dy = 0;
};

// What a spot is forced to on a second try: a change and, when not -1, a kind.
struct Forced {
    Change change = Change::Hue;
    int kind = -1;
};

// For each theme, kinds that fill their square well.
// The last of each row may fly, for spots in the sky.
constexpr int kChunkyKinds = 4;
const int kChunky[kThemes][kChunkyKinds] = {
    {7, 6, 5, 4}, {6, 5, 2, 2}, {8, 5, 4, 2}, {1, 0, 8, 3}, {0, 3, 7, 7}};
// The form of each of those that fills most (a planet without its ring, a
// full moon); -1 keeps the object's own.
const int kChunkyVariant[kThemes][kChunkyKinds] = {
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {0, 1, -1, -1}};

struct Scene {
    int theme = 0;
    uint32_t backdropSeed = 0;
    std::vector<Item> items; // normal objects back to front, then the spot objects
};

int ColourDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s <= 16; s += 8)
        d += std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff));
    return d;
}

void DrawItem(cairo_t* cr, int theme, const Item& it, bool right) {
    const uint32_t* pal = Palette(theme);
    int colour = it.colour, variant = it.variant, kind = it.kind;
    double size = it.size, angle = it.angle;
    if (it.spot >= 0) {
        switch (it.change) {
        case Change::Missing:
            if (right) return;
            break;
        case Change::Added:
            if (!right) return;
            break;
        case Change::Hue:
            if (right) colour = it.altColour;
            break;
        case Change::Shape:
            if (right) variant = 1 - variant;
            break;
        case Change::Turn:
            if (right) angle += M_PI / 2;
            break;
        case Change::Size:
            if (right) size = it.altSize;
            break;
        case Change::Swapped:
            if (right) kind = it.altKind;
            break;
        }
    }
    if (it.dx == 0 && it.dy == 0) {
        DrawObject(cr, theme, kind, it.x, it.y, size, pal[colour], variant, it.mirrored, angle);
        return;
    }
    DrawObject(cr, theme, kind, it.x - it.dx, it.y - it.dy, size, pal[colour], variant, it.mirrored, angle);
    DrawObject(cr, theme, kind, it.x + it.dx, it.y + it.dy, size, pal[colour], variant, !it.mirrored, angle);
}

void DrawScene(cairo_t* cr, const Scene& scene, bool right) {
    DrawBackdrop(cr, scene.theme, scene.backdropSeed);
    for (const Item& it : scene.items)
        DrawItem(cr, scene.theme, it, right);
}

// A kind that may stand at height y.
bool Fits(int theme, int kind, double y, const Stage& stage) {
    switch (Kind(theme, kind).footing) {
    case Footing::Anywhere: return true;
    case Footing::Water: return stage.shore > 0 && y > stage.horizon + 6 && y < stage.shore + 6;
    case Footing::Wall: return y < stage.horizon + 20;
    case Footing::Ground: return y > (stage.shore > 0 ? stage.shore + 6 : stage.horizon + 6);
    }
    return true;
}

int PickKind(Random& rng, int theme, double y, const Stage& stage) {
    for (int tries = 0; tries < 24; ++tries) {
        const int k = rng.Int(kKindsPerTheme);
        if (Fits(theme, k, y, stage)) return k;
    }
    for (int k = 0; k < kKindsPerTheme; ++k)
        if (Fits(theme, k, y, stage)) return k;
    return 0;
}

void ApplyChange(Item& it, Change change, double limit) {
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
}

Scene BuildScene(int pack, int level, const Forced* forced) {
    Scene scene;
    scene.theme = pack - 1;
    Random rng(0x5eed0000u + pack * 7919u + level * 104729u);
    scene.backdropSeed = rng.Next();
    // The horizon comes from the backdrop's own stream: draw it once to learn it.
    Canvas probe(1, 1);
    const Stage stage = DrawBackdrop(probe.cr(), scene.theme, scene.backdropSeed);
    const double horizon = stage.horizon;
    const uint32_t* pal = Palette(scene.theme);

    // Normal objects: more and smaller in later levels.
    // The night sky has no middle ground: more objects fill it.
    const int count = 18 + level / 2 + rng.Int(8) + (scene.theme == 4 ? 6 : 0);
    std::vector<Item> normal;
    for (int i = 0; i < count; ++i) {
        Item it;
        double best = -1;
        // Of a few random places, the one farthest from the objects so far.
        for (int t = 0; t < 6; ++t) {
            // Rooms have things on their walls; elsewhere the sky gets its
            // share below.
            const double top = scene.theme == 1 ? 48.0 : std::max(44.0, horizon - 10);
            const double y = rng.Range(top, 318);
            const double x = rng.Range(6, 234);
            if (x > stage.keepX0 && x < stage.keepX1 && y > stage.keepY0 && y < stage.keepY1) continue;
            double nearest = 1e9;
            for (const Item& o : normal)
                nearest = std::min(nearest, std::hypot(o.x - x, o.y - y));
            if (nearest > best) {
                best = nearest;
                it.x = x;
                it.y = y;
            }
        }
        if (best < 0) {
            // Every try fell on the window: the floor has room.
            it.x = rng.Range(6, 234);
            it.y = rng.Range(horizon + 20, 318);
        }
        it.kind = PickKind(rng, scene.theme, it.y, stage);
        // Some of the flying things go up into the sky, clear of the top bar.
        if (Kind(scene.theme, it.kind).footing == Footing::Anywhere && rng.Int(3) == 0 && horizon > 80)
            it.y = rng.Range(48, horizon);
        const double depth = std::clamp((it.y - 40) / 280.0, 0.0, 1.0);
        const bool onShelves = !stage.rests.empty();
        const double scale = scene.theme == 4 || onShelves ? rng.Range(0.3, 0.9) : depth;
        it.size = (22 + 30 * scale) * rng.Range(0.8, 1.25) * (1.0 - level * 0.006);
        // On shelves, ground objects stand on one of the rest lines.
        if (onShelves && Kind(scene.theme, it.kind).footing == Footing::Ground) {
            it.y = stage.rests[rng.Int(static_cast<int>(stage.rests.size()))] - 0.43 * it.size;
        }
        it.colour = rng.Int(kPaletteSize);
        it.variant = rng.Int(2);
        it.mirrored = rng.Int(2);
        it.angle = rng.Range(-0.15, 0.15);
        normal.push_back(it);
    }
    std::sort(normal.begin(), normal.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    scene.items = normal;

    // The spot objects, each fitted to its difference box and changed on the right.
    Change order[7] = {Change::Missing, Change::Added, Change::Hue,    Change::Shape,
                       Change::Turn,    Change::Size,  Change::Swapped};
    for (int i = 6; i > 0; --i)
        std::swap(order[i], order[rng.Int(i + 1)]);
    const Spot* spots = LevelSpots(pack, level);
    for (int s = 0; s < kSpots; ++s) {
        if (!SpotIsLive(spots[s])) continue;
        const Box b = DifferenceBox(spots, s);
        Item it;
        it.spot = s;
        it.x = (b.x0 + b.x1 + 1) / 2.0;
        it.y = (b.y0 + b.y1 + 1) / 2.0;
        const double bw = b.x1 - b.x0 + 1, bh = b.y1 - b.y0 + 1;
        double limit = std::min(bw, bh) - 1.5;
        if (bw >= 1.5 * bh) {
            limit = std::min(bh, bw * 0.6) - 1.5;
            it.dx = (bw - limit - 1.5) / 2;
        } else if (bh >= 1.5 * bw) {
            limit = std::min(bw, bh * 0.6) - 1.5;
            it.dy = (bh - limit - 1.5) / 2;
        }
        it.kind = PickKind(rng, scene.theme, it.y, stage);
        it.colour = rng.Int(kPaletteSize);
        it.variant = rng.Int(2);
        it.mirrored = rng.Int(2);
        it.angle = rng.Range(-0.1, 0.1);
        if (forced && forced[s].kind >= 0) {
            it.kind = forced[s].kind;
            // A boat does not sail in the sky: the first filling kind that
            // belongs at this height instead.
            for (int c = 0; c < kChunkyKinds && !Fits(scene.theme, it.kind, it.y, stage); ++c)
                it.kind = kChunky[scene.theme][(s + c) % kChunkyKinds];
            for (int c = 0; c < kChunkyKinds; ++c)
                if (kChunky[scene.theme][c] == it.kind && kChunkyVariant[scene.theme][c] >= 0)
                    it.variant = kChunkyVariant[scene.theme][c];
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
        // Another kind that belongs here, for a swap.
        it.altKind = it.kind;
        for (int t = 0; t < 24 && it.altKind == it.kind; ++t) {
            const int k = rng.Int(kKindsPerTheme);
            if (Fits(scene.theme, k, it.y, stage)) it.altKind = k;
        }
        if (it.altKind == it.kind) it.altKind = (it.kind + 1) % kKindsPerTheme;
        ApplyChange(it, forced ? forced[s].change : order[s % 7], limit);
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
    // Two pixels inside the hit box; below the top bar; off the right
    // picture's last column, which lies beyond the screen's edge.
    Box r = {std::max(1, cx - 22), std::max(kTopBarH + 2, spots[k].y - 22), std::min(kPictureW - 3, cx + 22),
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
    constexpr int kFallbacks = 9;
    auto fallback = [&](int s, int i) -> Forced {
        const int chunky = kChunky[theme][s % kChunkyKinds];
        switch (i) {
        case 0: return {Change::Hue, -1};
        case 1: return {Change::Swapped, -1};
        case 2: return {Change::Size, -1};
        case 3: return {Change::Turn, -1};
        case 4: return {Change::Missing, -1};
        case 5: return {Change::Missing, chunky};
        case 6: return {Change::Hue, chunky};
        case 7: return {Change::Missing, kChunky[theme][(s + 1) % kChunkyKinds]};
        default: return {Change::Missing, kChunky[theme][(s + 2) % kChunkyKinds]};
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
