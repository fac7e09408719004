// Drawing the views into the screen buffer: images plain, faded or turned,
// the other kinds through the draw functions they registered.
#include "composition.h"

#include "core/damage.h"
#include "core/diag.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "display/pictures/frame_clear.h"
#include "view_table.h"
#include "views.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace corvella {
namespace {

// A view whose alpha is below 255 and which is not turned: the picture is
// drawn with its opacities scaled by the view's alpha, then left unchanged.
void FadedDraw(ViewSlot& s) {
    Picture* p = ImagePicture(s.image);
    if (!p || p->empty()) return;
    const size_t n = static_cast<size_t>(p->width) * p->height;
    PixelBytes& fade = g_fadeScratch;
    fade.resize(n);
    // (b * alpha + 128) / 255: 255 at alpha 128 gives 128, 100 gives 50. The
    // table is made again only when the alpha differs from the last one.
    static uint8_t table[256];
    static int tableAlpha = -1;
    if (tableAlpha != s.alpha) {
        const unsigned a = static_cast<unsigned>(s.alpha);
        for (unsigned b = 0; b < 256; ++b)
            table[b] = static_cast<uint8_t>((b * a + 128) / 255);
        tableAlpha = s.alpha;
    }
    if (p->alpha.empty())
        std::fill(fade.begin(), fade.end(), table[255]);
    else
        std::transform(p->alpha.begin(), p->alpha.end(), fade.begin(), [](uint8_t b) { return table[b]; });
    // The picture lends its alpha plane to the faded one for this draw only.
    std::swap(p->alpha, fade);
    ImageDraw(s.image, s.x, s.y, s.width, s.height);
    std::swap(p->alpha, fade);
}

void TurnedDraw(ViewSlot& s) {
    if (!s.turned) s.turned = std::make_unique<Picture>();
    if (s.rotation != s.rotationDone || s.turnedStale) {
        // A copy that would take the pictures beyond their memory budget is
        // not made (ViewSetRotate has said so); the view then draws nothing.
        const Picture* source = ImagePicture(s.image);
        int64_t room = PictureMemoryRoom() + PictureBytes(*s.turned);
        if (source && PictureTurnedBytes(*source, s.rotation) > room)
            s.turned->clear();
        else
            ImageRotate(s.image, s.rotation, s.turned.get());
        s.rotationDone = s.rotation;
        s.turnedStale = false;
        // A fresh copy carries the image's own opacities; an alpha set
        // earlier is filled into it again below.
        s.alphaDone = 255;
    }
    if (s.alpha != s.alphaDone) {
        PictureFillAlpha(s.turned.get(), static_cast<uint8_t>(s.alpha));
        s.alphaDone = s.alpha;
    }
    const Picture& copy = *s.turned;
    if (copy.empty()) return;
    int iw, ih;
    ViewPictureSize(s.image, &iw, &ih);
    const int rw = copy.width, rh = copy.height;
    // The two centres coincide; each half drops its fraction.
    const int left = AddSaturated(s.x, iw / 2 - rw / 2);
    const int top = AddSaturated(s.y, ih / 2 - rh / 2);
    int width = s.width, height = s.height;
    if (s.width == iw) {
        s.height = ih;
        width = rw;
        height = rh;
    }
    ClipRect clip = ScreenClip();
    PictureDraw(copy, ScreenTarget(), left, top, width, height, &clip);
}

} // namespace

void ViewRender(int v) {
    if (!ViewValid(v)) return;
    ViewSlot& s = g_views[v];
    if (s.kind != ViewKind::Image) {
        // A view of another kind made with handle 0 draws nothing.
        const KindEntry& k = g_kinds[static_cast<int>(s.kind)];
        if (k.draw && s.kindHandle > 0 && s.kindHandle < k.tableSize) k.draw(s.kindHandle);
    } else if (s.rotation != 0) {
        TurnedDraw(s);
    } else if (s.alpha >= 255) {
        ImageDraw(s.image, s.x, s.y, s.width, s.height);
    } else {
        FadedDraw(s);
    }
}

void ViewRenderAll() {
    // The count is read again at every step.
    for (int v = 1; v < g_viewCount; ++v)
        if (g_views[v].visible) ViewRender(v);
}

namespace {

// What a view showed at the last frame: whether it was shown, the rectangle
// it may have drawn into and a number folding everything its pixels hang on.
struct ViewShot {
    bool shown = false;
    bool clipped = true; // draws only inside the composition's clip
    bool always = false; // drawn again at every frame
    DamageRect box;
    // Everything its pixels hang on, compared whole with the last frame's.
    int64_t state[15] = {};
    bool operator==(const ViewShot&) const = default;
};

ViewShot g_shots[kMaxViews];
int g_shotCount = 0;
int g_shotWidth = -1, g_shotHeight = -1;
DamageRegion g_lastDamage;

int Clamped(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

DamageRect Box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return DamageRect{Clamped(left), Clamped(top), Clamped(right), Clamped(bottom)};
}

// The view's state now. A turned picture may reach as far as its diagonal
// from the view's corner either way; a text's glyphs may reach beyond its
// measured cell, by up to a line height all round.
ViewShot Shoot(int v, const DamageRect& screen) {
    const ViewSlot& s = g_views[v];
    ViewShot shot;
    if (!s.visible) return shot;
    int64_t* state = shot.state;
    state[0] = static_cast<int>(s.kind);
    state[1] = s.kindHandle;
    state[2] = s.image;
    state[3] = s.x;
    state[4] = s.y;
    state[5] = s.width;
    state[6] = s.height;
    state[7] = s.alpha;
    state[8] = s.rotation;
    if (s.kind == ViewKind::Image) {
        const Picture* p = ImagePicture(s.image);
        int iw = 0, ih = 0;
        if (p) {
            iw = p->width;
            ih = p->height;
            state[9] = reinterpret_cast<intptr_t>(p);
            state[10] = reinterpret_cast<intptr_t>(p->bits.data());
            state[11] = reinterpret_cast<intptr_t>(p->alpha.data());
            state[12] = iw;
            state[13] = ih;
        }
        const int64_t w = s.width < 0 ? iw : s.width, ht = s.height < 0 ? ih : s.height;
        if (s.rotation == 0) {
            shot.box = Box(s.x, s.y, s.x + w, s.y + ht);
        } else {
            const int64_t reach = std::max<int64_t>(iw, 0) + std::max<int64_t>(ih, 0) + 2;
            shot.box = Box(int64_t{s.x} - reach, int64_t{s.y} - reach,
                           s.x + std::max<int64_t>(std::abs(w), iw) + reach,
                           s.y + std::max<int64_t>(std::abs(ht), ih) + reach);
        }
        shot.shown = true;
        return shot;
    }
    // Another kind: its own rectangle, and its own stamp when it has one.
    ViewKind kind;
    ViewBounds b;
    if (!ViewInspect(v, &kind, &b) || !b.shown) return shot;
    const KindEntry& k = g_kinds[static_cast<int>(s.kind)];
    shot.shown = true;
    shot.box = Box(b.x, b.y, int64_t{b.x} + b.width, int64_t{b.y} + b.height);
    if (s.kind == ViewKind::TextWin) {
        const int pad = std::abs(b.height) + 2;
        shot.box = Box(int64_t{shot.box.left} - pad, int64_t{shot.box.top} - pad,
                       int64_t{shot.box.right} + pad, int64_t{shot.box.bottom} + pad);
    } else {
        // Bitmaps and draw surfaces draw their whole rectangle, whatever the clip.
        shot.clipped = false;
    }
    uint64_t own = 0;
    if (!k.stamp) {
        shot.always = true;
    } else if (!k.stamp(s.kindHandle, &own)) {
        shot.box = screen;
        shot.always = true;
    }
    state[14] = static_cast<int64_t>(own);
    return shot;
}

// Compares every view with its last shot and damages what changed: the
// rectangle it left and the one it took.
void GatherViewDamage(DamageRegion& damage, const DamageRect& screen) {
    const int count = std::max(g_viewCount, g_shotCount);
    for (int v = 1; v < count; ++v) {
        ViewShot now = v < g_viewCount ? Shoot(v, screen) : ViewShot{};
        ViewShot& was = g_shots[v];
        if (v < g_viewCount && g_views[v].redrawn) {
            g_views[v].redrawn = false;
            now.always = true;
        }
        if (!(now == was) || now.always) {
            if (was.shown) damage.Add(was.box);
            if (now.shown) damage.Add(now.box);
        }
        was = now;
    }
    g_shotCount = g_viewCount;
}

// A view drawn whatever the clip lies wholly in the damage once it touches
// it, so that what lies below it is drawn again too; a growing region may
// reach further such views.
void TakeInUnclipped(DamageRegion& damage) {
    for (bool grew = true; grew;) {
        grew = false;
        for (int v = 1; v < g_shotCount; ++v) {
            const ViewShot& shot = g_shots[v];
            if (!shot.shown || shot.clipped || !damage.Intersects(shot.box) || damage.Contains(shot.box))
                continue;
            damage.Add(shot.box);
            grew = true;
        }
    }
}

// Clears the part of area that no opaque picture will cover: views of an
// image at full opacity, not turned. Any of them may be left out, which only
// clears more, so a screen of many keeps the largest few and the work stays
// small.
void ClearPart() {
    constexpr int kMostCovers = 32;
    ClipRect covers[kMostCovers];
    int64_t areas[kMostCovers];
    int count = 0;
    for (int v = 1; v < g_viewCount; ++v) {
        const ViewSlot& s = g_views[v];
        if (!s.visible || s.kind != ViewKind::Image || s.rotation != 0 || s.alpha < 255) continue;
        ClipRect box;
        if (!ImageCovers(s.image, s.x, s.y, s.width, s.height, &box)) continue;
        const int64_t area = int64_t{box.right - box.left} * (box.bottom - box.top);
        int slot = count;
        if (count == kMostCovers) {
            slot = static_cast<int>(std::min_element(areas, areas + count) - areas);
            if (areas[slot] >= area) continue;
        } else {
            ++count;
        }
        covers[slot] = box;
        areas[slot] = area;
    }
    ClearUncovered(ScreenTarget(), ScreenClip(), covers, count);
}

// A comparison run: the screen as the damaged frame left it is kept, the
// whole screen composed again and the two compared; the first differing
// pixel of a frame is reported.
void CompareWithWhole() {
    const OffscreenBuffer& screen = ScreenBuffer();
    const ClipRect whole = ScreenClip();
    if (!screen.bits || whole.right <= 0 || whole.bottom <= 0) return;
    const size_t row = static_cast<size_t>(whole.right) * kPixelBytes;
    static PixelBytes kept;
    kept.resize(row * whole.bottom);
    for (int y = 0; y < whole.bottom; ++y)
        std::memcpy(kept.data() + row * y, screen.bits + static_cast<size_t>(y) * screen.stride, row);
    ClearPart();
    ViewRenderAll();
    for (int y = 0; y < whole.bottom; ++y) {
        const uint8_t* a = kept.data() + row * y;
        const uint8_t* b = screen.bits + static_cast<size_t>(y) * screen.stride;
        if (std::memcmp(a, b, row) == 0) continue;
        size_t x = 0;
        while (a[x] == b[x])
            ++x;
        DiagSay("frame %d: the composition of what changed differs from the whole one at (%d, %d)",
                static_cast<int>(FrameCount()), static_cast<int>(x / kPixelBytes), y);
        return;
    }
}

void ComposeDamage();

} // namespace

void ViewComposeFrame() {
    ComposeDamage();
    if (FullFramesCompared()) CompareWithWhole();
}

namespace {

void ComposeDamage() {
    const ClipRect whole = ScreenClip();
    const DamageRect screen{0, 0, whole.right, whole.bottom};
    DamageRegion& damage = FrameDamage();
    damage.SetBounds(screen.right, screen.bottom);
    if (FullFramesForced()) {
        // The whole frame, with nothing looked at; the shots are old after it.
        g_shotWidth = -1;
        damage.AddAll();
        g_lastDamage = damage;
        damage.Clear();
        ClearPart();
        ViewRenderAll();
        return;
    }
    // A new orientation, a reset, or whole frames before this one:
    // everything (known first, so the views' rectangles add nothing).
    const bool all = FrameDamageAllTaken();
    if (all || screen.right != g_shotWidth || screen.bottom != g_shotHeight) damage.AddAll();
    GatherViewDamage(damage, screen);
    g_shotWidth = screen.right;
    g_shotHeight = screen.bottom;
    TakeInUnclipped(damage);
    // Much of the screen: one pass over all of it costs less than several.
    if (damage.Area() * 2 > int64_t{screen.right} * screen.bottom) damage.AddAll();
    g_lastDamage = damage;
    damage.Clear();
    if (g_lastDamage.Count() == 0) return;
    if (g_lastDamage.Count() == 1 && g_lastDamage.Contains(screen)) {
        ClearPart();
        ViewRenderAll();
        return;
    }
    const int parts = g_lastDamage.Count();
    for (int i = 0; i < parts; ++i) {
        ComposeClipSet(&g_lastDamage[i]);
        ClearPart();
    }
    // View by view, each into every part: the views draw in their order, and
    // one that draws whatever the clip draws once.
    for (int v = 1; v < g_viewCount; ++v) {
        if (!g_views[v].visible) continue;
        if (v < g_shotCount && g_shots[v].shown && !g_shots[v].clipped) {
            ComposeClipSet(nullptr);
            if (g_lastDamage.Intersects(g_shots[v].box)) ViewRender(v);
            continue;
        }
        for (int i = 0; i < parts; ++i) {
            ComposeClipSet(&g_lastDamage[i]);
            ViewRender(v);
        }
    }
    ComposeClipSet(nullptr);
}

} // namespace

const DamageRegion& ViewFrameDamage() { return g_lastDamage; }

} // namespace corvella
