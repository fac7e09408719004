// Drawing the views into the screen buffer: images plain, faded or turned,
// the other kinds through the draw functions they registered.
#include "composition.h"

#include "core/saturate.h"
#include "display/pictures/frame_clear.h"
#include "view_table.h"

#include <algorithm>
#include <cstdint>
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

} // namespace corvella
