// The view table and its public calls.
#include "views.h"

#include "core/damage.h"
#include "core/diag.h"
#include "core/limits.h"
#include "core/saturate.h"
#include "corvella.h"
#include "image_store.h"
#include "touch/touch.h"
#include "view_table.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace corvella {

KindEntry g_kinds[kViewKindCount];
ViewSlot g_views[kMaxViews];
int g_viewCount = 1;
PixelBytes g_fadeScratch;

namespace {

bool g_rotationLocked[kMaxViews];
int g_scrollX = 0, g_scrollY = 0; // the position of the last ViewScrollAll

// Every call that takes a handle checks it first (core/diag.h).
bool Exists(const char* call, int v) { return DiagHandleValid(ViewValid(v), call, "view does not exist"); }

int AddView(int image, int x, int y) {
    int v = g_viewCount++;
    g_rotationLocked[v] = false;
    ViewSlot& s = g_views[v];
    s.image = image;
    s.x = x;
    s.y = y;
    // An image handle not yet loaded gives a size of 0: the view draws nothing.
    ViewPictureSize(image, &s.width, &s.height);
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
    PictureMemoryRegisterHolder(ViewsPictureBytes);
    ImageRegisterReplacedListener(ViewsImageReplaced);
    // What the last frame showed is gone with the table.
    FrameDamageAll();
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

void ViewKindRegisterStamp(ViewKind kind, ViewKindStamp stamp) {
    int k = static_cast<int>(kind);
    if (k <= 0 || k >= kViewKindCount) return;
    g_kinds[k].stamp = stamp;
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

void ViewsImageReplaced(int image) {
    for (int v = 1; v < g_viewCount; ++v)
        if (g_views[v].image == image) {
            g_views[v].turnedStale = true;
            g_views[v].redrawn = true;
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
    if (!Exists("ViewSetxy", v)) return 0;
    ViewSlot& s = g_views[v];
    s.x = x;
    s.y = y;
    SyncTouch(s);
    return v;
}

int ViewSetImage(int v, int image) {
    if (!Exists("ViewSetImage", v)) return 0;
    if (image < 0 || image >= ImageCount()) {
        DebugPrint("ViewSetImage - image does not exist\n");
        return 0;
    }
    ViewSlot& s = g_views[v];
    g_rotationLocked[v] = false;
    // The rotation and alpha are kept; a turned copy of another image is made again.
    if (s.image != image) s.turnedStale = true;
    s.image = image;
    ViewPictureSize(image, &s.width, &s.height);
    SyncTouch(s);
    return v;
}

int ViewSetVisible(int v, int visible) {
    if (!Exists("ViewSetVisible", v)) return 0;
    ViewSlot& s = g_views[v];
    s.visible = visible;
    if (s.touch > 0 && s.touch < kMaxTouches) TouchFollowViewVisible(s.touch, visible);
    return v;
}

int ViewGetx(int v) {
    if (!Exists("ViewGetx", v)) return 0;
    return g_views[v].x;
}

int ViewGety(int v) {
    if (!Exists("ViewGety", v)) return 0;
    return g_views[v].y;
}

int ViewGetWidth(int v) {
    if (!Exists("ViewGetWidth", v)) return 0;
    return g_views[v].width;
}

int ViewGetHeight(int v) {
    if (!Exists("ViewGetHeight", v)) return 0;
    return g_views[v].height;
}

int ViewSetRotate(int v, int degrees) {
    if (!Exists("ViewSetRotate", v)) return 0;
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
    ViewPictureSize(s.image, &s.width, &s.height);
    // The touch region keeps the unturned rectangle.
    SyncTouch(s);
    return v;
}

int ViewSetSize(int v, int width, int height) {
    if (!Exists("ViewSetSize", v)) return 0;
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
    if (!Exists("ViewSetStats", v)) return 0;
    const ViewSlot& s = g_views[v];
    if (x) *x = s.x;
    if (y) *y = s.y;
    if (width) *width = s.width;
    if (height) *height = s.height;
    return 1;
}

int ViewSetAlpha(int v, int percent) {
    if (!Exists("ViewSetAlpha", v)) return 0;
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
    if (!Exists("ViewSetTouch", v)) return 0;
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
