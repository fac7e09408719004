#include "device.h"

#include "host.h"

#include "core/builtin_art.h"
#include "core/png_writer.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/picture.h"
#include "platform/platform.h"

#include <vector>

namespace corvella {
namespace {

int g_allowed = 1;
int (*g_callback)(int) = nullptr;

// The device pictures, decoded when first painted and kept: a switch back
// and forth decodes nothing again, and a picture a game switches away from
// during its set-up is never decoded. Indexed [tablet][landscape].
Picture g_skinPictures[2][2];
Picture* g_skinPicture = nullptr;
const EmbeddedPng* g_skinPng = nullptr;

void LoadSkinPicture() {
    const int t = TabletProfile() ? 1 : 0, l = Landscape() ? 1 : 0;
    g_skinPicture = &g_skinPictures[t][l];
    g_skinPng = &kSkinPictures[t][l];
}

const Picture* DecodedSkin() {
    if (!g_skinPicture) return nullptr;
    if (g_skinPicture->empty()) {
        Picture decoded;
        if (PictureDecode(g_skinPng->bytes, g_skinPng->size, ImageFormat::Png, &decoded))
            *g_skinPicture = std::move(decoded);
    }
    return g_skinPicture;
}

// The window is cut to the device's outline (it keeps its full square size)
// and asks to be drawn again, which paints the new device picture.
void SetWindowOutline() {
    const EmbeddedOutline& outline = kSkinOutlines[TabletProfile() ? 1 : 0][Landscape() ? 1 : 0];
    static std::vector<PlatformRect> rects;
    rects.resize(static_cast<size_t>(outline.count));
    for (int i = 0; i < outline.count; ++i)
        rects[i] = {outline.rects[i].left, outline.rects[i].top, outline.rects[i].right,
                    outline.rects[i].bottom};
    Platform()->set_outline(rects.data(), outline.count);
    HostRequestPaint();
}

int Switch(bool landscape) {
    GeometrySetOrientation(landscape);
    LoadSkinPicture();
    SetWindowOutline();
    // What is placed by the orientation (the placeholder banner) moves to its
    // place for the new one, before the game hears of the switch.
    OrientationNotifyListeners();
    return g_callback ? g_callback(landscape ? 2 : 1) : 0;
}

} // namespace

int AllowedOrientations() { return g_allowed; }

void DeviceReset() {
    GeometryReset();
    g_allowed = 1;
    g_callback = nullptr;
    g_skinPicture = nullptr;
    g_skinPng = nullptr;
}

void DevicePaintSkin() {
    OffscreenBuffer& skin = SkinBuffer();
    const Picture* picture = DecodedSkin();
    if (!skin.bits || !picture) return;
    DrawTarget target{skin.bits, skin.side, skin.side, skin.stride};
    PictureDraw(*picture, target, 0, 0, -1, -1, nullptr);
}

bool DeviceWritePicture(const char* path) {
    const DeviceGeometry& d = Geometry();
    const OffscreenBuffer& skin = HostDevicePicture();
    return skin.bits && WritePngBgrx(path, skin.bits, d.skinWidth, d.skinHeight, skin.stride);
}

} // namespace corvella

using namespace corvella;

int OrientationSetPortrait() { return Switch(false); }
int OrientationSetLandscape() { return Switch(true); }

int AutoRotateInit(int orientations, int (*callback)(int)) {
    g_allowed = orientations;
    g_callback = callback;
    if (orientations == 2)
        OrientationSetLandscape();
    else if (orientations == 1)
        OrientationSetPortrait();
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
