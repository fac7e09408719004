// Playback of draw-surface lists. Every playback starts from the same state
// (grey pen and fill, pen width 1, the current point at the surface's
// corner), so nothing carries over from one frame or surface to the next;
// the shapes are clipped to the surface's rectangle within the screen
// buffer.
#include "draw_surfaces.h"

#include "draw_surface_table.h"

#include "core/screen.h"

#include <algorithm>
#include <cmath>

namespace corvella {
namespace {

static_assert(kDrawLastCommand + 11 <= kDrawListSize, "the longest command is read inside the list");
static_assert(1 + kDrawAddressBytes <= 11, "a polygon command is no longer than an arc");

// The drawing state of the screen buffer as set-up leaves it. Playback never
// inherits the pen and brush (each starts from the reset state); the
// whole-buffer region bounds every surface's clip.
struct DrawContext {
    RasterPen pen{0x00FF00, 1};
    uint32_t brush = 0xFF0000;
    ClipRect clip{0, 0, 0, 0};
};
DrawContext g_context;

constexpr uint32_t kGrey = 0x888888;

int16_t Coord(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

uint32_t Colour(const uint8_t* p) {
    // The top byte is not a colour.
    return (uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16)) & 0xFFFFFF;
}

uintptr_t Address(const uint8_t* p) {
    uint64_t a = 0;
    for (int i = kDrawAddressBytes - 1; i >= 0; --i)
        a = (a << 8) | p[i];
    return static_cast<uintptr_t>(a);
}

// The point on the circle at `degrees`, counter-clockwise from the positive
// x axis, each product cut towards zero. Degrees become radians through two
// single-precision factors, as the recorded angles always have.
RasterPoint ArcPoint(int64_t cx, int64_t cy, int radius, int degrees) {
    const float radians = static_cast<float>(degrees) * 0.0027777778f * 6.283184f;
    const float r = static_cast<float>(radius);
    return {cx + static_cast<int64_t>(r * std::cos(radians)),
            cy - static_cast<int64_t>(r * std::sin(radians))};
}

int CommandSize(uint8_t op) {
    switch (op) {
    case 1: return 2;
    case 2:
    case 3:
    case 4:
    case 5:
    case 9: return 5;
    case 6: return 1;
    case 7:
    case 8:
    case 10:
    case 11: return 9;
    case 12: return 11;
    case 13:
    case 14: return 1 + kDrawAddressBytes;
    default: return 1;
    }
}

} // namespace

const int32_t* DrawGameArray(uintptr_t address) { return reinterpret_cast<const int32_t*>(address); }

void DrawInit() {
    const OffscreenBuffer& screen = ScreenBuffer();
    g_context = DrawContext{};
    g_context.clip = {0, 0, screen.side, screen.side};
}

void DrawPlayList(const uint8_t* list, int length, int64_t x, int64_t y, const RasterTarget& target,
                  DrawPointReader points) {
    RasterPen pen{kGrey, 1};
    uint32_t fill = kGrey;
    RasterPoint current{x, y};
    // An incomplete command at the end of a full list takes whatever bytes
    // follow it, all of them inside the list.
    for (int offset = 0; offset < length && offset <= kDrawLastCommand;) {
        const uint8_t op = list[offset];
        const uint8_t* a = list + offset + 1;
        const int size = CommandSize(op);
        offset += size;
        switch (op) {
        case 1: pen.width = static_cast<int8_t>(a[0]); break;
        case 2: pen.colour = Colour(a); break;
        case 3: current = {x + Coord(a), y + Coord(a + 2)}; break;
        case 4: {
            const RasterPoint to{x + Coord(a), y + Coord(a + 2)};
            RasterLine(target, current, to, pen);
            current = to;
            break;
        }
        case 9: fill = Colour(a); break;
        case 7:
        case 8:
        case 10:
        case 11: {
            const int64_t left = x + Coord(a), top = y + Coord(a + 2);
            const RasterBox box{left, top, left + Coord(a + 4), top + Coord(a + 6)};
            // Filled shapes are bordered by a pen of the fill colour.
            const RasterPen border{fill, pen.width};
            if (op == 7) RasterRect(target, box, pen, false);
            if (op == 8) RasterEllipse(target, box, pen, false);
            if (op == 10) RasterRect(target, box, border, true);
            if (op == 11) RasterEllipse(target, box, border, true);
            break;
        }
        case 12: {
            const int64_t cx = x + Coord(a), cy = y + Coord(a + 2);
            const int radius = Coord(a + 4), start = Coord(a + 6), sweep = Coord(a + 8);
            const int first = sweep > 0 ? start : start + sweep;
            const int second = sweep > 0 ? start + sweep : start;
            const RasterBox box{cx - radius, cy - radius, cx + radius, cy + radius};
            RasterArc(target, box, ArcPoint(cx, cy, radius, first), ArcPoint(cx, cy, radius, second), pen);
            break;
        }
        case 13:
        case 14: {
            // The game's array is read again at every playback.
            const uintptr_t address = Address(a);
            const int32_t* p = address ? points(address) : nullptr;
            if (!p) break;
            RasterPoint corners[kMaxPolygonPoints];
            int n = 0;
            while (n < kMaxPolygonPoints && p[2 * n] != -1) {
                corners[n] = {x + p[2 * n], y + p[2 * n + 1]};
                ++n;
            }
            if (op == 13)
                RasterPolygon(target, corners, n, pen, false);
            else
                RasterPolygon(target, corners, n, RasterPen{fill, pen.width}, true);
            break;
        }
        default: break; // 5 and 6 draw nothing; unknown opcodes are one byte
        }
    }
}

void DrawRender(int h) {
    if (h < 0 || h >= kMaxDrawSurfaces) return;
    const DrawSurface& s = g_drawSurfaces[h];
    OffscreenBuffer& screen = ScreenBuffer();
    if (!screen.bits) return;
    // The surface's rectangle (put in order, as a region is) within the
    // whole-buffer region that set-up made.
    ClipRect whole = g_context.clip;
    if (whole.right <= 0 || whole.right > screen.side || whole.bottom > screen.side)
        whole = {0, 0, screen.side, screen.side};
    int64_t l = s.x, t = s.y, r = int64_t{s.x} + s.width, b = int64_t{s.y} + s.height;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const ClipRect clip{static_cast<int>(std::clamp<int64_t>(l, whole.left, whole.right)),
                        static_cast<int>(std::clamp<int64_t>(t, whole.top, whole.bottom)),
                        static_cast<int>(std::clamp<int64_t>(r, whole.left, whole.right)),
                        static_cast<int>(std::clamp<int64_t>(b, whole.top, whole.bottom))};
    if (!s.visible || clip.left >= clip.right || clip.top >= clip.bottom) return;
    const RasterTarget target{screen.bits, screen.stride, clip};
    DrawPlayList(s.list, s.length, s.x, s.y, target, DrawGameArray);
}

} // namespace corvella
