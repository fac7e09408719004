/*
 * Tracks which parts of the screen need composing again, and holds the switches that make a frame
 * whole instead. A rectangle added to a region is cut to the bounds, dropped if already covered,
 * and otherwise stored and merged until the region is again at most four rectangles without
 * overlap. The bounds must be set first, since with the initial size of 0 by 0 every rectangle is
 * cut to nothing. The frame's region, the whole-screen flag and the clip are plain shared state
 * without locking.
 */
#include "damage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace corvella {
namespace {

int64_t AreaOf(const DamageRect& r) { return int64_t{r.right - r.left} * (r.bottom - r.top); }

DamageRect Union(const DamageRect& a, const DamageRect& b) {
    return DamageRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

bool EnvironmentSays(const char* value) {
    const char* v = std::getenv("CORVELLA_FULL_FRAMES");
    return v && std::strcmp(v, value) == 0;
}

DamageRegion g_frameDamage;
bool g_fullFrames = EnvironmentSays("1");
bool g_compareFrames = EnvironmentSays("compare");
// Starts true so that the first frame is composed whole.
bool g_damageAll = true;
bool g_clipSet = false;
DamageRect g_clip;

} // namespace

// Rectangles already kept are not cut to the new size.
void DamageRegion::SetBounds(int width, int height) {
    m_width = width;
    m_height = height;
}

// A rectangle wholly outside comes back inverted, such as left 120 and right 100 for a width of
// 100, so test it with DamageEmpty before using its area.
DamageRect DamageRegion::Cut(DamageRect r) const {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, m_width);
    r.bottom = std::min(r.bottom, m_height);
    return r;
}

void DamageRegion::Add(DamageRect r) {
    r = Cut(r);
    if (DamageEmpty(r) || Contains(r)) return;
    m_rects[m_count++] = r;
    MergeOverlaps();
    if (m_count <= kMostRects) return;
    // One too many: the pair whose bounding box adds the least area merges.
    int bestI = 0, bestJ = 1;
    // Growth is the area the merged box covers beyond its two parts: 10 by 10 squares at x = 0 and
    // x = 20 give 300 - 100 - 100 = 100. On a tie the earlier pair stays.
    int64_t bestGrowth = INT64_MAX;
    for (int i = 0; i < m_count; ++i)
        for (int j = i + 1; j < m_count; ++j) {
            const int64_t growth =
                AreaOf(Union(m_rects[i], m_rects[j])) - AreaOf(m_rects[i]) - AreaOf(m_rects[j]);
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    m_rects[bestI] = Union(m_rects[bestI], m_rects[bestJ]);
    // The last rectangle fills the gap. bestJ is always greater than bestI, so the merged one is
    // not overwritten.
    m_rects[bestJ] = m_rects[--m_count];
    MergeOverlaps();
}

void DamageRegion::AddAll() {
    m_count = 0;
    if (m_width > 0 && m_height > 0) m_rects[m_count++] = DamageRect{0, 0, m_width, m_height};
}

// A bounding box may reach rectangles its parts did not, so merging goes on
// until no two rectangles overlap.
void DamageRegion::MergeOverlaps() {
    // The search restarts after each merge because the grown box may meet a rectangle already
    // passed. It ends because each merge removes one rectangle.
    bool merged = true;
    while (merged) {
        merged = false;
        for (int i = 0; i < m_count && !merged; ++i)
            for (int j = i + 1; j < m_count; ++j)
                if (DamageMeet(m_rects[i], m_rects[j])) {
                    m_rects[i] = Union(m_rects[i], m_rects[j]);
                    m_rects[j] = m_rects[--m_count];
                    merged = true;
                    break;
                }
    }
}

// The plain sum is exact only because no two rectangles overlap.
int64_t DamageRegion::Area() const {
    int64_t area = 0;
    for (int i = 0; i < m_count; ++i)
        area += AreaOf(m_rects[i]);
    return area;
}

bool DamageRegion::Intersects(const DamageRect& r) const {
    for (int i = 0; i < m_count; ++i)
        if (DamageMeet(m_rects[i], r)) return true;
    return false;
}

bool DamageRegion::Contains(DamageRect r) const {
    r = Cut(r);
    if (DamageEmpty(r)) return true;
    for (int i = 0; i < m_count; ++i) {
        const DamageRect& m = m_rects[i];
        if (m.left <= r.left && m.top <= r.top && r.right <= m.right && r.bottom <= m.bottom) return true;
    }
    return false;
}

DamageRegion& FrameDamage() { return g_frameDamage; }

void FrameDamageAll() { g_damageAll = true; }

bool FrameDamageAllTaken() {
    const bool all = g_damageAll;
    g_damageAll = false;
    return all;
}

void ComposeClipSet(const DamageRect* clip) {
    g_clipSet = clip != nullptr;
    if (clip) g_clip = *clip;
}

bool ComposeClip(DamageRect* clip) {
    if (g_clipSet) *clip = g_clip;
    return g_clipSet;
}

bool FullFramesForced() { return g_fullFrames; }
void FullFramesForce(bool on) { g_fullFrames = on; }
bool FullFramesCompared() { return g_compareFrames; }
void FullFramesCompare(bool on) { g_compareFrames = on; }

} // namespace corvella
