// The view table, its public calls and the composition of a frame.
#include "views.h"

#include "core/limits.h"
#include "core/saturate.h"
#include "corvella.h"
#include "frame_clear.h"
#include "image_store.h"
#include "touch/touch.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace corvella {
namespace {

// The draw function each kind registered, and the size of its table: a
// stored handle outside the table is never handed over.
struct KindEntry {
    ViewKindDraw draw = nullptr;
    int tableSize = 0;
    ViewKindBounds bounds = nullptr;
};
KindEntry g_kinds[kViewKindCount];

struct ViewSlot {
    int image = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    ViewKind kind = ViewKind::Image;
    int kindHandle = 0; // the text window, draw surface or bitmap shown
    int touch = 0;      // the linked touch region; 0 for none
    int rotation = 0, rotationDone = 0;
    int alpha = 0, alphaDone = 0;
    // The image turned by rotationDone degrees, made at the first turned draw.
    std::unique_ptr<Picture> turned;
    // The turned copy shows an earlier picture (the view's image or the
    // image's picture changed since it was made) and is made again.
    bool turnedStale = false;
    int visible = 0;
};

ViewSlot g_views[kMaxViews];
bool g_rotationLocked[kMaxViews];
int g_viewCount = 1;
int g_scrollX = 0, g_scrollY = 0; // the position of the last ViewScrollAll
// The faded opacities of the view being drawn; one plane serves every view.
PixelBytes g_fadeScratch;

bool Valid(int v) { return v >= 0 && v < g_viewCount; }

void PictureSize(int image, int* w, int* h) {
    const Picture* p = ImagePicture(image);
    *w = p ? p->width : 0;
    *h = p ? p->height : 0;
}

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
    PictureSize(s.image, &iw, &ih);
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

int AddView(int image, int x, int y) {
    int v = g_viewCount++;
    g_rotationLocked[v] = false;
    ViewSlot& s = g_views[v];
    s.image = image;
    s.x = x;
    s.y = y;
    // An image handle not yet loaded gives a size of 0: the view draws nothing.
    PictureSize(image, &s.width, &s.height);
    s.kind = ViewKind::Image;
    s.kindHandle = 0;
    s.touch = 0;
    s.rotation = s.rotationDone = 0;
    s.alpha = s.alphaDone = 255;
    s.turned.reset();
    s.turnedStale = false;
    s.visible = 1;
    return v;
}

int AddKind(const char* full, ViewKind kind, int handle) {
    if (g_viewCount >= kMaxViews) {
        DebugPrint("%s - Maximum number of views exceeded\n", full);
        return 0;
    }
    int v = AddView(0, 0, 0);
    g_views[v].kind = kind;
    g_views[v].kindHandle = handle;
    return v;
}

// The linked region follows the view's rectangle. A link is stored as given;
// one outside the touch table is never used.
void SyncTouch(const ViewSlot& s) {
    if (s.touch > 0 && s.touch < kMaxTouches) TouchFollowView(s.touch, s.x, s.y, s.width, s.height);
}

} // namespace

int ViewCount() { return g_viewCount; }

int64_t ViewsPictureBytes() {
    int64_t bytes = static_cast<int64_t>(g_fadeScratch.capacity());
    for (int v = 1; v < g_viewCount; ++v)
        if (g_views[v].turned) bytes += PictureBytes(*g_views[v].turned);
    return bytes;
}

void ViewsReset() {
    for (int v = 0; v < kMaxViews; ++v) {
        g_views[v] = ViewSlot{};
        g_rotationLocked[v] = false;
    }
    g_viewCount = 1;
    g_scrollX = g_scrollY = 0;
    PixelBytes().swap(g_fadeScratch);
}

void ViewKindRegister(ViewKind kind, ViewKindDraw draw, int tableSize) {
    int k = static_cast<int>(kind);
    if (k <= 0 || k >= kViewKindCount) return;
    g_kinds[k].draw = draw;
    g_kinds[k].tableSize = tableSize;
}

void ViewKindRegisterBounds(ViewKind kind, ViewKindBounds bounds) {
    int k = static_cast<int>(kind);
    if (k <= 0 || k >= kViewKindCount) return;
    g_kinds[k].bounds = bounds;
}

bool ViewInspect(int v, ViewKind* kind, ViewBounds* bounds) {
    if (v < 1 || v >= g_viewCount) return false;
    const ViewSlot& s = g_views[v];
    *kind = s.kind;
    *bounds = ViewBounds{s.x, s.y, s.width, s.height, s.visible != 0};
    if (s.kind == ViewKind::Image) return true;
    // The object of another kind keeps its own rectangle; a handle its table
    // never handed out shows nothing, as in ViewRender.
    const KindEntry& k = g_kinds[static_cast<int>(s.kind)];
    if (!k.draw || s.kindHandle <= 0 || s.kindHandle >= k.tableSize) {
        bounds->shown = false;
        return true;
    }
    if (k.bounds) {
        ViewBounds own = k.bounds(s.kindHandle);
        own.shown = own.shown && s.visible != 0;
        *bounds = own;
    }
    return true;
}

void ViewRender(int v) {
    if (!Valid(v)) return;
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

void ViewComposeFrame() {
    // The rectangles that opaque pictures will cover, whatever lies below
    // them: views of an image at full opacity, not turned. Any of them may be
    // left out, which only clears more, so a screen of many keeps the
    // largest few and the work stays small.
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
    ViewRenderAll();
}

void ViewsImageReplaced(int image) {
    for (int v = 1; v < g_viewCount; ++v)
        if (g_views[v].image == image) {
            g_views[v].turnedStale = true;
            ViewSetImage(v, image);
        }
}

} // namespace corvella

using namespace corvella;

int ViewAdd(int image, int x, int y) {
    if (g_viewCount >= kMaxViews) {
        DebugPrint("ViewAdd - Maximum number of views exceeded\n");
        return 0;
    }
    return AddView(image, x, y);
}

int ViewAddTextWin(int textWin) { return AddKind("ViewAddTextWin", ViewKind::TextWin, textWin); }
int ViewAddDrawWin(int drawWin) { return AddKind("ViewAddDrawWin", ViewKind::DrawSurface, drawWin); }
int ViewAddBitmapWin(int bitmap) { return AddKind("ViewAddBitmapWin", ViewKind::Bitmap, bitmap); }

int ViewAddFile(const char* name, int x, int y) { return ViewAdd(ImageAdd(name), x, y); }

int ViewSetxy(int v, int x, int y) {
    if (!Valid(v)) {
        DebugPrint("ViewSetxy - view does not exist\n");
        return 0;
    }
    ViewSlot& s = g_views[v];
    s.x = x;
    s.y = y;
    SyncTouch(s);
    return v;
}

int ViewSetImage(int v, int image) {
    if (!Valid(v)) {
        DebugPrint("ViewSetImage - view does not exist\n");
        return 0;
    }
    if (image < 0 || image >= ImageCount()) {
        DebugPrint("ViewSetImage - image does not exist\n");
        return 0;
    }
    ViewSlot& s = g_views[v];
    g_rotationLocked[v] = false;
    // The rotation and alpha are kept; a turned copy of another image is made again.
    if (s.image != image) s.turnedStale = true;
    s.image = image;
    PictureSize(image, &s.width, &s.height);
    SyncTouch(s);
    return v;
}

int ViewSetVisible(int v, int visible) {
    if (!Valid(v)) {
        DebugPrint("ViewSetVisible - view does not exist\n");
        return 0;
    }
    ViewSlot& s = g_views[v];
    s.visible = visible;
    if (s.touch > 0 && s.touch < kMaxTouches) TouchFollowViewVisible(s.touch, visible);
    return v;
}

int ViewGetx(int v) {
    if (!Valid(v)) {
        DebugPrint("ViewGetx - view does not exist\n");
        return 0;
    }
    return g_views[v].x;
}

int ViewGety(int v) {
    if (!Valid(v)) {
        DebugPrint("ViewGety - view does not exist\n");
        return 0;
    }
    return g_views[v].y;
}

int ViewGetWidth(int v) {
    if (!Valid(v)) {
        DebugPrint("ViewGetWidth - view does not exist\n");
        return 0;
    }
    return g_views[v].width;
}

int ViewGetHeight(int v) {
    if (!Valid(v)) {
        DebugPrint("ViewGetHeight - view does not exist\n");
        return 0;
    }
    return g_views[v].height;
}

int ViewSetRotate(int v, int degrees) {
    if (!Valid(v)) {
        DebugPrint("ViewSetRotate - view does not exist\n");
        return 0;
    }
    ViewSlot& s = g_views[v];
    // The turned copy must fit in the pictures' memory budget, in the room
    // left beside the view's own copy, which it replaces.
    const Picture* source = ImagePicture(s.image);
    if (degrees != 0 && source) {
        int64_t room = PictureMemoryRoom() + (s.turned ? PictureBytes(*s.turned) : 0);
        if (PictureTurnedBytes(*source, degrees) > room) {
            DebugPrint("ViewSetRotate - not enough picture memory to turn the view\n");
            return 0;
        }
    }
    g_rotationLocked[v] = true;
    s.rotation = degrees;
    PictureSize(s.image, &s.width, &s.height);
    // The touch region keeps the unturned rectangle.
    SyncTouch(s);
    return v;
}

int ViewSetSize(int v, int width, int height) {
    if (!Valid(v)) {
        DebugPrint("ViewSetSize - view does not exist\n");
        return 0;
    }
    if (g_rotationLocked[v]) {
        DebugPrint("ViewSetSize - rejected because rotated\n");
        return 0;
    }
    ViewSlot& s = g_views[v];
    s.width = width;
    s.height = height;
    SyncTouch(s);
    return v;
}

int ViewSetStats(int v, int* x, int* y, int* width, int* height) {
    if (!Valid(v)) {
        DebugPrint("ViewSetStats - view does not exist\n");
        return 0;
    }
    const ViewSlot& s = g_views[v];
    if (x) *x = s.x;
    if (y) *y = s.y;
    if (width) *width = s.width;
    if (height) *height = s.height;
    return 1;
}

int ViewSetAlpha(int v, int percent) {
    if (!Valid(v)) {
        DebugPrint("ViewSetAlpha - view does not exist\n");
        return 0;
    }
    percent = std::clamp(percent, 0, 100);
    g_views[v].alpha = (percent * 255 + 50) / 100;
    return v;
}

int ViewMoveAll(int dx, int dy) {
    for (int v = 1; v < g_viewCount; ++v)
        ViewSetxy(v, AddSaturated(ViewGetx(v), dx), AddSaturated(ViewGety(v), dy));
    return g_viewCount;
}

int ViewSetTouch(int v, int t) {
    if (v == 0) {
        DebugPrint("ViewSetTouch - view=0\n");
        return 0;
    }
    if (!Valid(v)) {
        DebugPrint("ViewSetTouch - view does not exist\n");
        return 0;
    }
    g_views[v].touch = t;
    SyncTouch(g_views[v]);
    return 1;
}

int ViewAddTouch(const char* name, int x, int y, TouchCallback callback, int id) {
    int image = ImageAdd(name);
    int v = ViewAdd(image, x, y);
    int t = TouchAdd(x, y, ImageGetWidth(image), ImageGetHeight(image), callback, id);
    // A full view table gives view 0, whose link is never used.
    if (v > 0) g_views[v].touch = t;
    return v;
}

int ViewScrollAll(int x, int y) {
    // Everything moves by the difference between the previous scroll
    // position and the new one.
    const int64_t dx = static_cast<int64_t>(g_scrollX) - x;
    const int64_t dy = static_cast<int64_t>(g_scrollY) - y;
    for (int t = 1; t < TouchCount(); ++t) {
        int tx = 0, ty = 0;
        TouchGetxy(t, &tx, &ty);
        TouchSetxy(t, AddSaturated(tx, dx), AddSaturated(ty, dy));
    }
    for (int v = 1; v < g_viewCount; ++v)
        ViewSetxy(v, AddSaturated(ViewGetx(v), dx), AddSaturated(ViewGety(v), dy));
    g_scrollX = x;
    g_scrollY = y;
    return 0;
}
