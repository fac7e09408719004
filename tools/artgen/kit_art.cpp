#include "kit_art.h"

#include "canvas.h"
#include "files.h"
#include "png_encode.h"

#include <cmath>

namespace artgen {
namespace {

// A five-pointed star centred on (cx, cy) with outer radius r, added to the path.
void StarPath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double d = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        else
            cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
    }
    cairo_close_path(cr);
}

// The starter's picture: an amber badge with a white star, on transparency,
// so that it shows what a tap target looks like over any background.
std::vector<uint8_t> Badge() {
    constexpr int kSide = 96;
    Canvas canvas(kSide, kSide);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, kSide / 2.0, kSide / 2.0 + 3, kSide / 2.0 - 4, 0, 2 * M_PI);
    SetColor(cr, 0x000000, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 4, 0, 2 * M_PI);
    FillVertical(cr, 4, 0xffd24a, kSide - 4, 0xf08a1c);
    cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 5, 0, 2 * M_PI);
    SetColor(cr, 0x9a4a08, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    StarPath(cr, kSide / 2.0, kSide / 2.0 + 3, 30);
    SetColor(cr, 0x9a4a08, 0.45);
    cairo_fill(cr);
    StarPath(cr, kSide / 2.0, kSide / 2.0, 30);
    SetColor(cr, 0xffffff);
    cairo_fill(cr);
    return EncodePngRgba(canvas.ToRgba(), kSide, kSide);
}

// A calm evening sky with soft hills, the size of the phone's screen.
std::vector<uint8_t> Backdrop() {
    constexpr int kW = 320, kH = 480;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillVertical(cr, 0, 0x2b5fa8, kH, 0x9ad0f0);
    Xorshift rng{0x5eed1u};
    for (int i = 0; i < 40; ++i) {
        cairo_arc(cr, rng.Range(0, kW), rng.Range(0, kH * 0.45), rng.Range(0.6, 1.6), 0, 2 * M_PI);
        SetColor(cr, 0xffffff, rng.Range(0.3, 0.8));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, kH * 0.78);
    cairo_curve_to(cr, kW * 0.3, kH * 0.68, kW * 0.6, kH * 0.86, kW, kH * 0.74);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    FillVertical(cr, kH * 0.68, 0x4caf6a, kH, 0x1f6a3a);
    return EncodePngRgb(canvas.ToRgb(), kW, kH);
}

} // namespace

void WriteKitAssets(const std::string& dir) {
    WriteFileOrDie(dir + "/Picture.png", Badge());
    WriteFileOrDie(dir + "/Backdrop.png", Backdrop());
}

} // namespace artgen
