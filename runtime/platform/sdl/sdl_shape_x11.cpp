// The window's outline on X11: the rectangles go straight to the shape
// extension. SDL's own shaped windows lose their shape when the window
// surface is made, and the rectangles are what we have anyway. On a display
// that cannot shape, the device shows in a plain borderless window.
#include "sdl_window.h"

#include "../platform.h"

#include "sdl_calls.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <dlfcn.h>

#include <vector>

namespace corvella {
namespace {

bool g_shapeReported = false;

// The three X11 calls, loaded with the first outline like SDL itself: the
// library links no X11.
struct ShapeApi {
    Bool (*queryExtension)(Display*, int*, int*) = nullptr;
    void (*combineRectangles)(Display*, Window, int, int, int, XRectangle*, int, int, int) = nullptr;
    int (*flush)(Display*) = nullptr;
};

const ShapeApi* LoadShapeApi() {
    static ShapeApi api;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (xext && x11) {
            api.queryExtension =
                reinterpret_cast<decltype(api.queryExtension)>(dlsym(xext, "XShapeQueryExtension"));
            api.combineRectangles =
                reinterpret_cast<decltype(api.combineRectangles)>(dlsym(xext, "XShapeCombineRectangles"));
            api.flush = reinterpret_cast<decltype(api.flush)>(dlsym(x11, "XFlush"));
        }
    }
    return api.queryExtension && api.combineRectangles && api.flush ? &api : nullptr;
}

void ReportNoShape(const char* why) {
    if (g_shapeReported) return;
    g_shapeReported = true;
    PlatformReport("this display cannot shape windows (%s); the device is shown in a plain borderless window",
                   why);
}

} // namespace

void SdlShapeReset() { g_shapeReported = false; }

void SdlSetOutline(const PlatformRect* rects, int count) {
    SDL_Window* window = SdlWindow();
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        ReportNoShape("not an X11 display");
        return;
    }
    const ShapeApi* x = LoadShapeApi();
    if (!x) {
        ReportNoShape("the X11 shape library could not be loaded");
        return;
    }
    Display* display = info.info.x11.display;
    int eventBase = 0, errorBase = 0;
    if (!x->queryExtension(display, &eventBase, &errorBase)) {
        ReportNoShape("the X server has no shape extension");
        return;
    }
    std::vector<XRectangle> xr(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        xr[i].x = static_cast<short>(rects[i].left);
        xr[i].y = static_cast<short>(rects[i].top);
        xr[i].width = static_cast<unsigned short>(rects[i].right - rects[i].left);
        xr[i].height = static_cast<unsigned short>(rects[i].bottom - rects[i].top);
    }
    x->combineRectangles(display, info.info.x11.window, ShapeBounding, 0, 0, xr.data(), count, ShapeSet,
                         Unsorted);
    x->flush(display);
}

} // namespace corvella
