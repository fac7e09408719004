/*
 * Draws the shared look of the game's art with cairo: glossy panels and buttons, outlined
 * lettering, the logo, glows and tick badges, and turns finished canvases into PNG bytes. Shapes
 * are built from back to front, with a shadow first, then a body shaded from a hue's light through
 * to its dark, then highlights or outlines. Buttons end by handing their label to the lettering
 * code. The drawing functions leave their colour, line width and similar settings behind in the
 * context, so callers should set their own before drawing more.
 */
#include "twinsight_style.h"

#include "png_encode.h"

#include <cmath>

namespace artgen::twinsight {

// Field order is light, base, dark, which is also the order the gradients run from top to bottom;
// the fixed hues below follow it too.
Hue MakeHue(uint32_t base) { return {Mix(base, 0xffffff, 0.45), base, Mix(base, 0x000000, 0.42)}; }

const Hue kGreenHue = {0xb4f58a, 0x4cc93a, 0x1f7a1c};
const Hue kOrangeHue = {0xffd08a, 0xff8c2a, 0xb34a0a};
const Hue kBlueHue = {0xa8dcff, 0x3d9bf0, 0x1a4fa0};
const Hue kRedHue = {0xffa5a0, 0xf04a4a, 0x991c27};
const Hue kPurpleHue = {0xdcbcff, 0x9b5de5, 0x55258f};
const Hue kYellowHue = {0xfff3a0, 0xffc928, 0xbf7a06};
const Hue kTealHue = {0xa6f5e6, 0x25c2a0, 0x0d7563};

void Glow(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    // Both stops carry the same colour, so only the opacity falls off, reaching zero exactly at
    // radius r.
    AddStop(p, 0, rgb, alpha);
    AddStop(p, 1, rgb, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A larger shade mixes more kInk into all three tones, while the gloss stays the same. The drop
// shadow reaches 0.5 past the right edge and 2.5 below the box, so the canvas needs that much room
// around it.
void GlossPanel(cairo_t* cr, double x, double y, double w, double h, double r, const Hue& hue, double shade) {
    const uint32_t light = Mix(hue.light, kInk, shade);
    const uint32_t base = Mix(hue.base, kInk, shade);
    const uint32_t dark = Mix(hue.dark, kInk, shade);
    cairo_new_path(cr);
    RoundedRect(cr, x + 0.5, y + 2.5, w, h, r);
    SetColor(cr, 0x000000, 0.28);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(body, 0, light);
    AddStop(body, 0.5, base);
    AddStop(body, 1, dark);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetColor(cr, Mix(dark, kInk, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The highlight is inset by 3 on both sides and covers 45% of the height, 18 units on a panel
    // 40 high. Its radius shrinks with the inset but never below 1.
    RoundedRect(cr, x + 3, y + 2, w - 6, h * 0.45, std::fmax(1, r - 2.5));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 2, 0, y + 2 + h * 0.45);
    AddStop(gloss, 0, 0xffffff, 0.6);
    AddStop(gloss, 1, 0xffffff, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

void Lettering(cairo_t* cr, const char* text, double cx, double cy, double size, uint32_t fill,
               uint32_t outline) {
    SelectFont(cr, size, true);
    cairo_new_path(cr);
    TextPathCentred(cr, text, cx, cy + size * 0.08);
    SetColor(cr, 0x000000, 0.4);
    cairo_set_line_width(cr, std::fmax(2, size * 0.16));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // The outline is stroked first and the fill laid over it, which hides the inner half of the
    // stroke. At size 20 the stroke is 3 wide and 1.5 of it shows around the letters; the minimum
    // of 2 keeps small text outlined.
    TextPathCentred(cr, text, cx, cy);
    SetColor(cr, outline);
    cairo_set_line_width(cr, std::fmax(2, size * 0.15));
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

// The face is 5 units shorter than h, and the darker lip below it takes up the rest. Pressing
// lowers the face by 4, leaving 1 unit of lip, so both states keep the same bottom edge at y + h
// and can replace each other in place. The label moves down with the face.
void LabelButton(cairo_t* cr, double x, double y, double w, double h, const Hue& hue, const char* label,
                 double size, bool pressed) {
    const double lip = 5, r = std::fmin(16, h / 2.6);
    const double bh = h - lip;
    cairo_new_path(cr);
    if (!pressed) {
        RoundedRect(cr, x + 1, y + lip + 2, w, bh, r);
        SetColor(cr, 0x000000, 0.3);
        cairo_fill(cr);
    }
    RoundedRect(cr, x, y + lip, w, bh, r);
    SetColor(cr, Mix(hue.dark, kInk, 0.4));
    cairo_fill(cr);
    const double sink = pressed ? lip - 1 : 0;
    const double shade = pressed ? 0.22 : 0.0;
    const uint32_t light = Mix(hue.light, kInk, shade), base = Mix(hue.base, kInk, shade),
                   dark = Mix(hue.dark, kInk, shade);
    RoundedRect(cr, x, y + sink, w, bh, r);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y + sink, 0, y + sink + bh);
    AddStop(body, 0, light);
    AddStop(body, 0.5, base);
    AddStop(body, 1, dark);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetColor(cr, Mix(dark, kInk, 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, x + 4, y + sink + 2.5, w - 8, bh * 0.42, std::fmax(1, r - 3));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + sink + 2.5, 0, y + sink + 2.5 + bh * 0.42);
    AddStop(gloss, 0, 0xffffff, pressed ? 0.3 : 0.6);
    AddStop(gloss, 1, 0xffffff, 0.04);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    if (pressed) {
        // An inner shadow along the top edge: the face is pushed in.
        cairo_save(cr);
        RoundedRect(cr, x, y + sink, w, bh, r);
        cairo_clip(cr);
        RoundedRect(cr, x - 2, y + sink - 3, w + 4, bh + 2, r);
        SetColor(cr, 0x000000, 0.35);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Lettering(cr, label, x + w / 2, y + sink + bh / 2, size, pressed ? 0xeeeeee : 0xffffff,
              Mix(dark, kInk, 0.6));
}

void Logo(cairo_t* cr, double cx, double cy, double size) {
    const char* const halves[2] = {"TWIN", "SIGHT"};
    const Hue hues[2] = {kOrangeHue, kBlueHue};
    SelectFont(cr, size, true);
    const double tracking = size * 0.02;
    const double w0 = TextWidth(cr, halves[0], tracking), w1 = TextWidth(cr, halves[1], tracking);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "TWINSIGHT", &e);
    // The bearing is negative for letters above the baseline. With height 70 and bearing -69 the
    // baseline is cy + 34, which centres the letters' visible extent on cy.
    const double baseline = cy - e.height / 2 - e.y_bearing;
    double x = cx - (w0 + w1) / 2;
    // Each pass covers both words before the next begins: shadow, outline, then face. Finishing
    // one word at a time would let the second word's outline cut into the first word's face where
    // they meet.
    for (int pass = 0; pass < 3; ++pass) {
        double pen = x;
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            const double dy = pass == 0 ? size * 0.09 : 0;
            const double next = TrackedTextPath(cr, halves[i], pen, baseline + dy, tracking);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            if (pass == 0) {
                SetColor(cr, 0x000000, 0.4);
                cairo_set_line_width(cr, size * 0.2);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            } else if (pass == 1) {
                SetColor(cr, kInk);
                cairo_set_line_width(cr, size * 0.16);
                cairo_stroke(cr);
            } else {
                // Filling clears the current path, so the letters are copied first and used again
                // as the clip that keeps the highlight band inside them. The copy is owned here
                // and must be destroyed.
                cairo_path_t* letters = cairo_copy_path(cr);
                cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline + e.y_bearing, 0, baseline);
                AddStop(p, 0, hues[i].light);
                AddStop(p, 0.55, hues[i].base);
                AddStop(p, 1, hues[i].dark);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                cairo_save(cr);
                cairo_append_path(cr, letters);
                cairo_clip(cr);
                cairo_rectangle(cr, pen - 4, baseline + e.y_bearing - 2, next - pen + 8, -e.y_bearing * 0.42);
                SetColor(cr, 0xffffff, 0.4);
                cairo_fill(cr);
                cairo_restore(cr);
                cairo_path_destroy(letters);
            }
            pen = next;
        }
    }
}

void TickBadge(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + 0.5, cy + 1.5, r, 0, 2 * M_PI);
    SetColor(cr, 0x000000, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillVertical(cr, cy - r, kGreenHue.light, cy + r, kGreenHue.dark);
    cairo_arc(cr, cx, cy, r - 0.8, 0, 2 * M_PI);
    SetColor(cr, 0xffffff);
    cairo_set_line_width(cr, std::fmax(1.2, r * 0.16));
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r * 0.45, cy + r * 0.02);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.38);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kInk, 0.5);
    // The same path is stroked twice, dark and wide, then white and narrower. At r = 10 the widths
    // are 4.2 and 2.6, leaving a dark rim of 0.8 on both sides.
    cairo_set_line_width(cr, r * 0.42);
    cairo_stroke_preserve(cr);
    SetColor(cr, 0xffffff);
    cairo_set_line_width(cr, r * 0.26);
    cairo_stroke(cr);
}

// Several hundred pictures are written on every build: zlib's middle level
// makes files a few per cent larger than its best in a fraction of the time.
constexpr int kCompression = 6;

std::vector<uint8_t> PngOf(Canvas& canvas) {
    return EncodePngRgba(canvas.ToRgba(), canvas.width(), canvas.height(), kCompression);
}

// The result has no alpha channel, so this suits pictures painted edge to edge; PngOf keeps
// transparency.
std::vector<uint8_t> OpaquePngOf(Canvas& canvas) {
    return EncodePngRgb(canvas.ToRgb(), canvas.width(), canvas.height(), kCompression);
}

} // namespace artgen::twinsight
