#include "device.h"

#include "core/builtin_art.h"
#include "core/png_writer.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/codecs/picture_load.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvella {
namespace {

int g_allowed = 1;
int (*g_callback)(int) = nullptr;

// The device pictures, decoded when first painted and kept: a switch back
// and forth decodes nothing again, and a picture a game switches away from
// during its set-up is never decoded. Indexed [tablet][landscape].
Picture g_skinPictures[2][2];
// The skin of the current profile and orientation, as an index of
// g_skinPictures ([tablet][landscape] flattened), or -1 before the first
// switch.
int g_skin = -1;
// A paint that has been asked for but not drawn yet: the skin it draws, or -1.
int g_pendingSkin = -1;
// The window asked to be drawn anew; the loop paints before the next frame.
bool g_paintRequested = false;
// The last frame's screen is shown in the window but not yet in the device
// picture (the skin buffer), where it is copied only when the whole picture
// is asked for; g_shownScreen is where the frame showed it.
bool g_screenUnsaved = false;
PlatformRect g_shownScreen{0, 0, 0, 0};

void LoadSkinPicture() { g_skin = (TabletProfile() ? 2 : 0) + (Landscape() ? 1 : 0); }

const Picture* DecodedSkin(int skin) {
    Picture& picture = g_skinPictures[skin / 2][skin % 2];
    if (picture.empty()) {
        const EmbeddedPng& png = kSkinPictures[skin / 2][skin % 2];
        Picture decoded;
        if (PictureDecode(png.bytes, png.size, ImageFormat::Png, &decoded)) picture = std::move(decoded);
    }
    return &picture;
}

void DrawSkin(int skin) {
    OffscreenBuffer& buffer = SkinBuffer();
    if (!buffer.bits || skin < 0) return;
    const Picture* picture = DecodedSkin(skin);
    DrawTarget target{buffer.bits, buffer.side, buffer.side, buffer.stride};
    PictureDraw(*picture, target, 0, 0, -1, -1, nullptr);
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
    DeviceRequestPaint();
}

// Turns the device: the screen's place, the skin and the window's outline
// change, then whoever placed things by the orientation, then the game hears.
int TurnDevice(bool landscape) {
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
    g_skin = -1;
    g_pendingSkin = -1;
    g_paintRequested = false;
    g_screenUnsaved = false;
    g_shownScreen = PlatformRect{0, 0, 0, 0};
}

void DeviceRequestPaint() { g_paintRequested = true; }

bool DeviceTakePaintRequest() {
    const bool requested = g_paintRequested;
    g_paintRequested = false;
    return requested;
}

void DeviceScreenShown(PlatformRect area) {
    g_shownScreen = area;
    g_screenUnsaved = true;
}

void DeviceScreenCovered() { g_screenUnsaved = false; }

// Copies the last frame's screen into the device picture, where that frame
// showed it in the window. Nothing but a frame writes the screen buffer, so
// the copy waits until the whole picture is read (a screenshot, an expect
// line, the developer's overlay); a frame followed by the next with nothing
// asking between skips it.
const OffscreenBuffer& DevicePicture() {
    if (g_screenUnsaved) {
        g_screenUnsaved = false;
        // The screen goes over the device picture as the last paint left it.
        DevicePaintPending();
        const PlatformRect& area = g_shownScreen;
        const OffscreenBuffer& screen = ScreenBuffer();
        OffscreenBuffer& skin = SkinBuffer();
        const int left = std::max(area.left, 0), top = std::max(area.top, 0);
        const int right = std::min({area.right, skin.side, left + screen.side});
        const int bottom = std::min({area.bottom, skin.side, top + screen.side});
        if (screen.bits && skin.bits && left < right && top < bottom)
            for (int y = top; y < bottom; ++y)
                std::memcpy(skin.bits + static_cast<size_t>(y) * skin.stride +
                                static_cast<size_t>(left) * kPixelBytes,
                            screen.bits + static_cast<size_t>(y - area.top) * screen.stride +
                                static_cast<size_t>(left - area.left) * kPixelBytes,
                            static_cast<size_t>(right - left) * kPixelBytes);
    }
    DevicePaintPending();
    return SkinBuffer();
}

void DevicePaintSkin() {
    DevicePaintSkinLater();
    DevicePaintPending();
}

void DevicePaintSkinLater() {
    // A paint of the same skin draws the same pixels over the pending one,
    // so only the last is drawn. Another skin covers another part of the
    // buffer (portrait and landscape differ in shape), so the pending paint
    // is drawn first, as it would have been at its time.
    if (g_pendingSkin >= 0 && g_pendingSkin != g_skin) DrawSkin(g_pendingSkin);
    g_pendingSkin = g_skin;
}

void DevicePaintPending() {
    const int skin = g_pendingSkin;
    g_pendingSkin = -1;
    DrawSkin(skin);
}

PngFileResult DeviceWritePicture(const char* path, PngFileMode mode) {
    const DeviceGeometry& d = Geometry();
    const OffscreenBuffer& skin = DevicePicture();
    if (!skin.bits) return PngFileResult::Failed;
    return WritePngFile(path, skin.bits, d.skinWidth, d.skinHeight, skin.stride, PngPixels::Bgrx, mode);
}

} // namespace corvella

using namespace corvella;

int OrientationSetPortrait() { return TurnDevice(false); }
int OrientationSetLandscape() { return TurnDevice(true); }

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
