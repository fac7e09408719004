#include "dev_overlay.h"

#include "core/geometry.h"
#include "display/composition.h"
#include "display/image_store.h"
#include "display/views.h"
#include "services/http.h"
#include "sound/sound_player.h"
#include "text/glyph_cache.h"
#include "touch/touch.h"

#include <algorithm>
#include <cstdio>

namespace corvella {
namespace {

// Colours of the overlay, 0xRRGGBB. Each view kind has its own, the touch
// regions a warm one that stands out from all four.
constexpr uint32_t kRegionColour = 0xFF7A1A;
constexpr uint32_t kDamageColour = 0xE040E0;
constexpr uint32_t kViewColours[kViewKindCount] = {
    0x33D6FF, // picture
    0xFFE033, // text window
    0x7CFF5A, // draw surface
    0xFF5AD8, // bitmap
};
constexpr const char* kViewKindNames[kViewKindCount] = {"picture", "text window", "draw surface", "bitmap"};
constexpr uint32_t kPanel = 0x101418;
constexpr uint32_t kText = 0xF2F2F2;
constexpr uint32_t kGood = 0x3CDC50, kTight = 0xF0C020, kOver = 0xF03C3C;

FontFace* g_font = nullptr;
bool g_fontTried = false;

FontFace* Font() {
    if (!g_fontTried) {
        g_fontTried = true;
        g_font = FontFaceCreate("Arial", -12);
    }
    return g_font;
}

// The screen area of the picture, drawn in screen pixels and clipped to it.
struct Canvas {
    uint8_t* bits;
    int stride;
    int width, height;
};

// Blends a rectangle (right and bottom excluded) in a colour at an opacity
// of alpha / 256.
void Fill(const Canvas& c, int left, int top, int right, int bottom, uint32_t rgb, int alpha = 256) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, c.width);
    bottom = std::min(bottom, c.height);
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (int y = top; y < bottom; ++y) {
        uint8_t* p = c.bits + static_cast<size_t>(y) * c.stride + static_cast<size_t>(left) * kPixelBytes;
        for (int x = left; x < right; ++x, p += kPixelBytes) {
            p[0] = static_cast<uint8_t>(p[0] + (((b - p[0]) * alpha) >> 8));
            p[1] = static_cast<uint8_t>(p[1] + (((g - p[1]) * alpha) >> 8));
            p[2] = static_cast<uint8_t>(p[2] + (((r - p[2]) * alpha) >> 8));
        }
    }
}

// The outline of a rectangle, `thick` pixels wide inside its edge. The sides
// are worked out in 64 bits: a rectangle may reach to the end of the int range.
void Outline(const Canvas& c, int x, int y, int width, int height, uint32_t rgb, int thick) {
    if (width <= 0 || height <= 0) return;
    auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, 1 << 24)); };
    const int l = clamp(x), t = clamp(y), r = clamp(int64_t{x} + width), b = clamp(int64_t{y} + height);
    const int tl = std::min(thick, r - l), tt = std::min(thick, b - t);
    Fill(c, l, t, r, t + tt, rgb);
    Fill(c, l, b - tt, r, b, rgb);
    Fill(c, l, t + tt, l + tl, b - tt, rgb);
    Fill(c, r - tl, t + tt, r, b - tt, rgb);
}

int LineHeight() {
    FontFace* f = Font();
    return f ? FontFaceAscent(f) + FontFaceDescent(f) : 14;
}

int TextWidth(const char* text) {
    FontFace* f = Font();
    return f ? FontFaceMeasure(f, text) : 0;
}

void Text(const Canvas& c, const char* text, int x, int y, uint32_t rgb) {
    FontFace* f = Font();
    if (!f) return;
    TextTarget target;
    target.bits = c.bits;
    target.stride = c.stride;
    target.width = c.width;
    target.height = c.height;
    FontFaceDraw(f, text, x, y, rgb, target);
}

// A label on a dark backing, so it reads over any picture.
void Label(const Canvas& c, const char* text, int x, int y, uint32_t rgb) {
    const int w = TextWidth(text), h = LineHeight();
    x = std::clamp(x, 0, std::max(0, c.width - w - 4));
    y = std::clamp(y, 0, std::max(0, c.height - h));
    Fill(c, x, y, x + w + 4, y + h, kPanel, 190);
    Text(c, text, x + 2, y, rgb);
}

bool Inside(int px, int py, int x, int y, int width, int height) {
    return int64_t{px} >= x && int64_t{px} < int64_t{x} + width && int64_t{py} >= y &&
           int64_t{py} < int64_t{y} + height;
}

void DrawViews(const Canvas& c) {
    for (int v = 1; v < ViewCount(); ++v) {
        ViewKind kind;
        ViewBounds b;
        if (ViewInspect(v, &kind, &b) && b.shown)
            Outline(c, b.x, b.y, b.width, b.height, kViewColours[static_cast<int>(kind)], 1);
    }
}

// The parts of the screen the last frame composed, tinted and outlined
// under the other layers; a frame composed whole is left untinted, so the
// tint shows where the frames cost something.
void DrawDamage(const Canvas& c) {
    const DamageRegion& drawn = ViewFrameDamage();
    if (drawn.Count() == 1 && drawn.Contains(DamageRect{0, 0, c.width, c.height})) return;
    for (int i = 0; i < drawn.Count(); ++i) {
        const DamageRect& r = drawn[i];
        Fill(c, r.left, r.top, r.right, r.bottom, kDamageColour, 48);
        Outline(c, r.left, r.top, r.right - r.left, r.bottom - r.top, kDamageColour, 1);
    }
}

void DrawRegions(const Canvas& c) {
    const int captured = TouchCapture();
    char text[32];
    for (int t = 1; t < TouchCount(); ++t) {
        TouchOutline r;
        if (!TouchInspect(t, &r) || !r.enabled) continue;
        if (t == captured) Fill(c, r.x, r.y, r.x + r.width, r.y + r.height, kRegionColour, 80);
        Outline(c, r.x, r.y, r.width, r.height, kRegionColour, t == captured ? 3 : 2);
        std::snprintf(text, sizeof text, "%d", t);
        Label(c, text, std::max(r.x, 0) + 2, std::max(r.y, 0) + 2, kRegionColour);
    }
}

void DrawTrail(const Canvas& c, const OverlayInput& in) {
    for (int i = 0; i < in.trailCount; ++i) {
        const OverlayTrailPoint& p = in.trail[i];
        const bool last = i == in.trailCount - 1;
        if (last) {
            // The last touch point stays marked by a cross until the next.
            Fill(c, p.x - 7, p.y - 1, p.x + 8, p.y + 2, kText);
            Fill(c, p.x - 1, p.y - 7, p.x + 2, p.y + 8, kText);
            Fill(c, p.x - 6, p.y, p.x + 7, p.y + 1, kRegionColour);
            Fill(c, p.x, p.y - 6, p.x + 1, p.y + 7, kRegionColour);
        } else if (p.ageMs < kOverlayTrailMs) {
            const int alpha = static_cast<int>(256 * (kOverlayTrailMs - p.ageMs) / kOverlayTrailMs);
            Fill(c, p.x - 2, p.y - 2, p.x + 3, p.y + 3, kRegionColour, alpha);
        }
    }
}

// What lies under the mouse, topmost first: the views and regions there.
void DrawHover(const Canvas& c, const OverlayInput& in) {
    constexpr int kLines = 6;
    char lines[kLines][64];
    uint32_t colours[kLines];
    int n = 0;
    for (int v = ViewCount() - 1; v >= 1 && n < kLines; --v) {
        ViewKind kind;
        ViewBounds b;
        if (!ViewInspect(v, &kind, &b) || !b.shown ||
            !Inside(in.mouseX, in.mouseY, b.x, b.y, b.width, b.height))
            continue;
        const int k = static_cast<int>(kind);
        std::snprintf(lines[n], sizeof lines[n], "view %d %s %dx%d at %d,%d", v, kViewKindNames[k], b.width,
                      b.height, b.x, b.y);
        colours[n++] = kViewColours[k];
    }
    for (int t = TouchCount() - 1; t >= 1 && n < kLines; --t) {
        TouchOutline r;
        if (!TouchInspect(t, &r) || !r.enabled || !Inside(in.mouseX, in.mouseY, r.x, r.y, r.width, r.height))
            continue;
        std::snprintf(lines[n], sizeof lines[n], "touch %d %dx%d at %d,%d", t, r.width, r.height, r.x, r.y);
        colours[n++] = kRegionColour;
    }
    if (n == 0) return;
    int width = 0;
    for (int i = 0; i < n; ++i)
        width = std::max(width, TextWidth(lines[i]));
    const int h = LineHeight();
    // Beside the mouse, turned to the other side near the screen's edges.
    int x = in.mouseX + 14, y = in.mouseY + 14;
    if (x + width + 6 > c.width) x = in.mouseX - 14 - width - 6;
    if (y + n * h + 4 > c.height) y = in.mouseY - 14 - n * h - 4;
    x = std::clamp(x, 0, std::max(0, c.width - width - 6));
    y = std::clamp(y, 0, std::max(0, c.height - n * h - 4));
    Fill(c, x, y, x + width + 6, y + n * h + 4, kPanel, 210);
    for (int i = 0; i < n; ++i)
        Text(c, lines[i], x + 3, y + 2 + i * h, colours[i]);
}

// The top of the screen says the game is paused, and how much input waits.
int DrawPauseBanner(const Canvas& c, const OverlayInput& in) {
    const int h = LineHeight() + 4;
    Fill(c, 0, 0, c.width, h, kPanel, 210);
    Text(c, "PAUSED   F3 one frame   F2 resume", 4, 2, kTight);
    if (in.heldEvents > 0) {
        char held[48];
        std::snprintf(held, sizeof held, "%d input%s held", in.heldEvents, in.heldEvents == 1 ? "" : "s");
        Text(c, held, c.width - TextWidth(held) - 4, 2, kText);
    }
    return h;
}

void DrawPace(const Canvas& c, const OverlayInput& in, int top) {
    const char* text = OverlayPaceText(in.pace);
    const int w = TextWidth(text), h = LineHeight();
    Fill(c, c.width - w - 10, top + 2, c.width - 2, top + h + 6, kPanel, 210);
    Text(c, text, c.width - w - 6, top + 4, in.pace < 4 ? 0x7FD4FF : kTight);
}

// The last frames' work against the budget, with the runtime's counters beside.
void DrawBudget(const Canvas& c, const OverlayInput& in) {
    const int lh = LineHeight();
    constexpr int kLines = 6;
    const int graphH = 48, graphW = kOverlayGraphFrames;
    const int panelH = std::max(graphH, kLines * lh) + 8;
    const int top = c.height - panelH;
    Fill(c, 0, top, c.width, c.height, kPanel, 200);

    // The budget sits at three quarters of the graph's height; longer
    // frames reach over it, the longest to the top.
    const int gx = 4, gy = top + 4 + (panelH - 8 - graphH) / 2;
    const float pxPerMs = graphH * 0.75f / kOverlayBudgetMs;
    Fill(c, gx, gy, gx + graphW, gy + graphH, 0x000000, 120);
    float sum = 0, worst = 0;
    const int first = kOverlayGraphFrames - in.workCount;
    for (int i = 0; i < in.workCount; ++i) {
        const float ms = in.workMs[i];
        sum += ms;
        worst = std::max(worst, ms);
        const int bar = std::min(graphH, std::max(1, static_cast<int>(ms * pxPerMs + 0.5f)));
        const uint32_t colour = ms > kOverlayBudgetMs ? kOver : ms > kOverlayBudgetMs / 2 ? kTight : kGood;
        Fill(c, gx + first + i, gy + graphH - bar, gx + first + i + 1, gy + graphH, colour);
    }
    const int budgetY = gy + graphH - static_cast<int>(kOverlayBudgetMs * pxPerMs + 0.5f);
    Fill(c, gx, budgetY, gx + graphW, budgetY + 1, kText, 160);

    int views = 0, shown = 0;
    for (int v = 1; v < ViewCount(); ++v) {
        ViewKind kind;
        ViewBounds b;
        if (!ViewInspect(v, &kind, &b)) continue;
        ++views;
        if (b.shown) ++shown;
    }
    int regions = 0, enabled = 0;
    for (int t = 1; t < TouchCount(); ++t) {
        TouchOutline r;
        if (!TouchInspect(t, &r)) continue;
        ++regions;
        if (r.enabled) ++enabled;
    }
    int playing = 0;
    for (int ch = 0; ch < kChannels; ++ch)
        if (ChannelIsPlaying(ch)) ++playing;
    // Image 0 is the runtime's own red square; the game's start at 1.
    const int images = std::max(0, ImageCount() - 1);

    char lines[kLines][64];
    std::snprintf(lines[0], sizeof lines[0], "work %.1f ms avg, %.1f max",
                  in.workCount ? sum / static_cast<float>(in.workCount) : 0.0f, worst);
    std::snprintf(lines[1], sizeof lines[1], "views %d (%d shown)", views, shown);
    std::snprintf(lines[2], sizeof lines[2], "touch regions %d (%d on)", regions, enabled);
    std::snprintf(lines[3], sizeof lines[3], "images %d, %.1f MB", images,
                  static_cast<double>(ImageStoreBytes()) / (1024.0 * 1024.0));
    std::snprintf(lines[4], sizeof lines[4], "sounds playing %d", playing);
    std::snprintf(lines[5], sizeof lines[5], "requests under way %d", HttpState() == 1 ? 1 : 0);
    const int tx = gx + graphW + 8;
    for (int i = 0; i < kLines; ++i)
        Text(c, lines[i], tx, top + 4 + i * lh, i == 0 && worst > kOverlayBudgetMs ? kOver : kText);
}

} // namespace

void OverlayReset() {
    // The font objects of the last run have been freed with the runtime's.
    g_font = nullptr;
    g_fontTried = false;
}

const char* OverlayPaceText(int quarters) {
    switch (quarters) {
    case 1: return "\xBC\xD7";
    case 2: return "\xBD\xD7";
    case 8: return "2\xD7";
    case 16: return "4\xD7";
    default: return "1\xD7";
    }
}

void OverlayDraw(const OverlayInput& in, OffscreenBuffer& picture) {
    if (!picture.bits) return;
    const DeviceGeometry& d = Geometry();
    Canvas c;
    c.bits = picture.bits + static_cast<size_t>(d.screenY) * picture.stride +
             static_cast<size_t>(d.screenX) * kPixelBytes;
    c.stride = picture.stride;
    c.width = std::min(d.screenWidth, picture.side - d.screenX);
    c.height = std::min(d.screenHeight, picture.side - d.screenY);
    if (in.regions) {
        DrawDamage(c);
        DrawViews(c);
        DrawRegions(c);
        DrawTrail(c, in);
    }
    int top = 0;
    if (in.paused) top = DrawPauseBanner(c, in);
    if (in.pace != 4) DrawPace(c, in, top);
    if (in.budget) DrawBudget(c, in);
    if (in.regions && in.mouseOnScreen) DrawHover(c, in);
}

} // namespace corvella
