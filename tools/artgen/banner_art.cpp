#include "banner_art.h"

#include "canvas.h"
#include "png_encode.h"

#include <cmath>

namespace artgen {

BannerArt DrawBanner(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const double h = height;

    // The bar: a dark slate gradient with a light top edge and a dark foot.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(bg, 0, 0x363c4a);
    AddStop(bg, 0.5, 0x232833);
    AddStop(bg, 1, 0x15181f);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    cairo_rectangle(cr, 0, 0, width, 1);
    SetColor(cr, 0x5c6476);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 1, width, 1);
    SetColor(cr, 0x0a0b0e);
    cairo_fill(cr);

    // The "AD" badge at the left, as placeholder banners mark themselves.
    const double badgeH = std::round(h * 0.46);
    const double badgeW = std::round(badgeH * 1.45);
    const double badgeX = std::round(h * 0.28);
    const double badgeY = std::round((h - badgeH) / 2);
    RoundedRect(cr, badgeX, badgeY, badgeW, badgeH, badgeH * 0.22);
    FillVertical(cr, badgeY, 0xffd24a, badgeY + badgeH, 0xe9a916);
    SelectFont(cr, badgeH * 0.62, true);
    TextCentred(cr, "AD", badgeX + badgeW / 2, badgeY + badgeH / 2, 0x2a2104);

    // An information mark at the right, as real banners carry.
    const double ir = std::round(h * 0.17);
    const double ix = width - h * 0.28 - ir, iy = h / 2;
    cairo_arc(cr, ix, iy, ir, 0, 2 * M_PI);
    SetColor(cr, 0x8d96a8);
    cairo_set_line_width(cr, std::fmax(1.0, h * 0.03));
    cairo_stroke(cr);
    SelectFont(cr, ir * 1.35, true);
    TextCentred(cr, "i", ix, iy, 0x8d96a8);

    // The words, centred between badge and mark, as large as fits there.
    const char* const kWords = "Test Advertisement";
    const double gap = h * 0.25;
    const double left = badgeX + badgeW + gap, right = ix - ir - gap;
    double size = std::round(h * 0.44);
    SelectFont(cr, size, true);
    const double fit = (right - left) / TextWidth(cr, kWords);
    if (fit < 1) size = std::floor(size * fit);
    SelectFont(cr, size, true);
    const double cx = (left + right) / 2;
    cairo_new_path(cr);
    TextPathCentred(cr, kWords, cx, h / 2 + 1);
    SetColor(cr, 0x000000, 0.5);
    cairo_fill(cr);
    TextCentred(cr, kWords, cx, h / 2, 0xf2f4f8);

    BannerArt art;
    art.width = width;
    art.height = height;
    art.rgb = canvas.ToRgb();
    art.png = EncodePngRgb(art.rgb, width, height);
    return art;
}

} // namespace artgen
