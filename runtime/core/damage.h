// The parts of the screen a frame must compose again: a few rectangles that
// never overlap, so a view drawn once into each of them is drawn once per
// pixel. Rectangles that meet are merged into their bounding box, and a
// region with too many is merged where that adds the least area.
#pragma once

#include <cstdint>

namespace corvella {

struct DamageRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom excluded
    bool operator==(const DamageRect&) const = default;
};

class DamageRegion {
  public:
    // Most rectangles kept; a fifth one merges two of them.
    static constexpr int kMostRects = 4;

    // Adds a rectangle, cut to the bounds; an empty one changes nothing.
    void Add(DamageRect r);
    // The whole bounds are damaged.
    void AddAll();
    void Clear() { m_count = 0; }
    // The area the region covers; the screen's area once it is all damaged.
    void SetBounds(int width, int height);

    int Count() const { return m_count; }
    const DamageRect& operator[](int i) const { return m_rects[i]; }
    int64_t Area() const;
    bool Intersects(const DamageRect& r) const;
    // Whether the rectangle, cut to the bounds, lies in one rectangle of
    // the region.
    bool Contains(DamageRect r) const;

  private:
    DamageRect Cut(DamageRect r) const;
    void MergeOverlaps();
    DamageRect m_rects[kMostRects + 1];
    int m_count = 0;
    int m_width = 0, m_height = 0;
};

inline bool DamageEmpty(const DamageRect& r) { return r.left >= r.right || r.top >= r.bottom; }
inline bool DamageMeet(const DamageRect& a, const DamageRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The frame's damage, gathered by the views' changes and taken by the
// composition.
DamageRegion& FrameDamage();
// Something outside the views changed the screen buffer or the window's copy
// of it (a reset, a repaint of the device picture, a test drawing into the
// buffer): the next frame composes the whole screen.
void FrameDamageAll();
// Whether FrameDamageAll was called since the last call; clears it.
bool FrameDamageAllTaken();

// The rectangle the composition draws into at the moment, or false when it
// draws the whole screen: every view kind cuts its drawing to it.
void ComposeClipSet(const DamageRect* clip);
bool ComposeClip(DamageRect* clip);

// Tests and comparisons compose every frame whole: set by the environment
// variable CORVELLA_FULL_FRAMES=1 at start-up, or by the call.
bool FullFramesForced();
void FullFramesForce(bool on);
// CORVELLA_FULL_FRAMES=compare: every frame is composed from what changed,
// then whole, and the two pictures compared; a difference is reported.
bool FullFramesCompared();
void FullFramesCompare(bool on);

} // namespace corvella
