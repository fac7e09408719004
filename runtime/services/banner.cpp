// The placeholder banner stands where a phone would show an advertisement.
// Its four pictures (phone and tablet, portrait and landscape) are built into
// the runtime and each is as wide as the screen of its orientation.
#include "banner.h"

#include "core/builtin_art.h"
#include "core/geometry.h"
#include "core/screen.h"
#include "corvella.h"
#include "display/image_store.h"

namespace corvella {
namespace {

// Pictures in the order phone portrait, phone landscape, tablet portrait,
// tablet landscape; the banner's top edge at the bottom position for each,
// which is the screen's height less the picture's.
constexpr int kBannerCount = 4;
constexpr int kBottomY[kBannerCount] = {430, 288, 958, 702};

struct BannerState {
    int view = 0;     // 0 while there is no banner
    int position = 0; // 0 top of the screen, anything else the bottom
    int visible = 0;
    // Image handles; -1 where the image store had no room for the picture.
    int images[kBannerCount] = {-1, -1, -1, -1};
};

BannerState g_banner;

int CurrentPicture() { return (TabletProfile() ? 2 : 0) + (Landscape() ? 1 : 0); }

} // namespace

void BannerPlace() {
    if (g_banner.view == 0) return;
    int k = CurrentPicture();
    ViewSetxy(g_banner.view, 0, g_banner.position == 0 ? 0 : kBottomY[k]);
    // A picture the image store had no room for is simply not there; the
    // view keeps what it shows rather than report a missing image.
    if (g_banner.images[k] >= 0) ViewSetImage(g_banner.view, g_banner.images[k]);
}

void BannerReset() { g_banner = BannerState{}; }

} // namespace corvella

using corvella::g_banner;

int AdBannerAdd(int position) {
    g_banner.visible = 1;
    g_banner.position = position;
    for (int k = 0; k < corvella::kBannerCount; ++k) {
        const corvella::EmbeddedPng& png = corvella::kBannerPictures[k];
        g_banner.images[k] = corvella::ImageAddBuiltIn(png.bytes, png.size, corvella::ImageFormat::Png);
    }
    // The banner follows every orientation switch from now on.
    corvella::OrientationListen(corvella::BannerPlace);
    // A full view table reports itself; the banner then stays as it was.
    int view = ViewAdd(g_banner.images[0], 0, 0);
    if (view != 0) g_banner.view = view;
    if (g_banner.view != 0) ViewSetVisible(g_banner.view, g_banner.visible);
    corvella::BannerPlace();
    return 1;
}

int AdBannerSetPosition(int position) {
    g_banner.position = position;
    if (g_banner.view == 0) return 0;
    corvella::BannerPlace();
    return 1;
}

int AdBannerSetVisible(int visible) {
    g_banner.visible = visible;
    if (g_banner.view == 0) return 0;
    ViewSetVisible(g_banner.view, visible);
    return 1;
}
