// The view table, shared by the views' calls and the composition only.
#pragma once

#include "core/limits.h"
#include "display/pictures/picture.h"
#include "image_store.h"
#include "view_kind.h"

#include <memory>

namespace corvella {

// The draw function each kind registered, and the size of its table: a
// stored handle outside the table is never handed over.
struct KindEntry {
    ViewKindDraw draw = nullptr;
    int tableSize = 0;
    ViewKindBounds bounds = nullptr;
    ViewKindStamp stamp = nullptr;
};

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
    // The image's picture was replaced since the last frame: its rectangle
    // is composed again.
    bool redrawn = false;
    int visible = 0;
};

extern KindEntry g_kinds[kViewKindCount];
extern ViewSlot g_views[kMaxViews];
extern int g_viewCount;
// The faded opacities of the view being drawn; one plane serves every view.
extern PixelBytes g_fadeScratch;

inline bool ViewValid(int v) { return v >= 0 && v < g_viewCount; }

// The size of an image's picture; 0 x 0 for a handle not (yet) loaded.
inline void ViewPictureSize(int image, int* w, int* h) {
    const Picture* p = ImagePicture(image);
    *w = p ? p->width : 0;
    *h = p ? p->height : 0;
}

} // namespace corvella
