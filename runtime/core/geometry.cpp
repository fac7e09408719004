/*
 * Holds the window layout for the current profile and orientation as a copy of one entry of a
 * constant table, beside a short list of callbacks. GeometrySetOrientation swaps that copy and
 * calls nobody; the callbacks run only in OrientationNotifyListeners, so a caller can finish its
 * own work between the two.
 */
#include "geometry.h"

#include "screen.h"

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

// Few families place things by the orientation; the banner is the only one.
constexpr int kMaxListeners = 8;

DeviceGeometry g_geometry = kGeometry[0][0];
bool g_landscape = false;
OrientationListener g_listeners[kMaxListeners];
int g_listenerCount = 0;

} // namespace

// The reference is to the one object a switch overwrites, so its values change under a holder;
// GeometryFor's table entries stay fixed.
const DeviceGeometry& Geometry() { return g_geometry; }
const DeviceGeometry& GeometryFor(bool tablet, bool landscape) { return kGeometry[tablet][landscape]; }
bool Landscape() { return g_landscape; }
int WindowSide(bool tablet) { return tablet ? 1131 : 728; }
int ScreenBufferSide(bool tablet) { return tablet ? 1024 : 480; }

void GeometrySetOrientation(bool landscape) {
    g_landscape = landscape;
    g_geometry = kGeometry[TabletProfile() ? 1 : 0][landscape ? 1 : 0];
}

void OrientationListen(OrientationListener listener) {
    for (int i = 0; i < g_listenerCount; ++i)
        if (g_listeners[i] == listener) return;
    if (g_listenerCount < kMaxListeners) g_listeners[g_listenerCount++] = listener;
}

void OrientationNotifyListeners() {
    for (int i = 0; i < g_listenerCount; ++i)
        g_listeners[i]();
}

// The profile is not consulted here, so a tablet gets its layout only from the next
// GeometrySetOrientation.
void GeometryReset() {
    g_landscape = false;
    g_geometry = kGeometry[0][0];
    g_listenerCount = 0;
}

} // namespace corvella
