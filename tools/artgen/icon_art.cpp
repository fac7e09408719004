#include "icon_art.h"

#include "canvas.h"
#include "files.h"
#include "ico_encode.h"
#include "png_encode.h"

#include <cmath>

namespace artgen {
namespace {

// Every icon is a rounded tile in its game's colours with the game's art on
// it, drawn in units of a 256-pixel icon (s pixels each).
using IconArt = void (*)(cairo_t* cr, double s);

std::vector<uint8_t> IconPng(int side, uint32_t top, uint32_t bottom, IconArt art) {
    Canvas canvas(side, side);
    cairo_t* cr = canvas.cr();
    const double s = side / 256.0;
    RoundedRect(cr, 8 * s, 8 * s, 240 * s, 240 * s, 48 * s);
    FillVertical(cr, 8 * s, top, 248 * s, bottom);
    art(cr, s);
    return EncodePngRgba(canvas.ToRgba(), side, side);
}

// The soft shadow a raised rounded shape casts, drop units below it.
void Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double drop, double alpha) {
    RoundedRect(cr, x, y + drop, w, h, r);
    SetColor(cr, 0x000000, alpha);
    cairo_fill(cr);
}

// The block game's icon: four candy blocks on the game's night blue.
void TintfallArt(cairo_t* cr, double s) {
    const uint32_t colours[4] = {0xff4757, 0xffc928, 0x2ed573, 0xa55eea};
    for (int i = 0; i < 4; ++i) {
        const double x = (40 + (i % 2) * 92) * s, y = (40 + (i / 2) * 92) * s, w = 84 * s;
        Shadow(cr, x, y, w, w, 16 * s, 4 * s, 0.35);
        RoundedRect(cr, x, y, w, w, 16 * s);
        FillVertical(cr, y, Mix(colours[i], 0xffffff, 0.35), y + w, colours[i]);
        RoundedRect(cr, x + 8 * s, y + 6 * s, w - 16 * s, w * 0.3, 10 * s);
        SetColor(cr, 0xffffff, 0.35);
        cairo_fill(cr);
    }
}

std::vector<uint8_t> TintfallIcon(int side) { return IconPng(side, 0x33226e, 0x0f0a29, TintfallArt); }

// The difference game's icon: two little landscapes side by side whose suns
// differ, and a magnifying glass over the right one.
void TwinsightArt(cairo_t* cr, double s) {
    const uint32_t suns[2] = {0xffd23f, 0xff4757};
    for (int i = 0; i < 2; ++i) {
        const double x = (28 + i * 104) * s, y = 52 * s, w = 96 * s, h = 124 * s;
        Shadow(cr, x, y, w, h, 12 * s, 5 * s, 0.3);
        RoundedRect(cr, x, y, w, h, 12 * s);
        SetColor(cr, 0xfffaf0);
        cairo_fill(cr);
        // The picture inside its white frame: sky, sun, hill.
        const double px = x + 8 * s, py = y + 8 * s, pw = w - 16 * s, ph = h - 16 * s;
        cairo_save(cr);
        RoundedRect(cr, px, py, pw, ph, 6 * s);
        cairo_clip(cr);
        cairo_rectangle(cr, px, py, pw, ph);
        FillVertical(cr, py, 0x7fd3ff, py + ph, 0xd6f2ff);
        cairo_arc(cr, px + pw * 0.68, py + ph * 0.3, 15 * s, 0, 2 * M_PI);
        SetColor(cr, suns[i]);
        cairo_fill(cr);
        cairo_move_to(cr, px, py + ph * 0.72);
        cairo_curve_to(cr, px + pw * 0.3, py + ph * 0.5, px + pw * 0.6, py + ph * 0.62, px + pw,
                       py + ph * 0.58);
        cairo_line_to(cr, px + pw, py + ph);
        cairo_line_to(cr, px, py + ph);
        cairo_close_path(cr);
        FillVertical(cr, py + ph * 0.5, 0x6fd16f, py + ph, 0x2e8b4a);
        cairo_restore(cr);
    }
    // The glass: a thick handle, then the ring over a pale lens.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 190 * s, 186 * s);
    cairo_line_to(cr, 224 * s, 222 * s);
    cairo_set_line_width(cr, 22 * s);
    SetColor(cr, 0x5a3a1e);
    cairo_stroke(cr);
    cairo_arc(cr, 164 * s, 158 * s, 38 * s, 0, 2 * M_PI);
    SetColor(cr, 0xffffff, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 12 * s);
    SetColor(cr, 0x263238);
    cairo_stroke(cr);
    cairo_arc(cr, 150 * s, 144 * s, 12 * s, M_PI, 1.5 * M_PI);
    cairo_set_line_width(cr, 5 * s);
    SetColor(cr, 0xffffff, 0.8);
    cairo_stroke(cr);
}

std::vector<uint8_t> TwinsightIcon(int side) { return IconPng(side, 0x2ec4b6, 0x155e75, TwinsightArt); }

// The icon of a game without one of its own: the device the runtime shows,
// a phone with a lit screen and its home button.
void CorvellaArt(cairo_t* cr, double s) {
    Shadow(cr, 70 * s, 24 * s, 116 * s, 204 * s, 26 * s, 6 * s, 0.3);
    RoundedRect(cr, 70 * s, 24 * s, 116 * s, 204 * s, 26 * s);
    FillVertical(cr, 24 * s, 0x3d405b, 228 * s, 0x1d1e2c);
    RoundedRect(cr, 82 * s, 50 * s, 92 * s, 140 * s, 6 * s);
    FillVertical(cr, 50 * s, 0x4cc9f0, 190 * s, 0x4361ee);
    RoundedRect(cr, 96 * s, 96 * s, 64 * s, 48 * s, 10 * s);
    FillVertical(cr, 96 * s, 0xffe066, 144 * s, 0xffb703);
    cairo_arc(cr, 128 * s, 208 * s, 9 * s, 0, 2 * M_PI);
    SetColor(cr, 0xffffff, 0.7);
    cairo_fill(cr);
}

std::vector<uint8_t> CorvellaIcon(int side) { return IconPng(side, 0xff9f43, 0xee5a6f, CorvellaArt); }

std::vector<uint8_t> IconFile(std::vector<uint8_t> (*draw)(int side)) {
    std::vector<IconImage> images;
    for (int side : {16, 24, 32, 48, 64, 256})
        images.push_back({side, draw(side)});
    return EncodeIco(images);
}

} // namespace

void WriteTintfallIcons(const std::string& dir) {
    for (int side : {48, 128, 256}) {
        const std::string size = std::to_string(side);
        WriteFileOrDie(dir + "/" + size + "x" + size + "/tintfall.png", TintfallIcon(side));
    }
}

void WriteWindowsIcons(const std::string& dir) {
    WriteFileOrDie(dir + "/tintfall.ico", IconFile(TintfallIcon));
    WriteFileOrDie(dir + "/twinsight.ico", IconFile(TwinsightIcon));
    WriteFileOrDie(dir + "/corvella.ico", IconFile(CorvellaIcon));
}

} // namespace artgen
