#include "device_art.h"

#include "canvas.h"
#include "png_encode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {
namespace {

// Where the screen and the controls are in each picture, in window pixels;
// the same values as the runtime's device table, field for field, indexed
// [tablet][landscape].
struct Geometry {
    int screenX, screenY, screenWidth, screenHeight;
    int tiltX, tiltY, rotateX, rotateY;
    int homeX, homeY, homeSize;
    int bodyLeft, bodyTop, bodyRight, bodyBottom;
    int skinWidth, skinHeight;
};

const Geometry kGeometry[2][2] = {
    {
        {33, 131, 320, 480, 291, 659, 92, 668, 156, 624, 71, 30, 127, 357, 615, 383, 728},
        {131, 30, 480, 320, 659, 90, 661, 298, 624, 157, 71, 127, 27, 615, 353, 728, 383},
    },
    {
        {55, 54, 768, 1024, 690, 1098, 212, 1097, 426, 1082, 32, 52, 51, 826, 1082, 880, 1131},
        {54, 57, 1024, 768, 1098, 188, 1098, 692, 1083, 421, 32, 51, 54, 1082, 827, 1131, 880},
    },
};

// The window outline of each picture must stay within these rectangles, so
// nothing is drawn outside them.
const PixelRect kLimits[2][2] = {
    {{1, 0, 379, 723}, {0, 4, 723, 382}},
    {{0, 0, 880, 1129}, {0, 0, 1128, 880}},
};

struct Box {
    double x0, y0, x1, y1;
};

// The device body, described upright (portrait). A landscape picture is the
// same body turned a quarter turn anticlockwise, the top of the device to the
// left, which puts the portrait screen exactly on the landscape screen.
struct BodyShape {
    int portraitWidth;                          // picture width in portrait, height in landscape
    Box body;                                   // outer edge of the metal rim
    double radius;                              // corner radius of the rim
    double rim;                                 // width of the metal band around the glass
    std::vector<Box> keys;                      // side keys, standing out of the rim
    double earX, earY, earLength, earThickness; // earpiece slot; length 0: none
    double camX, camY, camRadius;               // front camera
};

const BodyShape kPhoneBody = {
    383,
    {4, 3, 379, 723},
    54,
    6,
    {{256, 0, 316, 10}, {1, 150, 10, 174}, {1, 205, 10, 247}, {1, 262, 10, 304}},
    193,
    66,
    58,
    8,
    193,
    36,
    5.5,
};

const BodyShape kTabletBody = {
    880,
    {3, 3, 877, 1128},
    46,
    7,
    {{690, 0, 750, 10}, {870, 150, 880, 200}, {870, 215, 880, 265}},
    0,
    0,
    0,
    0,
    440,
    28,
    5,
};

// The three controls: their sizes and where their labels go.
struct ControlStyle {
    double rotateRadius;
    double tiltRadius;
    double labelSize;
    bool labelsBeside; // beside the control (outwards) instead of below it
};

const ControlStyle kPhoneControls = {28, 32, 8.5, false};
const ControlStyle kTabletPortraitControls = {16, 19, 8, true};
const ControlStyle kTabletLandscapeControls = {15, 16, 7.5, false};

// Colours of the controls and the body.
constexpr uint32_t kSymbol = 0xc9ced6;
constexpr uint32_t kLabel = 0x8e949d;
constexpr uint32_t kGlassTop = 0x202329;
constexpr uint32_t kGlassBottom = 0x0a0b0e;

Box PathBox(cairo_t* cr) {
    Box b;
    cairo_path_extents(cr, &b.x0, &b.y0, &b.x1, &b.y1);
    return b;
}

// Brushed metal: bands of light and shade running diagonally over the box.
void FillMetal(cairo_t* cr, const Box& b, bool keepPath = false) {
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x0, b.y0, b.x1, b.y1);
    const uint32_t stops[] = {0xe8ebef, 0x9ba1a9, 0xd8dce1, 0x7c828b, 0xcdd2d8, 0x8b9199, 0xbcc1c8};
    for (int i = 0; i < 7; ++i)
        AddStop(p, i / 6.0, stops[i]);
    cairo_set_source(cr, p);
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The device's rim, glass, earpiece, camera and side keys. Paths are built in
// upright body coordinates through `frame`, then filled in window
// coordinates, so that light falls from the top left in both orientations.
void DrawBody(cairo_t* cr, const BodyShape& s, const cairo_matrix_t& frame) {
    const Box& o = s.body;

    // Side keys first: the rim covers their inner ends.
    for (const Box& k : s.keys) {
        cairo_new_path(cr);
        cairo_set_matrix(cr, &frame);
        RoundedRect(cr, k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0, 2.5);
        cairo_identity_matrix(cr);
        FillMetal(cr, PathBox(cr), true);
        SetColor(cr, 0x3c4048, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // The metal rim: the whole body, later covered by the glass.
    cairo_new_path(cr);
    cairo_set_matrix(cr, &frame);
    RoundedRect(cr, o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0, s.radius);
    cairo_identity_matrix(cr);
    const Box outer = PathBox(cr);
    FillMetal(cr, outer, true);
    // A dark hairline gives the edge definition against the desktop.
    SetColor(cr, 0x2a2d33, 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // A polished chamfer just inside the outer edge catches the light on top.
    cairo_new_path(cr);
    cairo_set_matrix(cr, &frame);
    RoundedRect(cr, o.x0 + 1.6, o.y0 + 1.6, o.x1 - o.x0 - 3.2, o.y1 - o.y0 - 3.2, s.radius - 1.6);
    cairo_identity_matrix(cr);
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, outer.y0, 0, outer.y1);
        AddStop(p, 0, 0xffffff, 0.75);
        AddStop(p, 0.5, 0xffffff, 0.25);
        AddStop(p, 1, 0xffffff, 0.45);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    }

    // The glass front.
    const double r = s.rim;
    cairo_new_path(cr);
    cairo_set_matrix(cr, &frame);
    RoundedRect(cr, o.x0 + r, o.y0 + r, o.x1 - o.x0 - 2 * r, o.y1 - o.y0 - 2 * r, s.radius - r * 0.85);
    cairo_identity_matrix(cr);
    cairo_path_t* glassPath = cairo_copy_path(cr);
    const Box glass = PathBox(cr);
    FillVertical(cr, glass.y0, kGlassTop, glass.y1, kGlassBottom);

    // The glass edge sits a little below the rim: a dark seam.
    cairo_new_path(cr);
    cairo_append_path(cr, glassPath);
    SetColor(cr, 0x050608, 1.0);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);

    // A soft reflection across the upper left of the glass.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, glassPath);
    cairo_clip(cr);
    {
        const double w = glass.x1 - glass.x0;
        const double h = glass.y1 - glass.y0;
        cairo_move_to(cr, glass.x0, glass.y0);
        cairo_line_to(cr, glass.x0 + w * 1.1, glass.y0);
        cairo_line_to(cr, glass.x0, glass.y0 + h * 0.62);
        cairo_close_path(cr);
        cairo_pattern_t* p =
            cairo_pattern_create_linear(glass.x0, glass.y0, glass.x0 + w * 0.42, glass.y0 + h * 0.3);
        AddStop(p, 0, 0xffffff, 0.11);
        AddStop(p, 1, 0xffffff, 0.025);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // A faint light line along the top of the glass.
        cairo_new_path(cr);
        cairo_append_path(cr, glassPath);
        SetColor(cr, 0xffffff, 0.10);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(glassPath);

    // The earpiece: a recessed slot with a fine mesh.
    if (s.earLength > 0) {
        const double l = s.earLength, t = s.earThickness;
        cairo_new_path(cr);
        cairo_set_matrix(cr, &frame);
        RoundedRect(cr, s.earX - l / 2, s.earY - t / 2, l, t, t / 2);
        cairo_identity_matrix(cr);
        cairo_path_t* slot = cairo_copy_path(cr);
        const Box b = PathBox(cr);
        FillVertical(cr, b.y0, 0x030304, b.y1, 0x1c1f24);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, slot);
        cairo_clip(cr);
        SetColor(cr, 0x3a3f47, 0.55);
        for (double y = b.y0 + 1.5; y < b.y1; y += 2.5)
            for (double x = b.x0 + 1.5; x < b.x1; x += 2.5) {
                cairo_rectangle(cr, x, y, 1, 1);
            }
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, slot);
        SetColor(cr, 0x4a4f58, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_path_destroy(slot);
    }

    // The front camera: a dark ring around a blue-tinted lens.
    {
        double cx = s.camX, cy = s.camY;
        cairo_matrix_transform_point(&frame, &cx, &cy);
        const double cr0 = s.camRadius;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, cr0, 0, 2 * M_PI);
        SetColor(cr, 0x07080a);
        cairo_fill_preserve(cr);
        SetColor(cr, 0x3a3e46, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, cr0 * 0.55, 0, 2 * M_PI);
        cairo_pattern_t* lens =
            cairo_pattern_create_radial(cx - cr0 * 0.2, cy - cr0 * 0.2, 0, cx, cy, cr0 * 0.55);
        AddStop(lens, 0, 0x3a5a9a);
        AddStop(lens, 1, 0x0a0f1e);
        cairo_set_source(cr, lens);
        cairo_fill(cr);
        cairo_pattern_destroy(lens);
        cairo_arc(cr, cx - cr0 * 0.22, cy - cr0 * 0.22, cr0 * 0.16, 0, 2 * M_PI);
        SetColor(cr, 0xffffff, 0.55);
        cairo_fill(cr);
    }
}

// The black screen sits in a slightly lighter inactive border.
void DrawScreenFrame(cairo_t* cr, const Geometry& g) {
    cairo_new_path(cr);
    cairo_rectangle(cr, g.screenX - 3, g.screenY - 3, g.screenWidth + 6, g.screenHeight + 6);
    SetColor(cr, 0x111216);
    cairo_fill(cr);
    cairo_rectangle(cr, g.screenX - 3.5, g.screenY - 3.5, g.screenWidth + 7, g.screenHeight + 7);
    SetColor(cr, 0x30343b, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, g.screenX - 0.5, g.screenY - 0.5, g.screenWidth + 1, g.screenHeight + 1);
    SetColor(cr, 0x1d1f24, 1);
    cairo_stroke(cr);
}

// A round control set into the glass: a recessed well, a raised metal-edged
// ring and a slightly concave face.
void RoundControl(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 0.8, radius + 1.6, 0, 2 * M_PI);
    SetColor(cr, 0x000000, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    FillVertical(cr, cy - radius, 0x6b717b, cy + radius, 0x15171b);
    const double face = radius - std::fmax(1.8, radius * 0.08);
    cairo_arc(cr, cx, cy, face, 0, 2 * M_PI);
    FillVertical(cr, cy - face, 0x15171b, cy + face, 0x30343b);
    // A faint glint on the face's lower half, as on a polished concave cap.
    cairo_arc(cr, cx, cy, face, 0, 2 * M_PI);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx, cy + face * 0.55, 0, cx, cy + face * 0.55, face * 0.9);
    AddStop(p, 0, 0xffffff, 0.10);
    AddStop(p, 1, 0xffffff, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Label(cairo_t* cr, const char* text, double x, double y, double size) {
    SelectFont(cr, size, true);
    TextCentred(cr, text, x, y, kLabel, 1.0, size * 0.14);
}

// The rotate button: a circular arrow.
void DrawRotate(cairo_t* cr, double cx, double cy, double radius) {
    RoundControl(cr, cx, cy, radius);
    const double ra = radius * 0.46;
    const double start = -M_PI / 2 + 0.55;
    const double end = start + 2 * M_PI - 1.25;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ra, start, end);
    SetColor(cr, kSymbol);
    cairo_set_line_width(cr, std::fmax(1.6, radius * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The arrow head points along the direction of travel.
    const double px = cx + ra * std::cos(end), py = cy + ra * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end);
    const double nx = std::cos(end), ny = std::sin(end);
    const double h = radius * 0.3, w = radius * 0.22;
    cairo_move_to(cr, px + tx * h, py + ty * h);
    cairo_line_to(cr, px + nx * w - tx * h * 0.15, py + ny * w - ty * h * 0.15);
    cairo_line_to(cr, px - nx * w - tx * h * 0.15, py - ny * w - ty * h * 0.15);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::fmax(1.0, radius * 0.05));
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The tilt pad: a cross-hair with a level bubble at its centre.
void DrawTilt(cairo_t* cr, double cx, double cy, double radius) {
    RoundControl(cr, cx, cy, radius);
    const double lw = std::fmax(1.2, radius * 0.065);
    SetColor(cr, kSymbol);
    cairo_set_line_width(cr, lw);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.44, 0, 2 * M_PI);
    cairo_stroke(cr);
    SetColor(cr, kSymbol, 0.45);
    cairo_arc(cr, cx, cy, radius * 0.7, 0, 2 * M_PI);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    SetColor(cr, kSymbol);
    cairo_set_line_width(cr, lw);
    const double in = radius * 0.2, out = radius * 0.8;
    for (int i = 0; i < 4; ++i) {
        const double dx = i == 0 ? 1 : i == 1 ? -1 : 0;
        const double dy = i == 2 ? 1 : i == 3 ? -1 : 0;
        cairo_move_to(cr, cx + dx * in, cy + dy * in);
        cairo_line_to(cr, cx + dx * out, cy + dy * out);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, std::fmax(1.6, radius * 0.12), 0, 2 * M_PI);
    cairo_pattern_t* bubble = cairo_pattern_create_radial(cx - 0.5, cy - 0.5, 0, cx, cy, radius * 0.12 + 0.5);
    AddStop(bubble, 0, 0xff8a70);
    AddStop(bubble, 1, 0xd2402f);
    cairo_set_source(cr, bubble);
    cairo_fill(cr);
    cairo_pattern_destroy(bubble);
}

// The home button: a rounded square with a small square mark.
void DrawHome(cairo_t* cr, double x, double y, double side) {
    const double r = side * 0.3;
    cairo_new_path(cr);
    RoundedRect(cr, x - 1.2, y - 0.4, side + 2.4, side + 2.4, r + 1.2);
    SetColor(cr, 0x000000, 0.55);
    cairo_fill(cr);
    RoundedRect(cr, x, y, side, side, r);
    FillVertical(cr, y, 0x6b717b, y + side, 0x15171b);
    const double inset = std::fmax(1.8, side * 0.045);
    RoundedRect(cr, x + inset, y + inset, side - 2 * inset, side - 2 * inset, r - inset);
    FillVertical(cr, y + inset, 0x15171b, y + side - inset, 0x30343b);
    const double mark = side * 0.3;
    RoundedRect(cr, x + (side - mark) / 2, y + (side - mark) / 2, mark, mark, mark * 0.22);
    SetColor(cr, 0xaab0b9);
    cairo_set_line_width(cr, std::fmax(1.3, side * 0.032));
    cairo_stroke(cr);
}

void DrawControls(cairo_t* cr, const Geometry& g, const ControlStyle& st) {
    // Hot spots are pixels; a pixel's centre is half a pixel in.
    const double rx = g.rotateX + 0.5, ry = g.rotateY + 0.5;
    const double tx = g.tiltX + 0.5, ty = g.tiltY + 0.5;
    DrawHome(cr, g.homeX, g.homeY, g.homeSize);
    DrawRotate(cr, rx, ry, st.rotateRadius);
    DrawTilt(cr, tx, ty, st.tiltRadius);
    const double size = st.labelSize;
    if (st.labelsBeside) {
        // Labels stand outwards, away from the home button.
        SelectFont(cr, size, true);
        const double wr = TextWidth(cr, "ROTATE", size * 0.14);
        const double wt = TextWidth(cr, "TILT", size * 0.14);
        const double homeCentre = g.homeX + g.homeSize / 2.0;
        const double sideR = rx < homeCentre ? -1 : 1;
        const double sideT = tx < homeCentre ? -1 : 1;
        Label(cr, "ROTATE", rx + sideR * (st.rotateRadius + 8 + wr / 2), ry, size);
        Label(cr, "TILT", tx + sideT * (st.tiltRadius + 8 + wt / 2), ty, size);
    } else {
        Label(cr, "ROTATE", rx, ry + st.rotateRadius + 4 + size * 0.6, size);
        Label(cr, "TILT", tx, ty + st.tiltRadius + 4 + size * 0.6, size);
    }
}

// The outline: per row, the runs of pixels at least half opaque; rows with
// the same runs join into one band of rectangles.
std::vector<PixelRect> TraceOutline(Canvas& canvas) {
    const uint32_t* px = canvas.Pixels();
    const int stride = canvas.StridePixels();
    std::vector<PixelRect> rects;
    std::vector<std::pair<int, int>> band, row;
    int bandTop = 0;
    auto flush = [&](int bottom) {
        for (const auto& run : band)
            rects.push_back({run.first, bandTop, run.second, bottom});
    };
    for (int y = 0; y < canvas.height(); ++y) {
        row.clear();
        const uint32_t* p = px + static_cast<size_t>(y) * stride;
        int x = 0;
        while (x < canvas.width()) {
            while (x < canvas.width() && (p[x] >> 24) < 128)
                ++x;
            if (x == canvas.width()) break;
            const int start = x;
            while (x < canvas.width() && (p[x] >> 24) >= 128)
                ++x;
            row.emplace_back(start, x);
        }
        if (row != band) {
            flush(y);
            band = row;
            bandTop = y;
        }
    }
    flush(canvas.height());
    return rects;
}

} // namespace

SkinArt DrawSkin(bool tablet, bool landscape) {
    const Geometry& g = kGeometry[tablet][landscape];
    const PixelRect& limit = kLimits[tablet][landscape];
    const BodyShape& body = tablet ? kTabletBody : kPhoneBody;
    const ControlStyle& style = !tablet     ? kPhoneControls
                                : landscape ? kTabletLandscapeControls
                                            : kTabletPortraitControls;

    Canvas canvas(g.skinWidth, g.skinHeight);
    cairo_t* cr = canvas.cr();
    cairo_matrix_t frame;
    if (landscape)
        cairo_matrix_init(&frame, 0, -1, 1, 0, 0, body.portraitWidth);
    else
        cairo_matrix_init_identity(&frame);

    cairo_rectangle(cr, limit.left, limit.top, limit.right - limit.left, limit.bottom - limit.top);
    cairo_clip(cr);
    DrawBody(cr, body, frame);
    DrawScreenFrame(cr, g);
    DrawControls(cr, g, style);

    SkinArt art;
    art.width = g.skinWidth;
    art.height = g.skinHeight;
    art.outline = TraceOutline(canvas);
    art.bounds = {g.skinWidth, g.skinHeight, 0, 0};
    for (const PixelRect& r : art.outline) {
        art.bounds.left = std::min(art.bounds.left, r.left);
        art.bounds.top = std::min(art.bounds.top, r.top);
        art.bounds.right = std::max(art.bounds.right, r.right);
        art.bounds.bottom = std::max(art.bounds.bottom, r.bottom);
    }

    // The window shows only the outline; what lies outside it is black. The
    // screen is exact black so that the screen's own pixels replace it cleanly.
    uint32_t* px = canvas.Pixels();
    const int stride = canvas.StridePixels();
    for (int y = 0; y < g.skinHeight; ++y) {
        uint32_t* p = px + static_cast<size_t>(y) * stride;
        for (int x = 0; x < g.skinWidth; ++x)
            if ((p[x] >> 24) < 128) p[x] = 0;
    }
    for (int y = g.screenY; y < g.screenY + g.screenHeight; ++y) {
        uint32_t* p = px + static_cast<size_t>(y) * stride;
        for (int x = g.screenX; x < g.screenX + g.screenWidth; ++x)
            p[x] = 0xff000000u;
    }
    cairo_surface_mark_dirty(cairo_get_target(cr));
    art.rgb = canvas.ToRgb();
    art.png = EncodePngRgb(art.rgb, art.width, art.height);
    return art;
}

} // namespace artgen
