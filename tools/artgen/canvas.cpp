/*
 * Wraps a Cairo image surface for drawing in memory and turns the finished pixels into plain RGB
 * or RGBA bytes. The free functions draw through the context they are given and share its state:
 * the current path, the source colour and the font. A font must therefore be selected before text
 * is measured or drawn, and a shape stays in the path until a fill or a new path clears it. Both
 * byte conversions read through Pixels, which flushes pending drawing first.
 */
#include "canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // A context made on a failed surface carries that surface's error, so this one check covers
    // both calls above.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot make a %d x %d canvas\n", width, height);
        std::exit(1);
    }
    // Fixed rendering options: grey anti-aliasing, no hinting, unrounded
    // metrics. Left to the defaults, fontconfig's settings of the machine
    // would change the glyphs' pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr_, options);
    // The context keeps its own copy of the options, so these can go at once.
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// The pointer leads into the surface's own memory and is valid only while the canvas lives. Code
// that writes through it must mark the surface dirty before Cairo uses it again.
uint32_t* Canvas::Pixels() {
    cairo_surface_flush(surface_);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
}

// Cairo gives the stride in bytes and may pad rows, so rows must be stepped by this value and not
// by the width.
int Canvas::StridePixels() const { return cairo_image_surface_get_stride(surface_) / 4; }

// The alpha byte is dropped: white at half opacity is stored as 0x80808080 and comes out as 128,
// 128, 128.
std::vector<uint8_t> Canvas::ToRgb() {
    const uint32_t* px = Pixels();
    const int stride = StridePixels();
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 3);
    uint8_t* o = out.data();
    // Premultiplied colour is exactly the colour laid over black.
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width_; ++x) {
            *o++ = static_cast<uint8_t>(row[x] >> 16);
            *o++ = static_cast<uint8_t>(row[x] >> 8);
            *o++ = static_cast<uint8_t>(row[x]);
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgba() {
    const uint32_t* px = Pixels();
    const int stride = StridePixels();
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    uint8_t* o = out.data();
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            // Undoes the premultiplication, rounding to nearest: a stored 64 under alpha 128 gives
            // (16320 + 64) / 128 = 128. A stored channel is at most its alpha, so the result stays
            // within 255; alpha 0 would divide by zero and gives 0 instead.
            for (uint32_t v : c)
                *o++ = static_cast<uint8_t>(a ? (v * 255 + a / 2) / a : 0);
            *o++ = static_cast<uint8_t>(a);
        }
    }
    return out;
}

void SetColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xff) / 255.0,
                                      ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

// Each channel is mixed and rounded by itself: 0x00 and 0xff at t = 0.5 give 127.5, so 0x80. Keep
// t within 0 to 1, since a channel outside 0 to 255 would spill into its neighbours.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double ca = (a >> shift) & 0xff;
        const double cb = (b >> shift) & 0xff;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap: a 10 x 4 box asked for
    // radius 5 gets 2.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Without a new subpath, Cairo would draw a line from the previous current point to the first
    // arc. The straight sides come from Cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, uint32_t top, double y1, uint32_t bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top, alpha);
    AddStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context still holds its own reference, so the gradient remains the source until another
    // is set.
    cairo_pattern_destroy(p);
}

void SelectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Adds up the advances of single bytes, so the text must be ASCII. Tracking counts only between
// letters: three letters with tracking 2 add 4, and empty text gives 0.
double TextWidth(cairo_t* cr, const char* text, double tracking) {
    cairo_text_extents_t e;
    double width = 0;
    int count = 0;
    char one[2] = {0, 0};
    for (const char* c = text; *c; ++c, ++count) {
        one[0] = *c;
        cairo_text_extents(cr, one, &e);
        width += e.x_advance + tracking;
    }
    return count ? width - tracking : 0;
}

double TrackedTextPath(cairo_t* cr, const char* text, double x, double baseline, double tracking) {
    char one[2] = {0, 0};
    for (const char* c = text; *c; ++c) {
        one[0] = *c;
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        // The pen is placed anew for each letter because Cairo's own advance leaves out the
        // tracking. The returned position includes it after the last letter too, unlike TextWidth.
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, one);
        x += e.x_advance + tracking;
    }
    return x;
}

void TextPathCentred(cairo_t* cr, const char* text, double cx, double cy, double tracking) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // With tracking, the width runs from the left edge of the ink to the last letter's advance.
    const double width = tracking == 0.0 ? e.width : TextWidth(cr, text, tracking) - e.x_bearing;
    double x = cx - width / 2 - e.x_bearing;
    // The y bearing is the ink's top relative to the baseline, negative above it. Ink 10 high with
    // bearing -10, centred on 50, puts the baseline at 50 - 5 + 10 = 55.
    const double baseline = cy - e.height / 2 - e.y_bearing;
    if (tracking == 0.0) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, text);
        return;
    }
    TrackedTextPath(cr, text, x, baseline, tracking);
}

void TextCentred(cairo_t* cr, const char* text, double cx, double cy, uint32_t rgb, double alpha,
                 double tracking) {
    // TextPathCentred only appends, so any shape left in the path would be filled along with the
    // text.
    cairo_new_path(cr);
    TextPathCentred(cr, text, cx, cy, tracking);
    SetColor(cr, rgb, alpha);
    cairo_fill(cr);
}

} // namespace artgen
