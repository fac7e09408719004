#include "device.h"

#include "builtin_art.h"
#include "corvella.h"
#include "display/picture.h"
#include "host.h"
#include "platform/platform.h"
#include "services/banner.h"

#include <vector>

namespace corvella {
namespace {

// Indexed [tablet][landscape].
const DeviceGeometry kGeometry[2][2] = {
    {
        {33, 131, 320, 480, 291, 659, 92, 668, 156, 624, 71, 30, 127, 357, 615, 383, 728},
        {131, 30, 480, 320, 659, 90, 661, 298, 624, 157, 71, 127, 27, 615, 353, 728, 383},
    },
    {
        {55, 54, 768, 1024, 690, 1098, 212, 1097, 426, 1082, 32, 52, 51, 826, 1082, 880, 1131},
        {54, 57, 1024, 768, 1098, 188, 1098, 692, 1083, 421, 32, 51, 54, 1082, 827, 1131, 880},
    },
};

DeviceGeometry g_geometry = kGeometry[0][0];
bool g_landscape = false;
int g_allowed = 1;
int (*g_callback)(int) = nullptr;

// The decoded device picture of the current orientation.
Picture g_skinPicture;

void LoadSkinPicture() {
    const EmbeddedPng& png = kSkinPictures[TabletProfile() ? 1 : 0][g_landscape ? 1 : 0];
    Picture decoded;
    if (PictureDecode(png.bytes, png.size, ImageFormat::Png, &decoded)) g_skinPicture = std::move(decoded);
}

// The window is cut to the device's outline (it keeps its full square size)
// and asks to be drawn again, which paints the new device picture.
void SetWindowOutline() {
    const EmbeddedOutline& outline = kSkinOutlines[TabletProfile() ? 1 : 0][g_landscape ? 1 : 0];
    static std::vector<PlatformRect> rects;
    rects.resize(static_cast<size_t>(outline.count));
    for (int i = 0; i < outline.count; ++i)
        rects[i] = {outline.rects[i].left, outline.rects[i].top, outline.rects[i].right, outline.rects[i].bottom};
    Platform()->set_outline(rects.data(), outline.count);
    HostRequestPaint();
}

// The placeholder banner moves to its place for the new orientation.
void PlaceBanner() { BannerPlace(); }

int Switch(bool landscape) {
    g_landscape = landscape;
    g_geometry = kGeometry[TabletProfile() ? 1 : 0][landscape ? 1 : 0];
    LoadSkinPicture();
    SetWindowOutline();
    PlaceBanner();
    return g_callback ? g_callback(landscape ? 2 : 1) : 0;
}

} // namespace

const DeviceGeometry& Geometry() { return g_geometry; }
const DeviceGeometry& GeometryFor(bool tablet, bool landscape) { return kGeometry[tablet][landscape]; }
bool Landscape() { return g_landscape; }
int AllowedOrientations() { return g_allowed; }
int WindowSide(bool tablet) { return tablet ? 1131 : 728; }
int ScreenBufferSide(bool tablet) { return tablet ? 1024 : 480; }

void DeviceReset() {
    g_landscape = false;
    g_allowed = 1;
    g_callback = nullptr;
    g_geometry = kGeometry[0][0];
    g_skinPicture.clear();
}

void DevicePaintSkin() {
    OffscreenBuffer& skin = SkinBuffer();
    if (!skin.bits) return;
    DrawTarget target{skin.bits, skin.side, skin.side, skin.stride};
    PictureDraw(g_skinPicture, target, 0, 0, -1, -1, nullptr);
}

} // namespace corvella

using namespace corvella;

int OrientationSetPortrait() { return Switch(false); }
int OrientationSetLandscape() { return Switch(true); }

int AutoRotateInit(int orientations, int (*callback)(int)) {
    g_allowed = orientations;
    g_callback = callback;
    if (orientations == 2) OrientationSetLandscape();
    else if (orientations == 1) OrientationSetPortrait();
    return 0;
}

int LandscapeInit() {
    g_allowed = 2;
    return OrientationSetLandscape();
}

int PortraitInit() {
    g_allowed = 1;
    return OrientationSetPortrait();
}
