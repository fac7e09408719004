/*
 * Paints the scenery behind one level's objects and records in a Stage where things can be put:
 * ledges, a band of sky, a horizon and a rectangle to keep clear. DrawBackdrop makes one random
 * generator from the seed and hands it to the painter of the theme. The painters work from back to
 * front, so the order of their steps decides what hides what. The level number picks the time of
 * day, the layout and many of the details, and the generator varies the rest. Since a painter
 * shares one generator with its helpers, a draw added or removed shifts the draws after it.
 */
#include "twinsight_backdrops.h"

#include "twinsight_objects.h"

#include <cmath>

namespace artgen::twinsight {
namespace {

constexpr double W = kPictureW, H = kPictureH;

// Adds an ellipse to the current path without painting it, so several can be joined in one fill. A
// unit circle is drawn under a scaled matrix, and the matrix is restored before the caller
// strokes, which keeps the line width even all round. The new sub-path stops cairo from drawing a
// line from the previous point to the ellipse. Both radii must be above zero, as cairo cannot use
// a scale of zero.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Paints across the full width from the top of the picture to bottom, so it has to run before
// anything else in the sky.
void Sky(cairo_t* cr, double bottom, uint32_t top, uint32_t low) {
    cairo_rectangle(cr, 0, 0, W, bottom);
    FillVertical(cr, 0, top, bottom, low);
}

// A rolling band from y (with bumps) down to the bottom of the picture.
void Hills(cairo_t* cr, Random& rng, double y, double amp, uint32_t top, uint32_t bottom) {
    // The crest is one sine wave with a random phase. It stays between y - amp and y + amp, and
    // the gradient therefore starts at y - amp, the highest point it can reach. The frequencies
    // give waves about 180 to 419 pixels long.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    const double phase = rng.Range(0, 6.28), freq = rng.Range(0.015, 0.035);
    for (int x = 0; x <= W; x += 6)
        cairo_line_to(cr, x, y - amp * std::sin(x * freq + phase));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    FillVertical(cr, y - amp, top, H, bottom);
}

// The time of day or weather of a level's sky: each has its sky gradient,
// the colour of its clouds and how dark the land under it is.
enum class Time { Day, Morning, Sunset, Dusk, Overcast };

struct Light {
    uint32_t skyTop, skyLow, cloud;
    double shade; // how much the land is darkened towards kInk
};

Light LightOf(Time t) {
    switch (t) {
    case Time::Day: return {0x4fa8f0, 0xd6f0ff, 0xffffff, 0.0};
    case Time::Morning: return {0x7fc6e6, 0xfff0d2, 0xfffaf0, 0.02};
    case Time::Sunset: return {0xe0607a, 0xffcf8a, 0xffe0d0, 0.12};
    case Time::Dusk: return {0x1d2260, 0x7a5aa6, 0xb9a6d8, 0.35};
    case Time::Overcast: return {0x8a9aab, 0xd5dde3, 0xeef1f4, 0.12};
    }
    // Gives a value outside the enumerators the light of the day.
    return {0x4fa8f0, 0xd6f0ff, 0xffffff, 0.0};
}

// The twenty levels of a pack walk through five skies and four layouts so
// that neighbours never share both, and no two levels share the pair.
Time TimeOf(int level) { return static_cast<Time>((level - 1) % 5); }
int LayoutOf(int level) { return ((level - 1) + (level - 1) / 5) % 4; }

// Darkens a colour of the land by the share the light asks for: 0 by day, 0.35 at dusk. It works
// on single colours and not as a layer over the picture, so colours passed without it, such as a
// cottage's lit windows, keep their brightness in the dark.
uint32_t Shade(uint32_t rgb, const Light& l) { return Mix(rgb, 0x1a1440, l.shade); }

// Four overlapping ellipses go into one path and are filled once, so a translucent cloud shows no
// darker seams where they meet. The widest one reaches 0.55 s to each side of x, which makes a
// cloud of size 60 about 66 pixels wide.
void TintedCloud(cairo_t* cr, double x, double y, double s, uint32_t rgb, double alpha) {
    cairo_new_path(cr);
    Ellipse(cr, x, y + s * 0.06, s * 0.55, s * 0.2);
    Ellipse(cr, x - s * 0.22, y, s * 0.24, s * 0.2);
    Ellipse(cr, x + s * 0.05, y - s * 0.1, s * 0.28, s * 0.26);
    Ellipse(cr, x + s * 0.3, y + s * 0.02, s * 0.2, s * 0.16);
    SetColor(cr, rgb, alpha);
    cairo_fill(cr);
}

// The sun, or at dusk the moon with a few stars, and the clouds of the sky.
void SkyLights(cairo_t* cr, Random& rng, Time t, const Light& l, double y0, double y1, double sunX) {
    // Every star is filled by itself because each has its own opacity.
    if (t == Time::Dusk) {
        for (int i = 0; i < 40; ++i) {
            Ellipse(cr, rng.Range(0, W), rng.Range(y0, y1), 0.7, 0.7);
            SetColor(cr, 0xffffff, rng.Range(0.4, 0.9));
            cairo_fill(cr);
        }
        Glow(cr, sunX, y0 + 22, 30, 0xfff6d0, 0.5);
        Ellipse(cr, sunX, y0 + 22, 10, 10);
        SetColor(cr, 0xfff4c8);
        cairo_fill(cr);
    } else if (t != Time::Overcast) {
        // The setting sun hangs 20 pixels above the lower limit, other suns 22 below the upper
        // one. With y0 34 and y1 100 that is a height of 80 at sunset and 56 by day.
        const double sy = t == Time::Sunset ? y1 - 20 : y0 + 22;
        Glow(cr, sunX, sy, 55, t == Time::Sunset ? 0xffd08a : 0xfff6c0, 0.8);
        Ellipse(cr, sunX, sy, 13, 13);
        SetColor(cr, t == Time::Sunset ? 0xffb347 : 0xffe27a);
        cairo_fill(cr);
    }
    // Only the last case draws a number, giving two or three clouds, so the random sequence also
    // depends on the time of day.
    const int clouds = t == Time::Overcast ? 6 : t == Time::Dusk ? 1 : 2 + rng.Int(2);
    // The larger of the two limits keeps the range of heights from turning round when the sky is
    // shallow: its end stays at least 2 pixels below its start.
    for (int i = 0; i < clouds; ++i)
        TintedCloud(cr, rng.Range(-10, W + 10), rng.Range(y0 + 8, std::max(y0 + 10, y1 - 25)),
                    rng.Range(45, 75), l.cloud, t == Time::Overcast ? 0.75 : 0.9);
}

// Soft slanting rain over the picture, drawn behind the objects.
void Rain(cairo_t* cr, Random& rng, double y0) {
    // All the drops are gathered in one path and stroked once, so crossing drops do not add up to
    // brighter spots. The range starts left of the picture because each drop slants 3 pixels to
    // the right.
    for (int i = 0; i < 90; ++i) {
        const double x = rng.Range(-20, W), y = rng.Range(y0, H);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 3, y + 9);
    }
    SetColor(cr, 0xffffff, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Rows of ground from just under the horizon to the front, each a ledge
// whose things are sized by their depth.
void GroundRows(Stage& stage, double top, double near, double small, double big, int rows) {
    // The share t runs from 0 at the back to 1 at the front and sets both height and size. Four
    // rows from size 24 to 46 get about 24, 31, 39 and 46. A single row takes t as 1, which avoids
    // a division by zero and puts it at the front.
    for (int i = 0; i < rows; ++i) {
        const double t = rows == 1 ? 1.0 : i / double(rows - 1);
        stage.ledges.push_back({top + (near - top) * t, 4, W - 4, small + (big - small) * t, false, true});
    }
}

// Draws a house whose walls stand on base and are h high; the roof adds 0.55 h above them and 3
// pixels of eaves on each side. A house with h 34 is thus almost 53 pixels tall.
void House(cairo_t* cr, double x, double base, double w, double h, uint32_t wall, uint32_t roof) {
    cairo_rectangle(cr, x, base - h, w, h);
    SetColor(cr, wall);
    cairo_fill_preserve(cr);
    SetColor(cr, Mix(wall, kInk, 0.5), 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 3, base - h);
    cairo_line_to(cr, x + w / 2, base - h - h * 0.55);
    cairo_line_to(cr, x + w + 3, base - h);
    cairo_close_path(cr);
    SetColor(cr, roof);
    cairo_fill(cr);
    // The windows take 0.18 to 0.38 and 0.62 to 0.82 of the width and the door 0.42 to 0.58, so
    // they stay apart at every size.
    cairo_rectangle(cr, x + w * 0.18, base - h * 0.7, w * 0.2, h * 0.22);
    cairo_rectangle(cr, x + w * 0.62, base - h * 0.7, w * 0.2, h * 0.22);
    SetColor(cr, 0xfff3b0);
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.42, base - h * 0.42, w * 0.16, h * 0.42);
    SetColor(cr, Mix(roof, kInk, 0.3));
    cairo_fill(cr);
}

// A horizon between lo and hi, clear of the given heights where it can be:
// none of them within 26 pixels above it (where the sky is too low for a
// flying thing) or 14 below it (where the ground is too far for a standing
// one).
double Horizon(Random& rng, double lo, double hi, const std::vector<double>& keepClear) {
    // Tries the even heights from 80 to 150 and keeps the cheapest. The cost is the distance from
    // the wanted height, plus 1000 if a given height is too close. No distance here comes near
    // 1000, so a clear height always wins, even one outside lo to hi; if none is clear, the
    // nearest to the wanted one is taken. With 120 wanted and 100 to keep clear, 86 to 126 are
    // blocked, and 128 wins over 84.
    const double wanted = rng.Range(lo, hi);
    double best = wanted, bestCost = 1e9;
    for (double h = 80; h <= 150; h += 2) {
        bool clear = true;
        for (double y : keepClear)
            clear = clear && (y < h - 26 || y > h + 14);
        // A tie goes to the smaller height, because a later one must be strictly cheaper to
        // replace it.
        const double cost = std::abs(h - wanted) + (clear ? 0 : 1000);
        if (cost < bestCost) {
            bestCost = cost;
            best = h;
        }
    }
    return best;
}

// An outdoor level's sky: its time, light and layout, its horizon, and the
// sky drawn down to `skyBelow` under the horizon with its sun or moon and
// clouds above `lightsAbove` over it.
struct Outdoors {
    // Garden and Seaside unpack these fields by position, so a change of their order has to be
    // made there too.
    Time t;
    Light l;
    int layout;
    double horizon;
};

// Must run before the rest of an outdoor picture, since the sky covers the full width. The horizon
// is wanted between 112 and 140, but heights to keep clear can push it as far as 80 or 150. The
// sky goes on a little below the horizon so that no gap shows where the land begins.
Outdoors OpenSky(cairo_t* cr, Random& rng, int level, Stage& stage, const std::vector<double>& keepClear,
                 double skyBelow, double lightsAbove, double sunX0, double sunX1) {
    const Time t = TimeOf(level);
    const Outdoors o = {t, LightOf(t), LayoutOf(level), Horizon(rng, 112, 140, keepClear)};
    stage.horizon = o.horizon;
    Sky(cr, o.horizon + skyBelow, o.l.skyTop, o.l.skyLow);
    SkyLights(cr, rng, t, o.l, 34, o.horizon - lightsAbove, rng.Range(sunX0, sunX1));
    return o;
}

// Paints sky, hills, the things on the horizon, the lawn, what stands on the lawn, the path, the
// grass and then any rain. The hills fill the picture down to its bottom and the lawn covers their
// lower part, from the height where trunks, cottage and sheds have their feet.
void Garden(cairo_t* cr, Random& rng, int level, Stage& stage, const std::vector<double>& keepClear) {
    const auto [t, l, layout, horizon] = OpenSky(cr, rng, level, stage, keepClear, 20, 20, 30, 210);
    Hills(cr, rng, horizon - 18, 10, Shade(0x8fc7a0, l), Shade(0x6aa884, l));
    // What stands along the horizon: trees, a cottage, a greenhouse or a
    // row of hedges.
    if (layout == 0 || layout == 3) {
        // The row starts and ends near the picture's edges, so trees there may be cut off. A crown
        // is painted after its trunk and hangs 3 to 6 pixels over the trunk's top, so no sky shows
        // between them.
        for (double x = rng.Range(-10, 20); x < W + 10; x += rng.Range(34, 60)) {
            cairo_rectangle(cr, x - 2.5, horizon - 20, 5, 22);
            SetColor(cr, Shade(0x7a5232, l));
            cairo_fill(cr);
            const double r = rng.Range(13, 20);
            Ellipse(cr, x, horizon - 22 - r * 0.6, r, r);
            FillVertical(cr, horizon - 22 - r * 1.6, Shade(layout == 0 ? 0x6fc25a : 0x9fcf5a, l),
                         horizon - 22 + r * 0.4, Shade(0x2f7d32, l));
        }
    } else if (layout == 1) {
        const double hx = rng.Range(30, 150);
        House(cr, hx, horizon + 2, 56, 34, Shade(0xf7e6c4, l), Shade(0xc8553d, l));
        for (double x = -10; x < W + 10; x += rng.Range(24, 34)) {
            // The bushes are painted after the cottage, so those centred on its 56 pixels or
            // within 14 of either side are left out; they would cover the door. The loop's step
            // still runs, so the row goes on beyond the house.
            if (x > hx - 14 && x < hx + 70) continue;
            const double r = rng.Range(10, 14);
            Ellipse(cr, x, horizon - 2, r * 1.4, r);
            FillVertical(cr, horizon - 2 - r, Shade(0x5bb04a, l), horizon + r, Shade(0x2a6b2c, l));
        }
    } else {
        // A greenhouse and a garden shed.
        const double gx = rng.Range(20, 90);
        cairo_move_to(cr, gx, horizon + 2);
        cairo_line_to(cr, gx, horizon - 26);
        cairo_line_to(cr, gx + 35, horizon - 44);
        cairo_line_to(cr, gx + 70, horizon - 26);
        cairo_line_to(cr, gx + 70, horizon + 2);
        cairo_close_path(cr);
        // The glass is slightly transparent and lets the hills shimmer through.
        SetColor(cr, Shade(0xd8f4ff, l), 0.85);
        cairo_fill_preserve(cr);
        SetColor(cr, Shade(0xf4f4f4, l));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The bars reuse the colour and line width just set for the frame. They stand 14, 28, 42
        // and 56 pixels from the left wall.
        for (double x = gx + 14; x < gx + 70; x += 14) {
            cairo_move_to(cr, x, horizon + 2);
            cairo_line_to(cr, x, horizon - 30);
        }
        cairo_stroke(cr);
        // The shed's wall starts 35 to 65 pixels beyond the greenhouse's right side, so its 4
        // pixels of eaves do not touch the glass.
        const double sx = gx + 105 + rng.Range(0, 30);
        cairo_rectangle(cr, sx, horizon - 28, 44, 30);
        SetColor(cr, Shade(0x9c6b3f, l));
        cairo_fill(cr);
        for (double x = sx + 4; x < sx + 44; x += 6)
            cairo_rectangle(cr, x, horizon - 28, 1, 30);
        SetColor(cr, 0x000000, 0.2);
        cairo_fill(cr);
        cairo_move_to(cr, sx - 4, horizon - 28);
        cairo_line_to(cr, sx + 22, horizon - 42);
        cairo_line_to(cr, sx + 48, horizon - 28);
        cairo_close_path(cr);
        SetColor(cr, Shade(0x4f6d8f, l));
        cairo_fill(cr);
    }
    // The lawn.
    cairo_rectangle(cr, 0, horizon + 2, W, H - horizon);
    FillVertical(cr, horizon, Shade(0x8ad46a, l), H, Shade(0x3f9a3a, l));
    const double fy = horizon + 4;
    if (layout == 0) {
        // A white picket fence.
        cairo_rectangle(cr, 0, fy + 6, W, 3);
        cairo_rectangle(cr, 0, fy + 15, W, 3);
        // Rails and pickets are filled as one path. Each picket is traced clockwise, as cairo
        // traces a rectangle, so under the default winding rule the crossings fill solid; traced
        // the other way round, they would become holes.
        for (double x = 3; x < W; x += 11) {
            cairo_move_to(cr, x, fy + 24);
            cairo_line_to(cr, x, fy + 2);
            cairo_line_to(cr, x + 3, fy - 1);
            cairo_line_to(cr, x + 6, fy + 2);
            cairo_line_to(cr, x + 6, fy + 24);
            cairo_close_path(cr);
        }
        SetColor(cr, Shade(0xfdfbf3, l));
        cairo_fill_preserve(cr);
        SetColor(cr, 0x8a9a8a);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    } else if (layout == 2) {
        // A wooden rail fence.
        for (double x = 8; x < W; x += 40)
            cairo_rectangle(cr, x, fy, 5, 24);
        cairo_rectangle(cr, 0, fy + 5, W, 4);
        cairo_rectangle(cr, 0, fy + 14, W, 4);
        SetColor(cr, Shade(0xa8743e, l));
        cairo_fill(cr);
    } else if (layout == 3) {
        // A pond in the lawn.
        const double px = rng.Range(70, 170), py = horizon + rng.Range(45, 70);
        // The larger ellipse leaves a muddy rim around the water painted over it.
        Ellipse(cr, px, py, 58, 16);
        SetColor(cr, Shade(0x8a7a5a, l));
        cairo_fill(cr);
        Ellipse(cr, px, py, 54, 13);
        FillVertical(cr, py - 13, Shade(0x7fc8e8, l), py + 13, Shade(0x3a86c0, l));
        // The leaves are 6 by 2.5 in radius and lie at most 35 and 5 from the centre, which keeps
        // each of them whole within the 54 by 13 water.
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, px + rng.Range(-35, 35), py + rng.Range(-5, 5), 6, 2.5);
            SetColor(cr, Shade(0x4e9f59, l));
            cairo_fill(cr);
        }
    }
    // A path of stepping stones or of gravel up the lawn.
    double px = rng.Range(60, 180);
    const bool gravel = level % 2 == 0;
    // The path is laid from the front to the back with shrinking steps and patches. At the bottom
    // edge a step is 28 pixels and s is 18: gravel patches are then about 29 high and run
    // together, while stones are about 22 high and leave grass between them. The sideways drift
    // adds up from patch to patch, so the path winds.
    for (double y = H + 10; y > horizon + 30; y -= 22 * (y / H) + 6) {
        px += rng.Range(-8, 8);
        const double s = 4 + 14 * (y - horizon) / (H - horizon);
        Ellipse(cr, px, y, s * (gravel ? 2.2 : 1.4), s * (gravel ? 0.8 : 0.6));
        SetColor(cr, Shade(gravel ? 0xe6d8b8 : 0xd9c9a8, l));
        cairo_fill_preserve(cr);
        SetColor(cr, Shade(0x9c8a68, l), gravel ? 0.3 : 1.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Each tuft is three blades that spread from a narrow foot, and s makes it taller the nearer
    // it is to the front, from 2 at the horizon to 7 at the bottom.
    for (int i = 0; i < 40; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(horizon + 10, H);
        const double s = 2 + 5 * (y - horizon) / (H - horizon);
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * s * 0.5, y);
            cairo_line_to(cr, x + b * s * 0.9, y - s * 1.6);
        }
        SetColor(cr, 0x2f7d32, 0.55);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    if (t == Time::Overcast) Rain(cr, rng, 30);
    // The band of sky ends 24 pixels above the horizon. Horizon asks for more than 26 between
    // itself and a given height above it, so such a height is not below the end of the band.
    stage.skyY0 = 48;
    stage.skyY1 = horizon - 24;
    GroundRows(stage, horizon + 36, H - 10, 24, 46, 4);
}

// Wallpaper: stripes, dots, a lattice or plain over a panelled dado.
void Wallpaper(cairo_t* cr, int pattern, uint32_t wall, double bottom) {
    // The marks are mixed from the wall's own colour, so a pattern suits whichever wall was
    // chosen.
    const uint32_t mark = Mix(wall, 0x8a5a3b, 0.2);
    cairo_new_path(cr);
    if (pattern == 0) {
        for (double x = 6; x < W; x += 18)
            cairo_rectangle(cr, x, 0, 6, bottom);
        SetColor(cr, mark, 0.45);
        cairo_fill(cr);
    } else if (pattern == 1) {
        // Every other row is shifted by 8, half the spacing. Row 10 gives 10 / 16 = 0 and no
        // shift, row 26 gives 1 and a shift, row 42 gives 2 and none.
        for (double y = 10; y < bottom; y += 16)
            for (double x = (int(y) / 16 % 2) * 8 + 4; x < W; x += 16)
                Ellipse(cr, x, y, 2.2, 2.2);
        SetColor(cr, mark, 0.6);
        cairo_fill(cr);
    } else if (pattern == 2) {
        // Each step adds one falling and one rising diagonal that spans bottom pixels sideways.
        // Starting at -bottom brings in the lines that enter from the left; from 0 on, a corner of
        // the wall would stay bare.
        for (double d = -bottom; d < W; d += 22) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + bottom, bottom);
            cairo_move_to(cr, d + bottom, 0);
            cairo_line_to(cr, d, bottom);
        }
        SetColor(cr, mark, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else {
        // The panelled part is 52 high, and its panels are 32 wide at steps of 40, which leaves 8
        // pixels of board around them.
        const double dado = bottom - 52;
        cairo_rectangle(cr, 0, dado, W, bottom - dado);
        SetColor(cr, Mix(wall, 0xffffff, 0.35));
        cairo_fill(cr);
        for (double x = 8; x < W; x += 40)
            RoundedRect(cr, x, dado + 8, 32, bottom - dado - 16, 2);
        SetColor(cr, Mix(wall, kInk, 0.25), 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 0, dado - 2, W, 4);
        SetColor(cr, 0x9c6b3f);
        cairo_fill(cr);
    }
}

// Paints frame, sky, stars or a cloud, and the cross bars last, so that they lie over the sky.
// Nothing clips the sky to the pane: the stars keep 4 pixels from its edge, and the cloud of size
// 30 fits because the narrowest window used here is 72 wide. The frame is not darkened at dusk, as
// it belongs to the inside.
void Window(cairo_t* cr, Random& rng, Time t, double wx, double wy, double ww, double wh) {
    const Light l = LightOf(t);
    cairo_rectangle(cr, wx - 4, wy - 4, ww + 8, wh + 8);
    SetColor(cr, 0xfdfaf2);
    cairo_fill(cr);
    cairo_rectangle(cr, wx, wy, ww, wh);
    FillVertical(cr, wy, l.skyTop, wy + wh, l.skyLow);
    if (t == Time::Dusk) {
        for (int i = 0; i < 8; ++i)
            Ellipse(cr, wx + rng.Range(4, ww - 4), wy + rng.Range(4, wh - 4), 0.9, 0.9);
        SetColor(cr, 0xffffff);
        cairo_fill(cr);
    } else {
        TintedCloud(cr, wx + ww * 0.4, wy + wh * 0.35, 30, l.cloud, 0.95);
    }
    cairo_rectangle(cr, wx + ww / 2 - 1.5, wy, 3, wh);
    cairo_rectangle(cr, wx, wy + wh / 2 - 1.5, ww, 3);
    SetColor(cr, 0xfdfaf2);
    cairo_fill(cr);
}

// Paints the wall and what stands against it first, then the floor, the skirting board, the rug
// and the table. Each piece that can carry something adds its own ledge, and the window or the
// fireplace also sets the rectangle to keep clear.
void Room(cairo_t* cr, Random& rng, int level, Stage& stage) {
    const Time t = TimeOf(level);
    const int layout = LayoutOf(level);
    const uint32_t walls[8] = {0xf3d9b1, 0xcfe3d0, 0xf2c6c2, 0xd7d3ef,
                               0xf7e6a6, 0xbfd9ea, 0xe9d5c0, 0xd9ead0};
    // Going up a level moves the index by 3, and the random 0 or 1 changes that to between 2 and
    // 4, so two neighbouring levels never share a wall colour. Level 1 picks entry 3 or 4, level 2
    // entry 6 or 7.
    const uint32_t wall = walls[(level * 3 + rng.Int(2)) % 8];
    const double floorY = rng.Range(196, 222);
    stage.horizon = floorY - 30;
    cairo_rectangle(cr, 0, 0, W, floorY);
    FillVertical(cr, 0, Mix(wall, 0xffffff, 0.2), floorY, Mix(wall, 0x000000, 0.12));
    Wallpaper(cr, (level + layout) % 4, wall, floorY);
    // Drawn on every level although only the table of the odd levels uses it, so the draws that
    // follow do not depend on whether there is a table.
    const uint32_t wood = rng.Int(2) ? 0xb98552 : 0x8f5a2e;
    if (layout == 0 || layout == 2) {
        // A window with curtains, the sky of the level's time in it.
        const double wx = layout == 0 ? rng.Range(20, 50) : rng.Range(110, 140), wy = rng.Range(48, 62),
                     ww = rng.Range(72, 90), wh = floorY - wy - 70;
        stage.keepX0 = wx - 12;
        stage.keepY0 = wy - 10;
        stage.keepX1 = wx + ww + 12;
        stage.keepY1 = wy + wh + 8;
        Window(cr, rng, t, wx, wy, ww, wh);
        const uint32_t curtain = Palette(1)[rng.Int(kPaletteSize)];
        // Both curtains are 18 wide at the top and cover 8 pixels of the pane, one at each end.
        for (int s = 0; s < 2; ++s) {
            const double cx = s == 0 ? wx - 10 : wx + ww - 8;
            cairo_move_to(cr, cx, wy - 8);
            cairo_line_to(cr, cx + 18, wy - 8);
            cairo_curve_to(cr, cx + 12, wy + wh * 0.5, cx + 20, wy + wh * 0.8, cx + 16, wy + wh + 10);
            cairo_line_to(cr, cx + 2, wy + wh + 10);
            cairo_close_path(cr);
            FillVertical(cr, wy, Mix(curtain, 0xffffff, 0.3), wy + wh, Mix(curtain, 0x000000, 0.2));
        }
        cairo_rectangle(cr, wx - 16, wy - 11, ww + 32, 4);
        SetColor(cr, 0x7a5232);
        cairo_fill(cr);
        // The sill under it.
        cairo_rectangle(cr, wx - 8, wy + wh + 4, ww + 16, 5);
        FillVertical(cr, wy + wh + 4, 0xfdfaf2, wy + wh + 9, 0xcfc6b6);
        stage.ledges.push_back({wy + wh + 4, wx - 2, wx + ww + 2, 26});
        // The kept rectangle first reached past the sill. It now ends 2 pixels above the sill's
        // ledge, which leaves the ledge outside it.
        stage.keepY1 = wy + wh + 2;
    } else if (layout == 1) {
        // A fireplace with a mantelpiece.
        const double fx = rng.Range(50, 110), fw = 100, top = floorY - 78;
        cairo_rectangle(cr, fx, top, fw, floorY - top);
        FillVertical(cr, top, 0xe8ddd0, floorY, 0xc8b8a4);
        cairo_rectangle(cr, fx + 22, top + 26, fw - 44, floorY - top - 26);
        SetColor(cr, 0x2b1d18);
        cairo_fill(cr);
        Glow(cr, fx + fw / 2, floorY - 10, 26, 0xffa040, 0.9);
        cairo_rectangle(cr, fx - 8, top - 6, fw + 16, 8);
        FillVertical(cr, top - 6, 0xb98552, top + 2, 0x7a5232);
        // Only the fire's opening is kept clear, with 4 pixels at each side and 6 above it. The
        // mantelpiece lies higher and stays outside, so its ledge can be used.
        stage.keepX0 = fx + 18;
        stage.keepX1 = fx + fw - 18;
        stage.keepY0 = top + 20;
        stage.keepY1 = floorY + 4;
        stage.ledges.push_back({top - 6, fx - 6, fx + fw + 6, 26});
    } else {
        // A tall bookcase on one side.
        const bool left = rng.Int(2);
        const double bx = left ? 8 : W - 98, bw = 90, top = 70;
        cairo_rectangle(cr, bx, top, bw, floorY - top);
        FillVertical(cr, top, 0xa8743e, floorY, 0x6e4322);
        // The three compartments share the height under the top board. With the floor at 208 they
        // are 43.3 apart and open for 37.3; even with the highest floor, at 196, 33.3 remain, more
        // than the 24 given to the ledge at the foot of each.
        for (int i = 0; i < 3; ++i) {
            const double y = top + 8 + i * (floorY - top - 8) / 3;
            cairo_rectangle(cr, bx + 5, y, bw - 10, (floorY - top - 8) / 3 - 6);
            SetColor(cr, 0x4a2e18);
            cairo_fill(cr);
            stage.ledges.push_back({y + (floorY - top - 8) / 3 - 6, bx + 8, bx + bw - 8, 24});
        }
    }
    // A shelf on the wall, where the window leaves room.
    if (layout != 3) {
        const double shelfY = rng.Range(112, floorY - 34);
        const double sx = stage.keepX0 > 110 ? rng.Range(6, 16) : rng.Range(140, 150);
        DrawBracketShelf(cr, sx, sx + 90, shelfY);
        stage.ledges.push_back({shelfY, sx + 4, sx + 86, 24});
    }
    // The floor: boards light or dark, or tiles.
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    // The whole-number division changes the floor every two levels: level 1 gets light boards, 2
    // and 3 dark ones, 4 and 5 tiles.
    const int floor = (level / 2) % 3;
    FillVertical(cr, floorY, floor == 0 ? 0xd9a86c : 0xa0683c, H, floor == 0 ? 0xa8743e : 0x6e4322);
    if (floor < 2) {
        // The joints move apart towards the front, by about 15 pixels near the wall and 20 at 80
        // pixels from it, so the floor seems to recede.
        for (double y = floorY + 12; y < H; y += 14 + (y - floorY) * 0.08)
            cairo_rectangle(cr, 0, y, W, 1);
        SetColor(cr, 0x000000, 0.16);
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, 0, floorY, W, H - floorY);
        SetColor(cr, 0xeee4d2);
        cairo_fill(cr);
        // Only the dark tiles are drawn, 16 wide at steps of 32, over the light ground painted
        // just before. Odd rows start 16 further right.
        for (double y = floorY; y < H; y += 16)
            for (double x = (int((y - floorY) / 16) % 2) * 16; x < W; x += 32)
                cairo_rectangle(cr, x, y, 16, 16);
        SetColor(cr, Mix(wall, kInk, 0.35), 0.5);
        cairo_fill(cr);
    }
    // Comes after the floor because it covers the joint between wall and floor.
    cairo_rectangle(cr, 0, floorY - 6, W, 8);
    FillVertical(cr, floorY - 6, 0xfdfaf2, floorY + 2, 0xd8d0c0);
    // A rug, round or long.
    const uint32_t rug = Palette(1)[(level + rng.Int(3)) % kPaletteSize];
    const double ry = rng.Range(floorY + 55, H - 40);
    if (level % 3 == 0)
        RoundedRect(cr, 30, ry - 24, 180, 48, 8);
    else
        Ellipse(cr, rng.Range(90, 150), ry, 95, 28);
    SetColor(cr, rug);
    cairo_fill_preserve(cr);
    SetColor(cr, Mix(rug, 0xffffff, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A low table on the floor on some levels.
    if (level % 2 == 1) {
        // The legs go first so that the table top covers their upper ends. The ledge lies on the
        // top's upper edge and stops 6 pixels short of both its ends.
        const double tx = rng.Range(20, 130), ty = floorY + 38;
        cairo_rectangle(cr, tx + 6, ty, 5, 36);
        cairo_rectangle(cr, tx + 79, ty, 5, 36);
        SetColor(cr, Mix(wood, kInk, 0.3));
        cairo_fill(cr);
        RoundedRect(cr, tx, ty - 6, 90, 8, 2);
        FillVertical(cr, ty - 6, Mix(wood, 0xffffff, 0.2), ty + 2, wood);
        stage.ledges.push_back({ty - 6, tx + 6, tx + 84, 28});
    }
    stage.wallY = rng.Range(80, 100);
    // Equal limits leave a room no band of sky.
    stage.skyY0 = stage.skyY1 = 0;
    GroundRows(stage, floorY + 26, H - 8, 30, 44, 2);
}

// Paints sky, land on the horizon, sea, pier, beach and then any rain. The sky only needs to reach
// 2 pixels below the horizon because the sea starts at the horizon itself, where it also covers
// the feet of hill, cliffs and lighthouse.
void Seaside(cairo_t* cr, Random& rng, int level, Stage& stage, const std::vector<double>& keepClear) {
    const auto [t, l, layout, horizon] = OpenSky(cr, rng, level, stage, keepClear, 2, 10, 20, 220);
    const bool leftSide = rng.Int(2);
    if (layout != 3) {
        // The town on its hill, on one side of the bay.
        cairo_new_path(cr);
        // The hill runs beyond the picture on its own side and a little past the middle on the
        // other, which leaves the rest of the bay open.
        const double hx0 = leftSide ? -20 : W * 0.45, hx1 = leftSide ? W * 0.55 : W + 20;
        cairo_move_to(cr, hx0, horizon + 4);
        cairo_curve_to(cr, hx0 + 20, horizon - 50, hx1 - 20, horizon - 50, hx1, horizon + 4);
        cairo_close_path(cr);
        FillVertical(cr, horizon - 40, Shade(0x8fc77a, l), horizon, Shade(0x5f9a55, l));
        const uint32_t houses[6] = {0xf7d6a0, 0xf29e8e, 0x9fd3e6, 0xfdfbf3, 0xf6e27a, 0xc7b2e6};
        for (double x = hx0 + 22; x < hx1 - 24; x += rng.Range(15, 22)) {
            // The houses climb the hill along a sine of their place on it. In the middle, at u
            // 0.5, the base is 26.8 pixels above the horizon, less a random 0 to 8, and so stays
            // under the crest, which is 36.5 above it.
            const double u = (x - hx0) / (hx1 - hx0);
            const double base = horizon + 2 - 36 * std::sin(u * M_PI) * 0.8 + rng.Range(0, 8);
            House(cr, x, base, rng.Range(11, 16), rng.Range(12, 18), Shade(houses[rng.Int(6)], l),
                  Shade(rng.Int(2) ? 0xc8553d : 0x4f6d8f, l));
        }
    } else {
        // Cliffs on both sides of the bay.
        for (int side = 0; side < 2; ++side) {
            // The sign in dir mirrors one outline, so the left and the right cliff share the same
            // numbers.
            const double x0 = side ? W : 0, dir = side ? -1 : 1;
            cairo_move_to(cr, x0, horizon + 6);
            cairo_line_to(cr, x0, horizon - 58);
            cairo_line_to(cr, x0 + dir * 40, horizon - 50);
            cairo_line_to(cr, x0 + dir * 62, horizon - 20);
            cairo_line_to(cr, x0 + dir * 80, horizon + 6);
            cairo_close_path(cr);
            FillVertical(cr, horizon - 58, Shade(0xd9b48a, l), horizon, Shade(0x9c6b4a, l));
            cairo_rectangle(cr, side ? W - 40 : 0, horizon - 62, 40, 6);
            SetColor(cr, Shade(0x6fae55, l));
            cairo_fill(cr);
        }
    }
    if (layout == 0 || layout == 3) {
        // A lighthouse.
        const double lx = layout == 3 ? (leftSide ? 22 : W - 22)
                          : leftSide  ? rng.Range(175, 215)
                                      : rng.Range(25, 65);
        // Between cliffs the tower stands on one of the grassy tops, 56 above the horizon.
        // Otherwise it stands at the water on the side away from the town, and the sea painted
        // later hides its foot.
        const double base = layout == 3 ? horizon - 56 : horizon + 2;
        cairo_move_to(cr, lx - 8, base);
        cairo_line_to(cr, lx - 5, base - 50);
        cairo_line_to(cr, lx + 5, base - 50);
        cairo_line_to(cr, lx + 8, base);
        cairo_close_path(cr);
        SetColor(cr, Shade(0xfdfbf3, l));
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i)
            cairo_rectangle(cr, lx - 8, base - 44 + i * 16, 16, 7);
        SetColor(cr, Shade(0xe63946, l));
        cairo_fill(cr);
        cairo_rectangle(cr, lx - 5, base - 58, 10, 8);
        SetColor(cr, 0xffe27a);
        cairo_fill(cr);
        // The lamp gets its halo only at dusk.
        if (t == Time::Dusk) Glow(cr, lx, base - 54, 30, 0xfff0a0, 0.7);
    }
    // The sea with wave lines.
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    const uint32_t sea = t == Time::Sunset ? 0x4f8fc4 : t == Time::Overcast ? 0x5a8aa8 : 0x3ab0d9;
    FillVertical(cr, horizon, Shade(sea, l), H, Shade(0x1e5f9a, l));
    if (t == Time::Sunset || t == Time::Dusk) {
        // The low sun or the moon glitters on the water in short strokes.
        const uint32_t glitter = t == Time::Sunset ? 0xffd08a : 0xfff6d0;
        // The strokes grow towards the viewer, from a half width of 6 near the horizon to 26.8 in
        // the last one, 62.5 pixels below it. Each end is shortened by its own random share, which
        // makes the edge of the glitter ragged.
        for (int i = 0; i < 14; ++i) {
            const double y = horizon + 4 + i * 4.5, half = 6 + i * 1.6;
            const double x = W / 2 + rng.Range(-10, 10);
            cairo_move_to(cr, x - half * rng.Range(0.4, 1.0), y);
            cairo_line_to(cr, x + half * rng.Range(0.4, 1.0), y);
        }
        SetColor(cr, glitter, 0.55);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Waves are sized by depth like the grass in the garden: s is 3 at the horizon and 11 at the
    // bottom edge.
    for (int i = 0; i < 30; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(horizon + 6, H);
        const double s = 3 + 8 * (y - horizon) / (H - horizon);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s / 2, y - s * 0.35, x + s / 2, y - s * 0.35, x + s, y);
        SetColor(cr, 0xffffff, 0.45);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    if (layout == 2) {
        // A wooden pier running out to sea.
        const double py = horizon + 36, px = leftSide ? W - 120 : 0;
        // The posts are painted before the deck, which hides their tops. The ledge is the deck's
        // upper edge, without 6 pixels at each end.
        for (double x = px + 6; x < px + 120; x += 18)
            cairo_rectangle(cr, x, py, 4, 30);
        SetColor(cr, Shade(0x6e4322, l));
        cairo_fill(cr);
        cairo_rectangle(cr, px, py - 5, 120, 7);
        FillVertical(cr, py - 5, Shade(0xc89a66, l), py + 2, Shade(0x8f5a2e, l));
        stage.ledges.push_back({py - 5, px + 6, px + 114, 24});
    }
    // The beach in the foreground, wide or narrow.
    const double by = layout == 1 ? rng.Range(228, 240) : rng.Range(250, 266);
    // Keeps the middle height of the beach's edge; the edge itself is drawn with random bends
    // around it.
    stage.shore = by;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, by + rng.Range(-8, 8));
    cairo_curve_to(cr, 80, by - rng.Range(0, 14), 160, by + rng.Range(0, 14), W, by + rng.Range(-8, 8));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    // Filling uses up the path, so a copy is kept to draw the foam along exactly the same edge;
    // drawing the curve again would take new random numbers and give another shape. The copy
    // belongs to this function and has to be destroyed after the stroke.
    cairo_path_t* beach = cairo_copy_path(cr);
    FillVertical(cr, by - 20, Shade(0xf7e3b0, l), H, Shade(0xe0bd7a, l));
    cairo_append_path(cr, beach);
    SetColor(cr, 0xffffff, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(beach);
    if (t == Time::Overcast) Rain(cr, rng, 30);
    stage.skyY0 = 48;
    stage.skyY1 = horizon - 22;
    // These two ledges lie on the sea. The beach's edge never bends more than 14 pixels above its
    // middle height, so the second ledge is not on the sand; the rows on the sand start 28 below
    // that height.
    stage.ledges.push_back({horizon + 30, 6, W - 6, 22, true});
    stage.ledges.push_back({by - 14, 6, W - 6, 32, true});
    GroundRows(stage, by + 28, H - 8, 32, 44, 2);
}

// Paints the wall over the whole picture, then its pattern, the decoration, the window if there is
// one, the shelves and last the floor, which covers the lower end of the wallpaper.
void ToyShop(cairo_t* cr, Random& rng, int level, Stage& stage) {
    const int layout = LayoutOf(level);
    const uint32_t walls[6] = {0xffe3ef, 0xdff1ff, 0xfff1c9, 0xe6ffe3, 0xefe3ff, 0xffe6d5};
    const uint32_t wall = walls[(level * 5 + rng.Int(2)) % 6];
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, 0, Mix(wall, 0xffffff, 0.3), H, Mix(wall, 0x000000, 0.08));
    const uint32_t* pal = Palette(3);
    // The wallpaper: dots, stripes, stars or squares.
    const int pattern = (level + layout) % 4;
    const uint32_t mark = Mix(wall, pal[level % kPaletteSize], 0.3);
    // Marks sit on a grid of 24 with every other row shifted by 12. All four patterns only add to
    // the path, which is filled once after the loops, so no mark may leave the path painted or
    // cleared.
    for (double y = 12; y < H; y += 24)
        for (double x = (int(y) / 24 % 2) * 12 + 6; x < W; x += 24) {
            if (pattern == 0) {
                // Without a new sub-path, cairo would link each dot to the one before it with a
                // line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
            } else if (pattern == 1) {
                cairo_rectangle(cr, x - 1.5, y - 12, 3, 24);
            } else if (pattern == 2) {
                for (int i = 0; i < 10; ++i) {
                    // Ten corners at steps of 36 degrees, beginning straight up, alternate between
                    // the radii 4 and 1.6 and give a star of five points.
                    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 1.6 : 4;
                    if (i == 0)
                        cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                    else
                        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                }
                cairo_close_path(cr);
            } else {
                cairo_rectangle(cr, x - 3, y - 3, 6, 6);
            }
        }
    SetColor(cr, mark, 0.55);
    cairo_fill(cr);
    // Across the top: bunting, paper lanterns, fairy lights or a garland.
    const int deco = (level / 2) % 4;
    cairo_move_to(cr, 0, 36);
    cairo_curve_to(cr, 80, 52, 160, 52, W, 36);
    SetColor(cr, deco == 3 ? 0x3f9e3a : 0x8a5a2b);
    cairo_set_line_width(cr, deco == 3 ? 3 : 1);
    cairo_stroke(cr);
    for (int i = 0; i < 11; ++i) {
        // A sine stands in for the cord's curve: in the middle the cord hangs at 48 and the sine
        // gives 49, so the pieces seem to hang from it.
        const double x = 6 + i * 22, y = 36 + 13 * std::sin((x / W) * M_PI);
        if (deco == 0) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 14, y + 1);
            cairo_line_to(cr, x + 7, y + 14);
            cairo_close_path(cr);
            SetColor(cr, pal[(i + level) % kPaletteSize]);
            cairo_fill(cr);
        } else if (deco == 1) {
            // Lanterns take every second place, six in all, 44 pixels apart.
            if (i % 2) continue;
            Ellipse(cr, x + 7, y + 9, 7, 8);
            SetColor(cr, pal[(i + level) % kPaletteSize]);
            cairo_fill(cr);
            cairo_rectangle(cr, x + 4, y + 1, 6, 2);
            SetColor(cr, 0x5a4632);
            cairo_fill(cr);
        } else if (deco == 2) {
            Glow(cr, x + 7, y + 4, 6, 0xfff3a0, 0.8);
            Ellipse(cr, x + 7, y + 4, 2, 2.6);
            SetColor(cr, pal[(i * 3 + level) % kPaletteSize]);
            cairo_fill(cr);
        } else {
            Ellipse(cr, x + 7, y + 3, 5, 3);
            SetColor(cr, 0x5bb04a);
            cairo_fill(cr);
        }
    }
    // Wooden shelves, full width or beside a shop window, close enough that
    // no wide band of bare wall lies between them.
    const int shelves = 3 + (level + 1) % 2;
    // The gap is chosen so that the lowest shelf is always at 232, above the floor. With the first
    // at 100, three shelves are 66 apart and four are 44.
    const double first = rng.Range(100, 118), gap = (232 - first) / (shelves - 1);
    const bool windowed = layout == 1;
    const double sx0 = windowed ? 120 : 0;
    if (windowed) {
        const double wx = 10, wy = 70, ww = 98, wh = 150;
        Window(cr, rng, TimeOf(level), wx, wy, ww, wh);
        // The rectangle includes the window's frame, which is 4 wide. The shelves begin at 120, to
        // the right of it.
        stage.keepX0 = wx - 4;
        stage.keepX1 = wx + ww + 4;
        stage.keepY0 = wy - 4;
        stage.keepY1 = wy + wh + 4;
    }
    const uint32_t shelfTop = layout == 2 ? 0xf5f0e6 : 0xd9a066, shelfLow = layout == 2 ? 0xc8c0b0 : 0x8f5a2e;
    for (int i = 0; i < shelves; ++i) {
        // The shadow is painted first, and the board then covers its upper pixel. Things on a
        // shelf may be up to 34 tall, but never more than the gap less 12: with a gap of 38 the
        // limit is 26, so they stay clear of the shelf above.
        const double y = first + i * gap;
        cairo_rectangle(cr, sx0, y + 6, W - sx0, 6);
        SetColor(cr, 0x000000, 0.12);
        cairo_fill(cr);
        cairo_rectangle(cr, sx0, y, W - sx0, 7);
        FillVertical(cr, y, shelfTop, y + 7, shelfLow);
        stage.ledges.push_back({y + 1, sx0 + 4, W - 4, std::min(34.0, gap - 12)});
    }
    // A chequered floor at the bottom.
    const double fy = rng.Range(262, 276);
    cairo_rectangle(cr, 0, fy, W, H - fy);
    SetColor(cr, 0xf5f0e6);
    cairo_fill(cr);
    for (double y = fy; y < H; y += 14)
        for (double x = ((int)((y - fy) / 14) % 2) * 14; x < W; x += 28)
            cairo_rectangle(cr, x, y, 14, 14);
    SetColor(cr, pal[(level * 3) % kPaletteSize], 0.5);
    cairo_fill(cr);
    stage.ledges.push_back({fy + 26, 4, W - 4, 40});
    stage.horizon = 34;
    stage.skyY0 = 54;
    // The band of sky ends 34 above the first shelf, the largest size a thing on that shelf can
    // have.
    stage.skyY1 = first - 34;
}

// Paints space glow, any aurora, stars, and then a planet or solid ground, which hides the stars
// behind it. The colours repeat every five levels, while the layout decides between planet and
// ground.
void NightSky(cairo_t* cr, Random& rng, int level, Stage& stage) {
    const int layout = LayoutOf(level);
    const uint32_t tops[5] = {0x0b0a2e, 0x14062e, 0x021a2e, 0x1a0a1e, 0x06142a};
    const uint32_t lows[5] = {0x3a2a7a, 0x5a1f5e, 0x0f4a6b, 0x6a2a3a, 0x1f5a5a};
    const int k = (level - 1) % 5;
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, 0, tops[k], H, lows[k]);
    const uint32_t nebula[5] = {0xff4fa0, 0x4fc3ff, 0xa06bff, 0x4fffb0, 0xffb04f};
    for (int i = 0; i < 3; ++i)
        Glow(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(60, 120), nebula[(k + i) % 5], 0.25);
    if (level % 4 == 2) {
        // Ribbons of an aurora.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -10, 90 + i * 18);
            cairo_curve_to(cr, 70, 40 + i * 20, 150, 130 + i * 10, W + 10, 70 + i * 16);
            SetColor(cr, i % 2 ? 0x4fffb0 : 0x7fd4ff, 0.16);
            cairo_set_line_width(cr, 14);
            cairo_stroke(cr);
        }
    }
    // Stars are filled one at a time, as each has its own brightness.
    for (int i = 0; i < 110; ++i) {
        Ellipse(cr, rng.Range(0, W), rng.Range(0, H), 0.5 + rng.Range(0, 0.9), 0.5);
        SetColor(cr, 0xffffff, rng.Range(0.35, 0.95));
        cairo_fill(cr);
    }
    stage.skyY0 = 44;
    stage.skyY1 = 300;
    if (layout == 0 || layout == 2) {
        // A big planet rising at a corner.
        const double px = layout == 0 ? -30 : W + 30, py = rng.Range(240, 300), r = rng.Range(70, 95);
        const uint32_t c = Palette(4)[(level + rng.Int(2)) % kPaletteSize];
        // The centre lies 30 pixels outside the picture, so with a radius of 70 to 95 only 40 to
        // 65 pixels of the planet show. The glow goes under the disc and is seen only around it.
        Glow(cr, px, py, r + 25, c, 0.4);
        Ellipse(cr, px, py, r, r);
        FillVertical(cr, py - r, Mix(c, 0xffffff, 0.25), py + r, Mix(c, 0x000000, 0.55));
        for (int b = 0; b < 3; ++b) {
            // The clip cuts each band to the round disc. Clips can only shrink, so the restore is
            // needed to let the rest of the picture be painted.
            cairo_save(cr);
            Ellipse(cr, px, py, r, r);
            cairo_clip(cr);
            cairo_rectangle(cr, px - r, py - r * 0.6 + b * r * 0.45, 2 * r, r * 0.12);
            SetColor(cr, 0x000000, 0.15);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else {
        // The grey ground of a moon, or a far station's lit skyline on it.
        const double gy = rng.Range(262, 284);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, H);
        cairo_line_to(cr, 0, gy);
        cairo_curve_to(cr, 80, gy - 18, 160, gy + 12, W, gy - 6);
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        FillVertical(cr, gy - 18, layout == 1 ? 0xb8b4c8 : 0xc8a88a, H, layout == 1 ? 0x6d6880 : 0x7a5a48);
        // Craters are flattened to about a third of their width, which makes the ground look seen
        // from a low angle.
        for (int i = 0; i < 7; ++i) {
            const double x = rng.Range(0, W), y = rng.Range(gy + 8, H), r = rng.Range(4, 10);
            Ellipse(cr, x, y, r, r * 0.35);
            SetColor(cr, 0x000000, 0.2);
            cairo_fill(cr);
        }
        if (layout == 3) {
            // Domes of a base on the horizon.
            for (int i = 0; i < 3; ++i) {
                // From left to right the domes shrink, with radii of 16, 13 and 10. The arc from
                // pi to two pi is the upper half, because y grows downwards.
                const double dx = 30 + i * 80 + rng.Range(-10, 10), dy = gy - 4 + i * 3, dr = 16 - i * 3;
                cairo_new_path(cr);
                cairo_arc(cr, dx, dy, dr, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                SetColor(cr, 0xdff4ff, 0.6);
                cairo_fill_preserve(cr);
                SetColor(cr, 0xffffff, 0.8);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
        // With ground in the picture, the sky band ends above it instead of at 300, and one ledge
        // is added. The planet layouts add no ledge, so they offer only the sky.
        stage.skyY1 = gy - 26;
        stage.ledges.push_back({gy + 16, 6, W - 6, 34});
    }
}

} // namespace

// Draws a shelf with its upper edge at y, from x0 to x1. Shadow and brackets come first and the
// board covers their tops; both brackets sit 8 pixels in from the ends. No ledge is recorded here,
// so a caller that wants things on the shelf has to add it, as Room does.
void DrawBracketShelf(cairo_t* cr, double x0, double x1, double y) {
    cairo_rectangle(cr, x0, y + 4, x1 - x0, 5);
    SetColor(cr, 0x000000, 0.15);
    cairo_fill(cr);
    for (double bx : {x0 + 8, x1 - 12}) {
        cairo_move_to(cr, bx, y + 5);
        cairo_line_to(cr, bx + 4, y + 5);
        cairo_line_to(cr, bx + 4, y + 14);
        cairo_close_path(cr);
    }
    SetColor(cr, 0x6e4322);
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y, x1 - x0, 6);
    FillVertical(cr, y, 0xb98552, y + 6, 0x7a5232);
}

// Any theme other than 0 to 3 gets the night sky. The heights in keepClear matter only to the
// garden and the seaside, whose horizon can move. The saved state gives the caller back its
// colour, line width and clip, whatever the painter set. The returned Stage holds what the painter
// filled in, and other fields keep their defaults.
Stage DrawBackdrop(cairo_t* cr, int theme, int level, uint32_t seed, const std::vector<double>& keepClear) {
    Random rng(seed);
    cairo_save(cr);
    Stage stage;
    switch (theme) {
    case 0: Garden(cr, rng, level, stage, keepClear); break;
    case 1: Room(cr, rng, level, stage); break;
    case 2: Seaside(cr, rng, level, stage, keepClear); break;
    case 3: ToyShop(cr, rng, level, stage); break;
    default:
        NightSky(cr, rng, level, stage);
        // NightSky sets no horizon of its own, so it is set here, to the same height as in the toy
        // shop.
        stage.horizon = 34;
        break;
    }
    cairo_restore(cr);
    return stage;
}

} // namespace artgen::twinsight
