/*
 * Draws the small things that the game's pictures are filled with, grouped by theme: garden, room,
 * seaside, toy shop and night sky. Callers go through DrawObject, which finds the theme and kind
 * in a table, paints the shadow if the kind has one, sets up a scaled, turned and perhaps mirrored
 * unit square, and hands over to that kind's draw function. Each draw function paints back to
 * front with a few shared helpers, taking its main colour from a hue and a second look from the
 * variant, where zero is the plain form. The helpers that paint also use up the current cairo
 * path, so each shape is built and painted before the next one starts. No state is kept between
 * calls.
 */
#include "twinsight_objects.h"

#include <cmath>

namespace artgen::twinsight {
namespace {

// Objects are drawn in a unit square centred on the origin; u is one screen
// pixel in those units, for outlines.
struct Pen {
    // Belongs to the caller of DrawObject; the draw functions paint through it but never keep or
    // destroy it.
    cairo_t* cr;
    // Equal to 1 / body in DrawObject. With a body of 90 pixels, a width of 2 * u is 2/90 of the
    // square and so comes out 2 pixels wide, however large the object is drawn.
    double u;
};

// Adds an ellipse to the current path without painting it, so several can be gathered and filled
// in one go. The path is not part of what cairo saves and restores, which is why it outlives the
// restore at the end.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo would draw a straight line from the current point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The squashed scale has to go before anyone strokes the ellipse, or the outline would be
    // thicker along one axis than the other.
    cairo_restore(cr);
}

// Fills the current path with the hue's gradient between y0 and y1 and
// outlines it.
void Body(const Pen& p, const Hue& h, double y0 = -0.5, double y1 = 0.5) {
    // The gradient runs in the coordinates in force here, so inside a rotated petal or leaf it
    // turns with the shape. Callers pass the shape's own top and bottom as y0 and y1 to get the
    // full run from light to dark; beyond them the end colours carry on.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(g, 0, h.light);
    AddStop(g, 0.5, h.base);
    AddStop(g, 1, h.dark);
    cairo_set_source(p.cr, g);
    // The fill keeps the path so that the stroke below can outline the same shape; the stroke then
    // clears it.
    cairo_fill_preserve(p.cr);
    // The context holds its own reference to the pattern, so this only gives up the one from its
    // creation.
    cairo_pattern_destroy(g);
    SetColor(p.cr, Mix(h.dark, kInk, 0.45));
    cairo_set_line_width(p.cr, 1.1 * p.u);
    cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(p.cr);
}

// The single-colour counterpart of Body, for small parts that need no shading: it fills the
// current path, outlines it in a darker mix of the same colour and leaves the path empty.
void Flat(const Pen& p, uint32_t rgb) {
    SetColor(p.cr, rgb);
    cairo_fill_preserve(p.cr);
    SetColor(p.cr, Mix(rgb, kInk, 0.55));
    cairo_set_line_width(p.cr, 1.0 * p.u);
    cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(p.cr);
}

// Paints the current path with no outline and clears it. This is the helper for markings,
// highlights and see-through parts, where the dark edge of Body or Flat would show.
void Fill(cairo_t* cr, uint32_t rgb, double a = 1.0) {
    SetColor(cr, rgb, a);
    cairo_fill(cr);
}

// A white, partly clear spot laid over a finished shape. It must come after the Body call it sits
// on, whose fill would otherwise hide it.
void Shine(cairo_t* cr, double x, double y, double rx, double ry, double a = 0.55) {
    Ellipse(cr, x, y, rx, ry);
    Fill(cr, 0xffffff, a);
}

// The width w is in units of the square. Callers pass multiples of p.u for a line of fixed pixel
// width, or a plain number such as 0.06 for a part that grows with the object. The round cap stays
// set for later strokes until the context is restored.
void Line(const Pen& p, double x0, double y0, double x1, double y1, uint32_t rgb, double w) {
    cairo_move_to(p.cr, x0, y0);
    cairo_line_to(p.cr, x1, y1);
    SetColor(p.cr, rgb);
    cairo_set_line_width(p.cr, w);
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(p.cr);
}

// The white glint is placed up and to the left in the object's own frame, so it moves to the right
// when the object is mirrored.
void Eye(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r, r);
    Fill(cr, 0x1a1a1a);
    Ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.35);
    Fill(cr, 0xffffff);
}

// Walks round the centre through twice as many corners as there are points, the even ones on the
// outer radius and the odd ones on the inner. It only builds the path; the caller paints it.
void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, since y grows downwards. Five points give ten corners 36 degrees
        // apart, so corner 0 is the top tip and corner 1 the first notch.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

constexpr uint32_t kLeaf = 0x3f9e3a;
constexpr uint32_t kWood = 0x9c6b3f;

// --- Garden -----------------------------------------------------------------

void Flower(const Pen& p, const Hue& h, int v) {
    // The variant swaps five broad petals for eight narrow ones. The stem goes down first so that
    // the petals and the heart cover its upper end.
    cairo_t* cr = p.cr;
    Line(p, 0, -0.05, 0.02, 0.5, 0x2f7d32, 3 * p.u + 0.04);
    Ellipse(cr, 0.12, 0.28, 0.12, 0.05);
    Flat(p, kLeaf);
    const int n = v ? 8 : 5;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n;
        // Moving to the flower's centre before turning makes each petal, drawn straight up from
        // the origin, swing round that centre. Five petals stand 72 degrees apart, eight 45.
        cairo_save(cr);
        cairo_translate(cr, 0, -0.15);
        cairo_rotate(cr, a);
        Ellipse(cr, 0, -0.17, v ? 0.08 : 0.12, 0.16);
        Body(p, h, -0.35, 0);
        cairo_restore(cr);
    }
    // The heart comes last, to cover the place where the inner ends of the petals crowd together.
    Ellipse(cr, 0, -0.15, 0.1, 0.1);
    Body(p, kYellowHue, -0.25, -0.05);
}

void PotPlant(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 5; ++i) {
        // With the quarter turn added back below, the five leaves lean by -0.9, -0.45, 0, 0.45 and
        // 0.9 radians from upright, all pivoting on the top edge of the pot's rim.
        const double a = -M_PI / 2 + (i - 2) * 0.45;
        cairo_save(cr);
        cairo_translate(cr, 0, 0.05);
        cairo_rotate(cr, a + M_PI / 2);
        // Variant 1 has thinner and slightly longer leaves; the pot is the same in both.
        if (v)
            Ellipse(cr, 0, -0.25, 0.06, 0.24);
        else
            Ellipse(cr, 0, -0.2, 0.11, 0.2);
        Body(p, MakeHue(kLeaf), -0.45, 0);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -0.26, 0.08);
    cairo_line_to(cr, 0.26, 0.08);
    cairo_line_to(cr, 0.19, 0.48);
    cairo_line_to(cr, -0.19, 0.48);
    cairo_close_path(cr);
    Body(p, h, 0.08, 0.48);
    cairo_rectangle(cr, -0.29, 0.05, 0.58, 0.1);
    Body(p, h, 0.05, 0.15);
}

void Bird(const Pen& p, const Hue& h, int v) {
    // The bird faces right, and only its tail depends on the variant: level and drooping in the
    // plain form, cocked up in the other. Tail, body, head and wing overlap in that order, each
    // hiding the joint before it.
    cairo_t* cr = p.cr;
    // Tail.
    cairo_move_to(cr, -0.25, 0.05);
    cairo_line_to(cr, -0.48, v ? -0.2 : 0.05);
    cairo_line_to(cr, -0.44, v ? -0.05 : 0.22);
    cairo_close_path(cr);
    Body(p, h);
    Ellipse(cr, -0.02, 0.08, 0.3, 0.22);
    Body(p, h, -0.14, 0.3);
    Ellipse(cr, 0.24, -0.14, 0.16, 0.16);
    Body(p, h, -0.3, 0.02);
    cairo_move_to(cr, 0.38, -0.17);
    cairo_line_to(cr, 0.5, -0.1);
    cairo_line_to(cr, 0.37, -0.07);
    cairo_close_path(cr);
    Flat(p, 0xff9f1c);
    Eye(cr, 0.28, -0.17, 0.04);
    // Wing.
    Ellipse(cr, -0.05, 0.06, 0.17, 0.1);
    // The wing is shaded from the hue's dark tone; in the body's own hue it would be told apart by
    // its outline alone.
    Body(p, MakeHue(h.dark), -0.04, 0.16);
    Line(p, 0, 0.3, -0.02, 0.42, 0xe08a1e, 2.2 * p.u);
    Line(p, 0.08, 0.29, 0.08, 0.42, 0xe08a1e, 2.2 * p.u);
}

void WateringCan(const Pen& p, const Hue& h, int v) {
    // Spout and handle are painted before the can so that its side covers their ends. Both can
    // shapes reach down to 0.46, so the variant does not lift the can off its base line.
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0.15, 0.1);
    cairo_line_to(cr, 0.46, -0.25);
    cairo_line_to(cr, 0.48, -0.2);
    cairo_line_to(cr, 0.2, 0.25);
    cairo_close_path(cr);
    Body(p, h);
    Ellipse(cr, 0.46, -0.24, 0.05, 0.06);
    Body(p, h);
    cairo_new_path(cr);
    cairo_arc(cr, -0.1, -0.12, 0.2, M_PI, 2 * M_PI);
    SetColor(cr, h.dark);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    if (v)
        Ellipse(cr, -0.1, 0.18, 0.3, 0.28);
    else
        RoundedRect(cr, -0.38, -0.12, 0.56, 0.58, 0.06);
    Body(p, h, -0.12, 0.46);
    Shine(cr, -0.2, 0.05, 0.05, 0.14, 0.45);
}

void Butterfly(const Pen& p, const Hue& h, int v) {
    // The sign s draws the left wings, then the right. The variant adds a white spot to each upper
    // wing, and the dark body goes on last over the wing roots.
    cairo_t* cr = p.cr;
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, s * 0.22, -0.12, 0.22, 0.2);
        Body(p, h);
        Ellipse(cr, s * 0.17, 0.18, 0.15, 0.14);
        Body(p, h);
        if (v) {
            Ellipse(cr, s * 0.24, -0.14, 0.07, 0.07);
            Fill(cr, 0xffffff, 0.9);
        }
    }
    Ellipse(cr, 0, 0.03, 0.05, 0.3);
    Flat(p, 0x3b2a1a);
    Line(p, 0, -0.25, -0.12, -0.45, 0x3b2a1a, 1.5 * p.u);
    Line(p, 0, -0.25, 0.12, -0.45, 0x3b2a1a, 1.5 * p.u);
}

// The stalk is drawn first and the cap over its top. The variant changes only the cap, from a
// round dome to a pointed one.
void Mushroom(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    RoundedRect(cr, -0.12, -0.02, 0.24, 0.48, 0.08);
    Body(p, MakeHue(0xf3e6cc));
    cairo_new_path(cr);
    if (v) {
        cairo_move_to(cr, -0.45, 0.05);
        cairo_curve_to(cr, -0.3, -0.2, -0.1, -0.48, 0, -0.48);
        cairo_curve_to(cr, 0.1, -0.48, 0.3, -0.2, 0.45, 0.05);
        cairo_close_path(cr);
    } else {
        // Angles from pi to 2 * pi trace the upper half of the circle because y points down;
        // closing the path draws the flat underside.
        cairo_arc(cr, 0, 0.05, 0.45, M_PI, 2 * M_PI);
        cairo_close_path(cr);
    }
    Body(p, h, -0.45, 0.05);
    // The three spots share one path and one fill. They are placed to land inside the dome and the
    // pointed cap alike.
    Ellipse(cr, -0.2, -0.08, 0.06, 0.05);
    Ellipse(cr, 0.05, -0.25, 0.07, 0.06);
    Ellipse(cr, 0.24, -0.06, 0.05, 0.04);
    Fill(cr, 0xffffff, 0.95);
}

void Ladybug(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The head is painted before the body, which overlaps its lower part.
    Ellipse(cr, 0, -0.3, 0.16, 0.13);
    Flat(p, 0x222222);
    Ellipse(cr, 0, 0.05, 0.36, 0.38);
    Body(p, h, -0.33, 0.43);
    Line(p, 0, -0.32, 0, 0.43, 0x222222, 1.6 * p.u);
    const double spots[6][2] = {{-0.17, -0.08}, {0.17, -0.08}, {-0.2, 0.18},
                                {0.2, 0.18},    {-0.08, 0.32}, {0.08, 0.32}};
    // Takes the first n rows of the table: two upper spots in the plain form, all six in the
    // variant. The table's order therefore decides which spots the plain form shows.
    const int n = v ? 6 : 2;
    for (int i = 0; i < n; ++i)
        Ellipse(cr, spots[i][0], spots[i][1], 0.07, 0.07);
    Fill(cr, 0x222222);
    Shine(cr, -0.15, -0.15, 0.06, 0.04, 0.5);
}

void Apple(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    // The variant is a plain upright oval; the other outline has a dip at the top and two lobes at
    // the foot. Stalk, leaf and shine are shared, so they have to suit both shapes.
    if (v) {
        Ellipse(cr, 0, 0.08, 0.3, 0.4);
    } else {
        cairo_move_to(cr, 0, -0.2);
        cairo_curve_to(cr, 0.3, -0.42, 0.55, -0.05, 0.32, 0.3);
        cairo_curve_to(cr, 0.2, 0.48, 0.05, 0.45, 0, 0.4);
        cairo_curve_to(cr, -0.05, 0.45, -0.2, 0.48, -0.32, 0.3);
        cairo_curve_to(cr, -0.55, -0.05, -0.3, -0.42, 0, -0.2);
        cairo_close_path(cr);
    }
    Body(p, h, -0.35, 0.45);
    Line(p, 0, -0.2, 0.04, -0.42, 0x6b4423, 2.2 * p.u);
    Ellipse(cr, 0.14, -0.36, 0.1, 0.05);
    Flat(p, kLeaf);
    Shine(cr, -0.15, -0.05, 0.06, 0.1);
}

void Snail(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The fleshy part and feelers go first and the shell covers the back. The head is at the
    // right.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.45, 0.42);
    cairo_line_to(cr, 0.35, 0.42);
    cairo_curve_to(cr, 0.45, 0.42, 0.45, 0.1, 0.34, 0.05);
    cairo_line_to(cr, 0.3, 0.3);
    cairo_close_path(cr);
    Body(p, MakeHue(0xc9d98f), 0, 0.45);
    Line(p, 0.36, 0.06, 0.32, -0.12, 0x7d8a4f, 1.4 * p.u);
    Line(p, 0.4, 0.06, 0.46, -0.1, 0x7d8a4f, 1.4 * p.u);
    Ellipse(cr, -0.05, 0.08, 0.32, 0.32);
    Body(p, h, -0.25, 0.4);
    cairo_new_path(cr);
    // The spiral is made of short straight steps of 0.2 radians, winding inwards as t grows. The
    // plain shell makes 2.75 turns and ends at a radius near 0.02; the variant stops after about
    // 1.7 turns, near 0.12.
    for (double t = 0; t < 5.5 * M_PI / (v ? 1.6 : 1.0); t += 0.2) {
        const double r = 0.28 * (1 - t / (6 * M_PI));
        cairo_line_to(cr, -0.05 + r * std::cos(t), 0.08 + r * std::sin(t));
    }
    SetColor(cr, h.dark);
    cairo_set_line_width(cr, 1.6 * p.u);
    cairo_stroke(cr);
}

// --- Cosy room ----------------------------------------------------------------

void Books(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    const uint32_t others[3] = {0x3d5a98, 0x6a994e, 0xe0a526};
    const int n = v ? 4 : 3;
    // The pile is 0.84 high for either count, so three books are 0.28 thick each and four are
    // 0.21. The variant adds a book without changing the pile's height.
    const double bh = 0.84 / n;
    for (int i = 0; i < n; ++i) {
        const double y = 0.46 - (i + 1) * bh;
        // Every second book starts 0.06 further in on the left. Its width shrinks by the same
        // amount, so all the right edges stay in line at 0.40.
        const double inset = (i % 2) * 0.06;
        RoundedRect(cr, -0.44 + inset, y, 0.84 - inset, bh - 0.02, 0.03);
        // Only the top book takes the object's hue; those below keep fixed colours. A change of
        // colour therefore shows on one book and not on the pile.
        Body(p, i == n - 1 ? h : MakeHue(others[i % 3]), y, y + bh);
        cairo_rectangle(cr, 0.3 - inset * 0.5, y + bh * 0.2, 0.06, bh * 0.5);
        Fill(cr, 0xfff4d6, 0.8);
    }
}

void Lamp(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    Ellipse(cr, 0, 0.43, 0.22, 0.06);
    Flat(p, 0x5a4632);
    Line(p, 0, -0.1, 0, 0.42, 0x5a4632, 0.05);
    // The glow goes on before the shade, so the light appears round and below it without washing
    // out its colour.
    Glow(cr, 0, 0.0, 0.35, 0xffe9a0, 0.5);
    cairo_new_path(cr);
    // The variant swaps the straight-sided shade for a lower dome; the foot and pole are common to
    // both.
    if (v) {
        cairo_arc(cr, 0, 0.02, 0.3, M_PI, 2 * M_PI);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, -0.14, -0.42);
        cairo_line_to(cr, 0.14, -0.42);
        cairo_line_to(cr, 0.3, 0.0);
        cairo_line_to(cr, -0.3, 0.0);
        cairo_close_path(cr);
    }
    Body(p, h, -0.42, 0.0);
}

void Frame(const Pen& p, const Hue& h, int v) {
    // The variant swaps the oblong frame for a round one, so the outline, the opening and the ends
    // of the cord all have to change together.
    cairo_t* cr = p.cr;
    // The cord it hangs from.
    cairo_move_to(cr, -0.2, v ? -0.3 : -0.38);
    cairo_line_to(cr, 0, -0.49);
    cairo_line_to(cr, 0.2, v ? -0.3 : -0.38);
    SetColor(cr, 0x5a4632);
    cairo_set_line_width(cr, 1.2 * p.u);
    cairo_stroke(cr);
    cairo_new_path(cr);
    if (v)
        Ellipse(cr, 0, 0, 0.42, 0.42);
    else
        cairo_rectangle(cr, -0.42, -0.38, 0.84, 0.76);
    Body(p, MakeHue(0xd4a24c));
    cairo_save(cr);
    if (v)
        Ellipse(cr, 0, 0, 0.33, 0.33);
    else
        cairo_rectangle(cr, -0.33, -0.29, 0.66, 0.58);
    // Holds the little landscape inside the opening. The green hill reaches down to y = 0.72 and
    // would otherwise spill over the frame.
    cairo_clip_preserve(cr);
    FillVertical(cr, -0.3, Mix(h.light, 0xffffff, 0.3), 0.3, h.base);
    Ellipse(cr, -0.1, 0.42, 0.5, 0.3);
    Fill(cr, 0x5fae4e);
    Ellipse(cr, 0.15, -0.12, 0.08, 0.08);
    Fill(cr, 0xfff3a0);
    cairo_restore(cr);
    // The opening is traced again after the clip is lifted, because a stroke made under the clip
    // would lose the outer half of its width.
    if (v)
        Ellipse(cr, 0, 0, 0.33, 0.33);
    else
        cairo_rectangle(cr, -0.33, -0.29, 0.66, 0.58);
    SetColor(cr, 0x6b4a1a);
    cairo_set_line_width(cr, 1.6 * p.u);
    cairo_stroke(cr);
}

void Cup(const Pen& p, const Hue& h, int v) {
    // Saucer and handle come before the bowl, which covers the inner ends of the handle. The
    // variant makes the bowl straight-sided but keeps its rim at -0.16 and its foot at 0.36, so
    // the drink and the saucer fit either way.
    cairo_t* cr = p.cr;
    Ellipse(cr, 0, 0.4, 0.42, 0.08);
    Body(p, MakeHue(0xf2efe9));
    cairo_new_path(cr);
    cairo_arc(cr, 0.28, 0.05, 0.12, -M_PI / 2, M_PI / 2);
    SetColor(cr, h.dark);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    cairo_new_path(cr);
    if (v) {
        cairo_rectangle(cr, -0.28, -0.16, 0.56, 0.52);
    } else {
        cairo_move_to(cr, -0.3, -0.16);
        cairo_line_to(cr, 0.3, -0.16);
        cairo_curve_to(cr, 0.3, 0.2, 0.2, 0.36, 0, 0.36);
        cairo_curve_to(cr, -0.2, 0.36, -0.3, 0.2, -0.3, -0.16);
        cairo_close_path(cr);
    }
    Body(p, h, -0.16, 0.36);
    Ellipse(cr, 0, -0.16, 0.28, 0.05);
    Fill(cr, 0x6b3e1f);
    // Two wisps of steam, each a curve that bends left and then right round its own x of -0.08 or
    // 0.08.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, i * 0.08, -0.24);
        cairo_curve_to(cr, i * 0.08 - 0.08, -0.32, i * 0.08 + 0.08, -0.38, i * 0.08, -0.46);
        SetColor(cr, 0xffffff, 0.7);
        cairo_set_line_width(cr, 1.4 * p.u);
        cairo_stroke(cr);
    }
}

void Cat(const Pen& p, const Hue& h, int v) {
    // Only the tail depends on the variant: it lies along the ground in the plain form and stands
    // up at the side in the other. It is drawn first, so the body overlaps it.
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    if (v) {
        cairo_move_to(cr, 0.2, 0.38);
        cairo_curve_to(cr, 0.5, 0.3, 0.45, -0.05, 0.38, -0.25);
    } else {
        cairo_move_to(cr, 0.2, 0.38);
        cairo_curve_to(cr, 0.45, 0.45, 0.5, 0.4, 0.48, 0.3);
    }
    SetColor(cr, h.dark);
    cairo_set_line_width(cr, 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Ellipse(cr, 0, 0.15, 0.26, 0.3);
    Body(p, h, -0.15, 0.45);
    Ellipse(cr, -0.02, -0.2, 0.2, 0.17);
    Body(p, h, -0.37, -0.03);
    // The head's centre is at x = -0.02, not 0, hence the same shift on both ears and both eyes.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 0.17 - 0.02, -0.26);
        cairo_line_to(cr, s * 0.16 - 0.02, -0.46);
        cairo_line_to(cr, s * 0.04 - 0.02, -0.34);
        cairo_close_path(cr);
        Body(p, h, -0.46, -0.26);
        Eye(cr, s * 0.08 - 0.02, -0.21, 0.035);
    }
    Ellipse(cr, -0.02, -0.14, 0.03, 0.02);
    Fill(cr, 0xe07a9b);
}

void Clock(const Pen& p, const Hue& h, int v) {
    // The variant gives the case rounded square corners; the dial, marks and hands are the same,
    // so both clocks show the same time.
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    if (v)
        RoundedRect(cr, -0.42, -0.42, 0.84, 0.84, 0.1);
    else
        Ellipse(cr, 0, 0, 0.42, 0.42);
    Body(p, h);
    Ellipse(cr, 0, 0, 0.32, 0.32);
    Flat(p, 0xfffaf0);
    // Steps by three hours, giving marks at 0, 90, 180 and 270 degrees only.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        Line(p, 0.25 * std::cos(a), 0.25 * std::sin(a), 0.29 * std::cos(a), 0.29 * std::sin(a), kInk,
             1.4 * p.u);
    }
    Line(p, 0, 0, 0, -0.22, kInk, 2 * p.u);
    Line(p, 0, 0, 0.15, 0.06, kInk, 2 * p.u);
}

void Cushion(const Pen& p, const Hue& h, int v) {
    // The four edges are curves between the corners. The sides bow inwards to about 0.36 from the
    // middle, so the variant's stripes, which end at 0.3, stay on the cloth.
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42, -0.32);
    cairo_curve_to(cr, -0.1, -0.24, 0.1, -0.24, 0.42, -0.32);
    cairo_curve_to(cr, 0.34, -0.05, 0.34, 0.1, 0.42, 0.36);
    cairo_curve_to(cr, 0.1, 0.28, -0.1, 0.28, -0.42, 0.36);
    cairo_curve_to(cr, -0.34, 0.1, -0.34, -0.05, -0.42, -0.32);
    cairo_close_path(cr);
    Body(p, h, -0.32, 0.36);
    if (v) {
        for (int i = -1; i <= 1; ++i)
            Line(p, -0.3, i * 0.14, 0.3, i * 0.14, Mix(h.light, 0xffffff, 0.4), 2 * p.u);
    } else {
        Ellipse(cr, 0, 0.02, 0.06, 0.06);
        Flat(p, h.dark);
    }
}

void Candle(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    Ellipse(cr, 0, 0.42, 0.3, 0.07);
    Flat(p, 0xc9a24c);
    // The variant is a candle burnt lower. The glow and flame are placed from this height, so they
    // follow the wax while the foot stays at 0.42: the flame's tip is at -0.5 on the tall candle
    // and -0.35 on the short one.
    const double top = v ? -0.05 : -0.2;
    cairo_rectangle(cr, -0.12, top, 0.24, 0.42 - top);
    Body(p, h, top, 0.42);
    Glow(cr, 0, top - 0.14, 0.3, 0xffd27a, 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top - 0.3);
    cairo_curve_to(cr, 0.1, top - 0.15, 0.08, top - 0.02, 0, top - 0.02);
    cairo_curve_to(cr, -0.08, top - 0.02, -0.1, top - 0.15, 0, top - 0.3);
    Fill(cr, 0xffb52e);
}

void Vase(const Pen& p, const Hue& h, int v) {
    // The stems start at the origin, inside the vase, and the vase is painted afterwards to hide
    // their feet. Its mouth has to stay above y = 0 for that to work.
    cairo_t* cr = p.cr;
    for (int i = -1; i <= 1; ++i) {
        Line(p, 0, 0, i * 0.2, -0.3, 0x2f7d32, 1.5 * p.u);
        Ellipse(cr, i * 0.2, -0.34, 0.09, 0.09);
        // The flowers keep fixed colours, yellow in the middle and pink at the sides; only the
        // vase takes the hue.
        Flat(p, i == 0 ? 0xffd23f : 0xff7eb9);
    }
    cairo_new_path(cr);
    if (v) {
        RoundedRect(cr, -0.18, -0.1, 0.36, 0.56, 0.06);
    } else {
        cairo_move_to(cr, -0.1, -0.1);
        cairo_line_to(cr, 0.1, -0.1);
        cairo_curve_to(cr, 0.1, 0.05, 0.3, 0.1, 0.28, 0.3);
        cairo_curve_to(cr, 0.26, 0.46, 0.1, 0.46, 0, 0.46);
        cairo_curve_to(cr, -0.1, 0.46, -0.26, 0.46, -0.28, 0.3);
        cairo_curve_to(cr, -0.3, 0.1, -0.1, 0.05, -0.1, -0.1);
        cairo_close_path(cr);
    }
    Body(p, h, -0.1, 0.46);
    Shine(cr, -0.1, 0.2, 0.04, 0.1);
}

// --- Seaside town ---------------------------------------------------------------

void Boat(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The mast runs a little below the deck line at 0.12 so that the hull, painted later, covers
    // its foot. The variant adds a second sail on the left, and the hue colours the hull alone.
    Line(p, 0, 0.14, 0, -0.45, 0x6b4423, 2 * p.u);
    cairo_move_to(cr, 0.03, -0.42);
    cairo_line_to(cr, 0.36, 0.08);
    cairo_line_to(cr, 0.03, 0.08);
    cairo_close_path(cr);
    Body(p, MakeHue(0xfdfdf5), -0.42, 0.08);
    if (v) {
        cairo_move_to(cr, -0.03, -0.32);
        cairo_line_to(cr, -0.3, 0.08);
        cairo_line_to(cr, -0.03, 0.08);
        cairo_close_path(cr);
        Body(p, MakeHue(0xffd23f), -0.32, 0.08);
    }
    cairo_move_to(cr, -0.48, 0.12);
    cairo_line_to(cr, 0.48, 0.12);
    cairo_line_to(cr, 0.34, 0.34);
    cairo_line_to(cr, -0.34, 0.34);
    cairo_close_path(cr);
    Body(p, h, 0.12, 0.34);
    cairo_rectangle(cr, -0.4, 0.17, 0.8, 0.04);
    Fill(cr, 0xffffff, 0.85);
}

void Gull(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // Sets the height of the wing tips: raised at -0.3 in the variant, hanging at 0.1 in the plain
    // form. The curves, their gradient and the tips are all worked out from it.
    const double lift = v ? -0.3 : 0.1;
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 0.15, lift - 0.1, s * 0.3, lift - 0.1, s * 0.48, lift);
        cairo_curve_to(cr, s * 0.3, lift + 0.05, s * 0.15, 0.02, 0, 0.08);
        cairo_close_path(cr);
        Body(p, MakeHue(0xe9eef2), lift - 0.1, 0.1);
        cairo_move_to(cr, s * 0.36, lift - 0.04);
        cairo_line_to(cr, s * 0.48, lift);
        cairo_line_to(cr, s * 0.36, lift + 0.04);
        // The wing tips are the only place where the hue appears; the rest of the gull is white
        // and grey whatever colour is asked for.
        Fill(cr, h.base);
    }
    Ellipse(cr, 0, 0.06, 0.2, 0.09);
    Body(p, MakeHue(0xffffff), 0, 0.14);
    Ellipse(cr, 0.2, 0.0, 0.08, 0.07);
    Body(p, MakeHue(0xffffff), -0.07, 0.07);
    cairo_move_to(cr, 0.27, -0.01);
    cairo_line_to(cr, 0.38, 0.02);
    cairo_line_to(cr, 0.27, 0.04);
    Fill(cr, 0xffb52e);
}

void Balloon(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0, 0.26);
    cairo_curve_to(cr, 0.08, 0.34, -0.08, 0.4, 0.02, 0.48);
    SetColor(cr, 0x666666);
    cairo_set_line_width(cr, 1.2 * p.u);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The variant is a heart, built from two curves that meet at the notch on top and the point
    // below. Both shapes end near y = 0.28, where the knot and the string begin.
    if (v) {
        cairo_move_to(cr, 0, 0.26);
        cairo_curve_to(cr, -0.56, -0.1, -0.3, -0.56, 0, -0.3);
        cairo_curve_to(cr, 0.3, -0.56, 0.56, -0.1, 0, 0.26);
        cairo_close_path(cr);
    } else {
        Ellipse(cr, 0, -0.1, 0.36, 0.38);
    }
    Body(p, h, -0.48, 0.28);
    cairo_move_to(cr, -0.05, 0.31);
    cairo_line_to(cr, 0.05, 0.31);
    cairo_line_to(cr, 0, 0.26);
    cairo_close_path(cr);
    Fill(cr, h.dark);
    Shine(cr, -0.11, -0.25, 0.06, 0.1, 0.6);
}

void Shell(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0.42);
    cairo_curve_to(cr, -0.55, 0.1, -0.4, -0.42, 0, -0.42);
    cairo_curve_to(cr, 0.4, -0.42, 0.55, 0.1, 0, 0.42);
    cairo_close_path(cr);
    Body(p, h, -0.42, 0.42);
    // The ribs fan out from one point near the foot. With three ribs, t is -0.25, 0 and 0.25, so
    // they end at x = -0.2, 0 and 0.2; with six they are closer together and spread wider.
    const int n = v ? 3 : 6;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 1.0) / (n + 1) - 0.5;
        cairo_move_to(cr, 0, 0.4);
        cairo_line_to(cr, t * 0.8, -0.36);
    }
    SetColor(cr, h.dark);
    cairo_set_line_width(cr, 1.2 * p.u);
    cairo_stroke(cr);
}

void Starfish(const Pen& p, const Hue& h, int v) {
    StarPath(p.cr, 0, 0.04, v ? 6 : 5, 0.46, 0.2);
    Body(p, h);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        Ellipse(p.cr, 0.2 * std::cos(a), 0.04 + 0.2 * std::sin(a), 0.03, 0.03);
    }
    Fill(p.cr, 0xffffff, 0.7);
}

void Crab(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // Legs, arms and claws of one side, then of the other. They come before the body, which covers
    // their inner ends. The variant only enlarges the claws.
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i)
            Line(p, s * 0.2, 0.15 + i * 0.07, s * 0.44, 0.3 + i * 0.06, h.dark, 1.6 * p.u);
        Line(p, s * 0.22, 0.0, s * 0.34, -0.2, h.dark, 2 * p.u);
        Ellipse(cr, s * 0.36, -0.26, v ? 0.14 : 0.09, v ? 0.12 : 0.08);
        Body(p, h, -0.36, -0.16);
    }
    Ellipse(cr, 0, 0.14, 0.3, 0.2);
    Body(p, h, -0.06, 0.34);
    Line(p, -0.08, -0.02, -0.1, -0.12, kInk, 1.4 * p.u);
    Line(p, 0.08, -0.02, 0.1, -0.12, kInk, 1.4 * p.u);
    Eye(cr, -0.1, -0.14, 0.04);
    Eye(cr, 0.1, -0.14, 0.04);
}

void Umbrella(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    Line(p, 0, -0.3, 0.04, 0.46, 0xd9d2c0, 2.5 * p.u);
    // An odd number of panels, three or five, puts the hue on both outermost panels, with white
    // ones between. The panels split the upper half circle evenly, so five take 36 degrees each.
    const int n = v ? 3 : 5;
    for (int i = 0; i < n; ++i) {
        const double a0 = M_PI + i * M_PI / n, a1 = M_PI + (i + 1) * M_PI / n;
        cairo_new_path(cr);
        // Starting at the centre makes each panel a closed wedge, as the arc is joined on from
        // there.
        cairo_move_to(cr, 0, -0.02);
        cairo_arc(cr, 0, -0.02, 0.46, a0, a1);
        cairo_close_path(cr);
        Body(p, i % 2 ? MakeHue(0xfdfdf5) : h, -0.48, 0);
    }
}

void Lifebuoy(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The number of segments must stay even, or two of the same colour would meet where the ring
    // closes.
    const int n = v ? 8 : 4;
    for (int i = 0; i < n; ++i) {
        const double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 0.44, a0, a1);
        // The inner edge has to run backwards from a1 to a0 to make one piece of the ring. A
        // forward arc would go the long way round the circle instead.
        cairo_arc_negative(cr, 0, 0, 0.22, a1, a0);
        cairo_close_path(cr);
        Body(p, i % 2 ? MakeHue(0xfdfdf5) : h);
    }
}

// --- Toy shop ---------------------------------------------------------------------

void ToyBlock(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The variant changes only the letter. Drawing the block mirrored would turn a B back to
    // front.
    RoundedRect(cr, -0.4, -0.4, 0.8, 0.8, 0.08);
    Body(p, h);
    RoundedRect(cr, -0.3, -0.3, 0.6, 0.6, 0.05);
    Fill(cr, 0xffffff, 0.85);
    SelectFont(cr, 0.5, true);
    TextCentred(cr, v ? "B" : "A", 0, 0, h.dark);
}

void Ball(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    Ellipse(cr, 0, 0, 0.44, 0.44);
    Body(p, h, -0.44, 0.44);
    // The pattern is clipped to the ball because the plain form's band is 1 wide and the ball only
    // 0.88. The restore lifts the clip again before the shine.
    cairo_save(cr);
    Ellipse(cr, 0, 0, 0.44, 0.44);
    cairo_clip(cr);
    if (v) {
        StarPath(cr, 0, 0, 5, 0.22, 0.1);
        Fill(cr, 0xffffff, 0.95);
    } else {
        cairo_rectangle(cr, -0.5, -0.08, 1, 0.16);
        Fill(cr, 0xffffff, 0.95);
    }
    cairo_restore(cr);
    Shine(cr, -0.16, -0.2, 0.1, 0.07);
}

void Robot(const Pen& p, const Hue& h, int v) {
    // The variant rounds the head and leaves the rest alone; the eyes are placed to sit inside
    // either head. The arms are 0.06 of the square wide, so they thicken with the robot, unlike
    // the thin aerial.
    cairo_t* cr = p.cr;
    Line(p, 0, -0.32, 0, -0.45, 0x8a8f99, 2 * p.u);
    Ellipse(cr, 0, -0.46, 0.04, 0.04);
    Fill(cr, 0xff5a5f);
    cairo_new_path(cr);
    if (v)
        Ellipse(cr, 0, -0.18, 0.2, 0.15);
    else
        RoundedRect(cr, -0.2, -0.33, 0.4, 0.28, 0.05);
    Body(p, h, -0.33, -0.05);
    Eye(cr, -0.08, -0.19, 0.045);
    Eye(cr, 0.08, -0.19, 0.045);
    RoundedRect(cr, -0.25, -0.02, 0.5, 0.34, 0.05);
    Body(p, h, -0.02, 0.32);
    RoundedRect(cr, -0.12, 0.06, 0.24, 0.1, 0.02);
    Fill(cr, 0xfff3a0);
    Line(p, -0.25, 0.04, -0.38, 0.22, h.dark, 0.06);
    Line(p, 0.25, 0.04, 0.38, 0.22, h.dark, 0.06);
    cairo_rectangle(cr, -0.18, 0.32, 0.12, 0.14);
    cairo_rectangle(cr, 0.06, 0.32, 0.12, 0.14);
    Flat(p, 0x5b6270);
}

void Kite(const Pen& p, const Hue& h, int v) {
    // String and bows are drawn first so that the kite lies over their upper end. The variant
    // moves the side corners down and in, which gives an even diamond, while the top and bottom
    // corners stay put.
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0, 0.2);
    cairo_curve_to(cr, 0.1, 0.3, -0.1, 0.36, 0.05, 0.48);
    SetColor(cr, 0x555555);
    cairo_set_line_width(cr, 1.2 * p.u);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        const double y = 0.3 + i * 0.1;
        cairo_move_to(cr, 0.03, y);
        cairo_line_to(cr, -0.06, y - 0.04);
        cairo_line_to(cr, -0.06, y + 0.04);
        cairo_close_path(cr);
        Fill(cr, 0xff5a5f);
    }
    cairo_new_path(cr);
    if (v) {
        cairo_move_to(cr, 0, -0.46);
        cairo_line_to(cr, 0.3, -0.12);
        cairo_line_to(cr, 0, 0.22);
        cairo_line_to(cr, -0.3, -0.12);
    } else {
        cairo_move_to(cr, 0, -0.46);
        cairo_line_to(cr, 0.34, -0.2);
        cairo_line_to(cr, 0, 0.22);
        cairo_line_to(cr, -0.34, -0.2);
    }
    cairo_close_path(cr);
    Body(p, h, -0.46, 0.22);
    Line(p, 0, -0.46, 0, 0.22, h.dark, 1.2 * p.u);
    Line(p, -0.32, -0.16, 0.32, -0.16, h.dark, 1.2 * p.u);
}

void SweetJar(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // Round or straight-sided, the jar spans -0.24 to 0.44, so the lid fits the top and the base
    // line holds for both.
    cairo_new_path(cr);
    if (v)
        Ellipse(cr, 0, 0.1, 0.36, 0.34);
    else
        RoundedRect(cr, -0.32, -0.24, 0.64, 0.68, 0.1);
    // The glass is painted by hand because Body has no way to make a fill partly clear.
    SetColor(cr, 0xdff4ff, 0.55);
    cairo_fill_preserve(cr);
    SetColor(cr, 0x7aa6c2);
    cairo_set_line_width(cr, 1.2 * p.u);
    cairo_stroke(cr);
    const uint32_t sweets[4] = {0xff5a5f, 0xffd23f, 0x3a86ff, 0x2ec4b6};
    for (int i = 0; i < 9; ++i) {
        // Lays nine sweets out in three rows of three. Number 5 has column 2 and row 1, so it lies
        // at x = 0.2, y = 0.15, and takes colour 5 % 4 = 1, the yellow. Only the lid takes the
        // hue.
        const double x = -0.2 + (i % 3) * 0.2, y = 0.02 + (i / 3) * 0.13;
        Ellipse(cr, x, y, 0.08, 0.07);
        Flat(p, sweets[i % 4]);
    }
    Shine(cr, -0.2, 0.0, 0.04, 0.16, 0.6);
    RoundedRect(cr, -0.26, -0.36, 0.52, 0.12, 0.03);
    Body(p, h, -0.36, -0.24);
}

void Car(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, -0.46, 0.22);
    cairo_line_to(cr, -0.46, 0.0);
    cairo_line_to(cr, -0.22, -0.02);
    // The variant raises the roof from -0.2 to -0.28 and carries it further to the right. The
    // window below repeats the same choices, so a change to the roof line needs one there too.
    cairo_line_to(cr, -0.12, v ? -0.28 : -0.2);
    cairo_line_to(cr, v ? 0.3 : 0.16, v ? -0.28 : -0.2);
    cairo_line_to(cr, v ? 0.36 : 0.26, -0.02);
    cairo_line_to(cr, 0.46, 0.04);
    cairo_line_to(cr, 0.46, 0.22);
    cairo_close_path(cr);
    Body(p, h, -0.28, 0.22);
    cairo_move_to(cr, -0.09, -0.15 - (v ? 0.07 : 0));
    cairo_line_to(cr, v ? 0.26 : 0.13, -0.15 - (v ? 0.07 : 0));
    cairo_line_to(cr, v ? 0.3 : 0.2, -0.03);
    cairo_line_to(cr, -0.16, -0.03);
    cairo_close_path(cr);
    Fill(cr, 0xcfefff);
    // The wheels go on after the body so that they cover its lower edge.
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, s * 0.26, 0.24, 0.11, 0.11);
        Flat(p, 0x2b2b2b);
        Ellipse(cr, s * 0.26, 0.24, 0.04, 0.04);
        Fill(cr, 0xcccccc);
    }
}

void Duck(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, -0.45, -0.02);
    cairo_curve_to(cr, -0.4, 0.4, 0.3, 0.42, 0.4, 0.12);
    cairo_line_to(cr, -0.2, 0.02);
    cairo_close_path(cr);
    Body(p, h, -0.02, 0.38);
    Ellipse(cr, 0.18, -0.16, 0.18, 0.18);
    Body(p, h, -0.34, 0.02);
    cairo_move_to(cr, 0.32, -0.18);
    // The variant's beak is longer and tips up instead of down; nothing else on the duck changes.
    cairo_line_to(cr, v ? 0.5 : 0.46, v ? -0.2 : -0.12);
    cairo_line_to(cr, 0.32, -0.08);
    cairo_close_path(cr);
    Flat(p, 0xff8c2a);
    Eye(cr, 0.22, -0.2, 0.035);
    Ellipse(cr, -0.06, 0.12, 0.16, 0.08);
    Fill(cr, h.dark, 0.6);
}

void Top(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    Line(p, 0, -0.46, 0, -0.2, 0x8a5a2b, 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42, -0.12);
    cairo_curve_to(cr, -0.42, -0.3, 0.42, -0.3, 0.42, -0.12);
    cairo_line_to(cr, 0, 0.46);
    cairo_close_path(cr);
    Body(p, h, -0.3, 0.46);
    cairo_save(cr);
    // The outline is traced a second time because Body has used up the first one. As a clip it
    // trims the bands, which are wider than the toy, to its tapering sides.
    cairo_move_to(cr, -0.42, -0.12);
    cairo_curve_to(cr, -0.42, -0.3, 0.42, -0.3, 0.42, -0.12);
    cairo_line_to(cr, 0, 0.46);
    cairo_close_path(cr);
    cairo_clip(cr);
    const int n = v ? 3 : 1;
    // One band in the plain form, three in the variant, 0.16 apart and filled together.
    for (int i = 0; i < n; ++i)
        cairo_rectangle(cr, -0.5, -0.1 + i * 0.16, 1, 0.06);
    Fill(cr, 0xffffff, 0.9);
    cairo_restore(cr);
}

void Teddy(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // Ears, feet and arms come in pairs before the body and head, which then overlap their inner
    // parts.
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, s * 0.16, -0.36, 0.08, 0.08);
        Body(p, h, -0.44, -0.28);
        Ellipse(cr, s * 0.2, 0.38, 0.1, 0.08);
        Body(p, h, 0.3, 0.46);
        Ellipse(cr, s * 0.26, 0.1, 0.08, 0.13);
        Body(p, h, -0.03, 0.23);
    }
    Ellipse(cr, 0, 0.16, 0.22, 0.25);
    Body(p, h, -0.09, 0.41);
    Ellipse(cr, 0, -0.2, 0.2, 0.18);
    Body(p, h, -0.38, -0.02);
    Ellipse(cr, 0, -0.14, 0.08, 0.06);
    Fill(cr, Mix(h.light, 0xffffff, 0.4));
    Eye(cr, -0.08, -0.24, 0.03);
    Eye(cr, 0.08, -0.24, 0.03);
    if (v) {
        // The variant's bow is a single outline that crosses itself at the centre. The two halves
        // wind in opposite directions, and cairo's default rule fills both, as it only leaves out
        // areas whose count is zero.
        cairo_move_to(cr, 0, 0.0);
        cairo_line_to(cr, -0.12, -0.06);
        cairo_line_to(cr, -0.12, 0.06);
        cairo_line_to(cr, 0.12, -0.06);
        cairo_line_to(cr, 0.12, 0.06);
        cairo_close_path(cr);
        Flat(p, 0xff5a5f);
    }
}

// --- Night sky --------------------------------------------------------------------

void Planet(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The ring is drawn in two halves so that it seems to pass round the globe: the far half here,
    // before the globe, and the near half after it.
    if (v) {
        cairo_save(cr);
        cairo_rotate(cr, -0.35);
        cairo_new_path(cr);
        cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rotate(cr, -0.35);
        // Squashing a unit circle gives the ring's flat ellipse. The scale is undone before the
        // stroke, so the band stays 0.05 thick all round.
        cairo_scale(cr, 0.48, 0.13);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Mix(h.light, 0xffffff, 0.3));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
    }
    // The ringed planet is smaller, 0.28 against 0.42, to leave room for a ring that reaches 0.48
    // to each side.
    Ellipse(cr, 0, 0, v ? 0.28 : 0.42, v ? 0.28 : 0.42);
    Body(p, h);
    cairo_save(cr);
    Ellipse(cr, 0, 0, v ? 0.28 : 0.42, v ? 0.28 : 0.42);
    cairo_clip(cr);
    cairo_rectangle(cr, -0.5, -0.1, 1, 0.07);
    cairo_rectangle(cr, -0.5, 0.1, 1, 0.05);
    Fill(cr, h.dark, 0.4);
    cairo_restore(cr);
    if (v) {
        cairo_save(cr);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 0.48, 0.13);
        // Angles from 0 to pi are the lower half, the one nearer the viewer, using the same tilt
        // and scale as the far half so that the two ends meet.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        SetColor(cr, Mix(h.light, 0xffffff, 0.3));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
    }
    Shine(cr, -0.12, -0.14, 0.08, 0.05, 0.45);
}

void Rocket(const Pen& p, const Hue& h, int v) {
    // Flame and fins are painted first and the hull covers their roots. The variant adds a second
    // porthole.
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, -0.08, 0.32);
    cairo_line_to(cr, 0, 0.5);
    cairo_line_to(cr, 0.08, 0.32);
    Fill(cr, 0xffb52e);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 0.12, 0.05);
        cairo_line_to(cr, s * 0.28, 0.32);
        cairo_line_to(cr, s * 0.1, 0.3);
        cairo_close_path(cr);
        Body(p, MakeHue(0xff5a5f), 0.05, 0.32);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.48);
    cairo_curve_to(cr, 0.2, -0.3, 0.16, 0.1, 0.12, 0.32);
    cairo_line_to(cr, -0.12, 0.32);
    cairo_curve_to(cr, -0.16, 0.1, -0.2, -0.3, 0, -0.48);
    cairo_close_path(cr);
    Body(p, MakeHue(0xf2f2f7), -0.48, 0.32);
    const int n = v ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        Ellipse(cr, 0, -0.15 + i * 0.2, 0.07, 0.07);
        // The gradient moves down with each porthole so that both are shaded alike. These are the
        // only parts in the object's hue; the hull and fins have fixed colours.
        Body(p, h, -0.22 + i * 0.2, -0.08 + i * 0.2);
    }
}

void Star(const Pen& p, const Hue& h, int v) {
    // The glow must lie beneath the star. The variant has four points with a smaller inner radius,
    // which makes the tips sharper.
    Glow(p.cr, 0, 0, 0.5, h.light, 0.4);
    StarPath(p.cr, 0, 0.02, v ? 4 : 5, 0.44, v ? 0.14 : 0.2);
    Body(p, h);
}

void Moon(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The hue is mixed into a fixed cream colour, so the moon is only tinted by the colour asked
    // for.
    const Hue moon = MakeHue(Mix(0xf4e9c1, h.base, 0.4));
    if (v) {
        Ellipse(cr, 0, 0, 0.42, 0.42);
        Body(p, moon);
        Ellipse(cr, -0.12, -0.1, 0.1, 0.1);
        Ellipse(cr, 0.15, 0.12, 0.07, 0.07);
        Ellipse(cr, 0.05, -0.2, 0.05, 0.05);
        Fill(cr, 0xcfc193);
    } else {
        cairo_new_path(cr);
        // The crescent is one outline: the long way round the outer circle, leaving a gap at the
        // right, then back along a smaller circle centred at x = 0.22 that bites into it as far as
        // x = -0.11. Short straight lines join the ends of the arcs.
        cairo_arc(cr, 0, 0, 0.42, 0.6, 2 * M_PI - 0.6);
        cairo_arc_negative(cr, 0.22, 0, 0.33, 2 * M_PI - 1.25, 1.25);
        cairo_close_path(cr);
        Body(p, moon);
    }
}

void Satellite(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    for (int s = -1; s <= 1; s += 2) {
        Line(p, s * 0.1, 0, s * 0.2, 0, 0x9aa0aa, 2 * p.u);
        // A rectangle is given by its left edge, so the sign alone cannot mirror it: the right
        // panel starts at 0.2 and the left one at -0.48, and both are 0.28 wide. The variant makes
        // the panels taller.
        cairo_rectangle(cr, s > 0 ? 0.2 : -0.48, v ? -0.16 : -0.1, 0.28, v ? 0.32 : 0.2);
        Body(p, MakeHue(0x3a6bd8), -0.16, 0.16);
        Line(p, s * 0.34, -0.16, s * 0.34, 0.16, 0xa8dcff, 1 * p.u);
    }
    RoundedRect(cr, -0.12, -0.16, 0.24, 0.32, 0.04);
    Body(p, h, -0.16, 0.16);
    Line(p, 0, -0.16, 0, -0.34, 0x9aa0aa, 1.5 * p.u);
    cairo_new_path(cr);
    // The lower half circle is left open. Filling closes it by itself, but the outline does not
    // run across the top of the dish.
    cairo_arc(cr, 0, -0.36, 0.1, 0, M_PI);
    Flat(p, 0xe6e6e6);
}

void Ufo(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    // The light beam comes first, then the cabin, then the hull, which covers the top of the beam
    // and the foot of the cabin at -0.06. The variant changes the cabin from a dome to a box.
    cairo_move_to(cr, -0.12, 0.1);
    cairo_line_to(cr, 0.12, 0.1);
    cairo_line_to(cr, 0.3, 0.48);
    cairo_line_to(cr, -0.3, 0.48);
    cairo_close_path(cr);
    Fill(cr, 0xfff3a0, 0.35);
    cairo_new_path(cr);
    if (v)
        cairo_rectangle(cr, -0.16, -0.26, 0.32, 0.2);
    else
        cairo_arc(cr, 0, -0.06, 0.2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, 0xbff2ff, 0.85);
    cairo_fill_preserve(cr);
    SetColor(cr, 0x3a7a9a);
    cairo_set_line_width(cr, 1 * p.u);
    cairo_stroke(cr);
    Ellipse(cr, 0, 0.02, 0.46, 0.12);
    Body(p, h, -0.1, 0.14);
    for (int i = -2; i <= 2; ++i)
        Ellipse(cr, i * 0.16, 0.04, 0.03, 0.03);
    Fill(cr, 0xfff3a0);
}

void Comet(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0.3, -0.3 + (v ? 0 : 0.1));
    cairo_line_to(cr, -0.48, v ? 0.48 : 0.22);
    cairo_line_to(cr, 0.1, -0.08);
    cairo_close_path(cr);
    // The gradient follows the tail from the head to its far end and fades to nothing there. It
    // needs a slant and clear colours, which Body does not offer, and the tail gets no outline.
    cairo_pattern_t* g = cairo_pattern_create_linear(0.3, -0.25, -0.45, 0.4);
    AddStop(g, 0, h.light, 0.9);
    AddStop(g, 1, h.base, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The head is painted over the wide end of the tail, in a paler mix of the hue.
    Ellipse(cr, 0.26, -0.24, 0.14, 0.14);
    Body(p, MakeHue(Mix(h.light, 0xffffff, 0.5)), -0.38, -0.1);
}

void Asteroid(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    const double r[8] = {0.42, 0.36, 0.44, 0.34, 0.4, 0.3, 0.43, 0.37};
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        // Eight corners 45 degrees apart, each with its own radius. The variant starts three
        // places further on in the list and shrinks by a tenth, so its first corner is 0.34 * 0.9
        // = 0.306 from the centre where the plain one is at 0.42.
        const double rr = v ? r[(i + 3) % 8] * 0.9 : r[i];
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a) * 0.85);
    }
    cairo_close_path(cr);
    Body(p, MakeHue(Mix(h.base, 0x8a8078, 0.6)));
    Ellipse(cr, -0.1, -0.06, 0.08, 0.07);
    Ellipse(cr, 0.14, 0.1, 0.06, 0.05);
    Fill(cr, 0x000000, 0.25);
}

void Crystal(const Pen& p, const Hue& h, int v) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    if (v) {
        cairo_move_to(cr, 0, -0.46);
        cairo_line_to(cr, 0.3, 0);
        cairo_line_to(cr, 0, 0.46);
        cairo_line_to(cr, -0.3, 0);
    } else {
        cairo_move_to(cr, -0.2, -0.3);
        cairo_line_to(cr, 0.2, -0.3);
        cairo_line_to(cr, 0.42, -0.08);
        cairo_line_to(cr, 0, 0.42);
        cairo_line_to(cr, -0.42, -0.08);
    }
    cairo_close_path(cr);
    Body(p, h);
    // The bright line joins the two widest corners, so its ends have to match the outline chosen
    // above: y = 0 for the lozenge and -0.08 for the cut gem.
    cairo_move_to(cr, v ? -0.3 : -0.42, v ? 0 : -0.08);
    cairo_line_to(cr, v ? 0.3 : 0.42, v ? 0 : -0.08);
    SetColor(cr, 0xffffff, 0.6);
    cairo_set_line_width(cr, 1.2 * p.u);
    cairo_stroke(cr);
    Shine(cr, -0.08, -0.16, 0.06, 0.04, 0.7);
}

using DrawFn = void (*)(const Pen&, const Hue&, int);

// Keeps a kind's description next to the function that draws it, so the two cannot get out of
// step.
struct KindEntry {
    KindInfo info;
    DrawFn draw;
};

// Rows are themes and columns are kinds, and Kind and DrawObject use the same indices, so moving
// an entry changes what its number draws. A row left short would compile, with a null draw
// function in each gap. Ball serves both the beach ball and the toy shop's ball.
const KindEntry kKinds[kThemes][kKindsPerTheme] = {
    {{{"flower", Footing::Ground, true, Turn::None, false, true}, Flower},
     {{"pot plant", Footing::Ground, true, Turn::None, false, true}, PotPlant},
     {{"bird", Footing::Anywhere, false, Turn::Mirror, true}, Bird},
     {{"watering can", Footing::Ground, true, Turn::Mirror, true}, WateringCan},
     {{"butterfly", Footing::Anywhere, false, Turn::None, false}, Butterfly},
     {{"mushroom", Footing::Ground, true, Turn::None, false}, Mushroom},
     {{"ladybird", Footing::Ground, false, Turn::None, false}, Ladybug},
     {{"apple", Footing::Ground, true, Turn::None, false}, Apple},
     {{"snail", Footing::Ground, true, Turn::Mirror, true}, Snail}},
    {{{"books", Footing::Ground, true, Turn::Mirror, true}, Books},
     {{"lamp", Footing::Ground, true, Turn::None, false, true}, Lamp},
     {{"frame", Footing::Wall, false, Turn::Tilt, false}, Frame},
     {{"cup", Footing::Ground, true, Turn::Mirror, false}, Cup},
     {{"cat", Footing::Ground, true, Turn::Mirror, false}, Cat},
     {{"clock", Footing::Wall, false, Turn::None, false}, Clock},
     {{"cushion", Footing::Ground, true, Turn::None, true}, Cushion},
     {{"candle", Footing::Ground, true, Turn::None, false, true}, Candle},
     {{"vase", Footing::Ground, true, Turn::None, false, true}, Vase}},
    {{{"boat", Footing::Water, false, Turn::Mirror, true}, Boat},
     {{"gull", Footing::Anywhere, false, Turn::Mirror, true}, Gull},
     {{"beach ball", Footing::Ground, true, Turn::None, false}, Ball},
     {{"balloon", Footing::Anywhere, false, Turn::None, false, true}, Balloon},
     {{"umbrella", Footing::Ground, true, Turn::Tilt, false, true}, Umbrella},
     {{"shell", Footing::Ground, true, Turn::None, false}, Shell},
     {{"starfish", Footing::Ground, true, Turn::None, false}, Starfish},
     {{"crab", Footing::Ground, true, Turn::None, true}, Crab},
     {{"lifebuoy", Footing::Water, false, Turn::None, false}, Lifebuoy}},
    {{{"block", Footing::Ground, true, Turn::None, false, false, true}, ToyBlock},
     {{"ball", Footing::Ground, true, Turn::None, false}, Ball},
     {{"robot", Footing::Ground, true, Turn::None, false, true}, Robot},
     {{"kite", Footing::Anywhere, false, Turn::Tilt, false}, Kite},
     {{"sweet jar", Footing::Ground, true, Turn::None, false}, SweetJar},
     {{"car", Footing::Ground, true, Turn::Mirror, true}, Car},
     {{"duck", Footing::Ground, true, Turn::Mirror, true}, Duck},
     {{"top", Footing::Ground, true, Turn::None, false}, Top},
     {{"teddy", Footing::Ground, true, Turn::None, false, true}, Teddy}},
    {{{"planet", Footing::Anywhere, false, Turn::None, false}, Planet},
     {{"rocket", Footing::Anywhere, false, Turn::Tilt, false, true}, Rocket},
     {{"star", Footing::Anywhere, false, Turn::None, false}, Star},
     {{"moon", Footing::Anywhere, false, Turn::Mirror, false}, Moon},
     {{"satellite", Footing::Anywhere, false, Turn::Tilt, true}, Satellite},
     {{"ufo", Footing::Anywhere, false, Turn::Tilt, true}, Ufo},
     {{"comet", Footing::Anywhere, false, Turn::Mirror, true}, Comet},
     {{"asteroid", Footing::Anywhere, false, Turn::None, false}, Asteroid},
     {{"crystal", Footing::Anywhere, false, Turn::None, false}, Crystal}},
};

// One row of colours for each theme, in theme order. A row with too few entries would be filled up
// with 0, which is black.
const uint32_t kPalettes[kThemes][kPaletteSize] = {
    {0xff4f5e, 0xff9f1c, 0xffd23f, 0xff7eb9, 0x9b5de5, 0x3a86ff, 0x2ec4b6, 0xf4f1de},
    {0xd64545, 0xe0a526, 0x2a9d8f, 0x3d5a98, 0xe07a9b, 0x6a994e, 0x8e6bbf, 0xe76f51},
    {0xe63946, 0x1d6fd8, 0xffc93c, 0x2ec4b6, 0xf4845f, 0x7b5ea7, 0xff7eb9, 0x43aa8b},
    {0xff4757, 0x3a86ff, 0xffd23f, 0x2ed573, 0xa55eea, 0xff7f50, 0x1ec8e0, 0xff6fb5},
    {0xff8c42, 0x4cc9f0, 0xf72585, 0x9ef01a, 0xffd60a, 0xe63946, 0xb388ff, 0x4895ef},
};

} // namespace

// Returns a reference into the constant table, good for the whole run. The indices are used as
// they come, so theme and kind must lie within the table.
const KindInfo& Kind(int theme, int kind) { return kKinds[theme][kind].info; }
// Points at the first of kPaletteSize colours in the theme's row; the caller must not read past
// them.
const uint32_t* Palette(int theme) { return kPalettes[theme]; }

// Centre and size are in the caller's units; the colour becomes the hue that the draw function
// shades with. The angle is in radians, and a stretch of 1 leaves the width alone. The context's
// settings are put back at the end, but the caller's current path is lost.
void DrawObject(cairo_t* cr, int theme, int kind, double cx, double cy, double size, uint32_t colour,
                int variant, bool mirrored, double angle, double stretch) {
    const KindEntry& entry = kKinds[theme][kind];
    cairo_save(cr);
    cairo_new_path(cr);
    // The shadow takes a little of the square; the object the rest.
    const double body = size * (entry.info.hasShadow ? 0.9 : 0.97);
    // The shadow is painted before the object's own transform is set, so it neither tilts nor
    // flips and always falls a little to the right. For size 100 the body is 90 and the shadow's
    // centre lies 4 to the right and 39.6 below the centre, under the object's feet.
    if (entry.info.hasShadow) {
        cairo_save(cr);
        cairo_translate(cr, cx + size * 0.04, cy + body * 0.44);
        // The stretch applies here too, to keep the shadow as wide as the object above it.
        cairo_scale(cr, body * 0.42 * stretch, body * 0.07);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, 0x000000, 0.22);
        cairo_fill(cr);
    }
    // Cairo applies the latest transform first: a point is scaled and flipped, then turned, then
    // moved into place. The stretch therefore follows the object's own width, and mirroring does
    // not reverse the angle.
    cairo_translate(cr, cx, cy - size * 0.02);
    cairo_rotate(cr, angle);
    // A negative x scale flips the object left to right about its centre.
    cairo_scale(cr, (mirrored ? -body : body) * stretch, body);
    // Only body goes into the pen's pixel size, so with a stretch other than 1 upright outlines
    // come out wider or narrower than level ones.
    entry.draw(Pen{cr, 1.0 / body}, MakeHue(colour), variant);
    cairo_restore(cr);
}

} // namespace artgen::twinsight
