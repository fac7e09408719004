#include "tintfall_art.h"

#include "canvas.h"
#include "files.h"
#include "jpeg_encode.h"
#include "png_encode.h"

#include <cmath>
#include <cstring>

namespace artgen {
namespace {

// The game's screen is 480 x 320 (landscape). The pictures are sized so that
// the game's view positions and fixed touch rectangles fall on what is drawn:
//   colour buttons 120 x 55 at x 0, 120, 240, 360, y 265 (touched at y 266-319)
//   bar 426 x 54 at (27, 120), blocks 52 x 52 at x 28 + 53 i, y 121
//   slider 11 x 60 at y 117, its centre line at x + 5
//   exit 22 x 22 at (457, 3) (touched at 458-477, 4-23)
//   yes / no / quit 96 x 50 at (75, 250) and (325, 250) (touched at 76-170 and 326-420, 251-299)
//   quit question 260 x 56 at (110, 134), over the dialog panel
//   menu start / options 138 x 46 at (50, 200) and (300, 200) (touched at 51-186 and 301-436, 201-244)
constexpr int kScreenW = 480, kScreenH = 320;
constexpr int kBlock = 52;
constexpr int kButtonW = 120, kButtonH = 55;
constexpr int kBarW = 426, kBarH = 54;
constexpr int kSliderW = 11, kSliderH = 60;
constexpr int kDialogW = 96, kDialogH = 50;
constexpr int kMenuW = 138, kMenuH = 46;
constexpr int kExit = 22;
constexpr int kHudH = 26;

// The palette: a deep indigo night with four candy colours. Each hue has a
// light, a base and a dark tone for the glossy gradients.
struct Hue {
    uint32_t light, base, dark;
};
const Hue kRed = {0xff9aa2, 0xff4757, 0xa8192b};
const Hue kYellow = {0xfff3a0, 0xffc928, 0xbf7a06};
const Hue kGreen = {0x9af7bd, 0x2ed573, 0x0f7f43};
const Hue kPurple = {0xdcb6ff, 0xa55eea, 0x5e25a3};
const Hue kOrange = {0xffc09a, 0xff7f50, 0xb8401c};
const Hue kViolet = {0xb9adff, 0x7d5fff, 0x3f27b0};
constexpr uint32_t kInk = 0x150f33;      // outlines and shadows
constexpr uint32_t kNightTop = 0x33226e; // background gradient
constexpr uint32_t kNightBottom = 0x0f0a29;

// Each colour carries a shape as well, so that it can be told apart without
// its colour: red circle, yellow triangle, green square, purple diamond.
enum class Shape { Circle, Triangle, Square, Diamond };

struct Colour {
    const char* name;
    Hue hue;
    Shape shape;
};
const Colour kColours[4] = {
    {"Red", kRed, Shape::Circle},
    {"Yellow", kYellow, Shape::Triangle},
    {"Green", kGreen, Shape::Square},
    {"Purple", kPurple, Shape::Diamond},
};

void ShapePath(cairo_t* cr, Shape shape, double cx, double cy, double size) {
    const double h = size / 2;
    cairo_new_sub_path(cr);
    switch (shape) {
    case Shape::Circle: cairo_arc(cr, cx, cy, h, 0, 2 * M_PI); break;
    case Shape::Triangle:
        cairo_move_to(cr, cx, cy - h * 1.08);
        cairo_line_to(cr, cx + h * 1.1, cy + h * 0.85);
        cairo_line_to(cr, cx - h * 1.1, cy + h * 0.85);
        cairo_close_path(cr);
        break;
    case Shape::Square: RoundedRect(cr, cx - h * 0.9, cy - h * 0.9, h * 1.8, h * 1.8, h * 0.3); break;
    case Shape::Diamond:
        cairo_move_to(cr, cx, cy - h * 1.15);
        cairo_line_to(cr, cx + h * 1.0, cy);
        cairo_line_to(cr, cx, cy + h * 1.15);
        cairo_line_to(cr, cx - h * 1.0, cy);
        cairo_close_path(cr);
        break;
    }
}

// A white shape with a soft dark drop, as embossed on a glossy tile.
void DrawShape(cairo_t* cr, Shape shape, double cx, double cy, double size, double alpha = 0.92) {
    cairo_new_path(cr);
    ShapePath(cr, shape, cx, cy + 1.2, size);
    SetColor(cr, kInk, 0.35);
    cairo_fill(cr);
    ShapePath(cr, shape, cx, cy, size);
    SetColor(cr, 0xffffff, alpha);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill(cr);
}

// A glossy candy tile: a soft shadow, a gradient body, a bevel, and a gloss
// across its upper part.
void Gem(cairo_t* cr, double x, double y, double w, double h, double r, const Hue& hue, double shade = 0.0) {
    const uint32_t light = Mix(hue.light, kInk, shade);
    const uint32_t base = Mix(hue.base, kInk, shade);
    const uint32_t dark = Mix(hue.dark, kInk, shade);
    cairo_new_path(cr);
    RoundedRect(cr, x, y + 1.5, w, h, r);
    SetColor(cr, 0x000000, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(body, 0, light);
    AddStop(body, 0.45, base);
    AddStop(body, 1, dark);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetColor(cr, Mix(dark, kInk, 0.5), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Bevel: light along the top edge, fading out downwards.
    RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(bevel, 0, 0xffffff, 0.65);
    AddStop(bevel, 0.5, 0xffffff, 0.08);
    AddStop(bevel, 1, 0xffffff, 0.2);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    // Gloss.
    RoundedRect(cr, x + 3, y + 2.5, w - 6, h * 0.42, std::fmax(1, r - 2.5));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 2.5, 0, y + 2.5 + h * 0.42);
    AddStop(gloss, 0, 0xffffff, 0.55);
    AddStop(gloss, 1, 0xffffff, 0.06);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

// White bold lettering with a dark outline and drop, centred on (cx, cy).
void Lettering(cairo_t* cr, const char* text, double cx, double cy, double size, uint32_t fill = 0xffffff,
               double tracking = 0.0) {
    SelectFont(cr, size, true);
    cairo_new_path(cr);
    TextPathCentred(cr, text, cx, cy + size * 0.07, tracking);
    SetColor(cr, kInk, 0.55);
    cairo_fill(cr);
    TextPathCentred(cr, text, cx, cy, tracking);
    SetColor(cr, kInk, 0.6);
    cairo_set_line_width(cr, std::fmax(1.5, size * 0.1));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

// A push button of the given size: a dark lip under a glossy face that sinks
// onto the lip when pressed.
void PushButton(cairo_t* cr, double w, double h, const Hue& hue, bool pressed, double radius, double margin) {
    const double lip = 4;
    const double x = margin, y = margin, bw = w - 2 * margin, bh = h - 2 * margin - lip;
    cairo_new_path(cr);
    RoundedRect(cr, x, y + lip + 1, bw, bh, radius);
    SetColor(cr, 0x000000, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, x, y + lip, bw, bh, radius);
    SetColor(cr, Mix(hue.dark, kInk, 0.35));
    cairo_fill(cr);
    const double sink = pressed ? lip - 1 : 0;
    Gem(cr, x, y + sink, bw, bh, radius, hue, pressed ? 0.12 : 0.0);
    if (pressed) {
        // A bright ring shows the press.
        RoundedRect(cr, x + 1, y + sink + 1, bw - 2, bh - 2, radius - 1);
        SetColor(cr, 0xffffff, 0.75);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

std::vector<uint8_t> Png(Canvas& canvas) {
    return EncodePngRgba(canvas.ToRgba(), canvas.width(), canvas.height());
}

// The night sky of the play field: indigo gradient, soft glows, light beams
// and faint falling tiles. Drawn on a canvas of any height; `stageY` is the
// row the bar sits at, where a glow lights the stage.
void NightSky(cairo_t* cr, int w, int h, double stageY, uint32_t seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, kNightTop, h, kNightBottom);
    auto glow = [&](double x, double y, double r, uint32_t rgb, double a) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        AddStop(p, 0, rgb, a);
        AddStop(p, 1, rgb, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    glow(w * 0.15, h * 0.2, w * 0.45, 0x6a3fd0, 0.35);
    glow(w * 0.9, h * 0.75, w * 0.5, 0x1f8fb0, 0.22);
    glow(w * 0.5, stageY, w * 0.55, 0x8d6bff, 0.30);
    // Light beams from the top.
    for (int i = 0; i < 4; ++i) {
        const double x0 = w * (0.12 + 0.25 * i);
        cairo_move_to(cr, x0 - 18, 0);
        cairo_line_to(cr, x0 + 18, 0);
        cairo_line_to(cr, x0 + 90, h);
        cairo_line_to(cr, x0 + 20, h);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        AddStop(p, 0, 0xffffff, 0.07);
        AddStop(p, 1, 0xffffff, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Falling tiles, small and faint, in the four colours, with a soft halo.
    Xorshift rng{seed};
    for (int i = 0; i < 26; ++i) {
        const double s = rng.Range(7, 18);
        const double x = rng.Range(-10, w);
        const double y = rng.Range(-10, h);
        const Colour& c = kColours[rng.Next() % 4];
        const double a = rng.Range(0.10, 0.24);
        cairo_save(cr);
        cairo_translate(cr, x + s / 2, y + s / 2);
        cairo_rotate(cr, rng.Range(-0.5, 0.5));
        cairo_arc(cr, 0, 0, s * 1.3, 0, 2 * M_PI);
        cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, s * 0.3, 0, 0, s * 1.3);
        AddStop(halo, 0, c.hue.base, a * 0.6);
        AddStop(halo, 1, c.hue.base, 0);
        cairo_set_source(cr, halo);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
        RoundedRect(cr, -s / 2, -s / 2, s, s, s * 0.25);
        SetColor(cr, c.hue.base, a);
        cairo_fill_preserve(cr);
        SetColor(cr, c.hue.light, a);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Tiny stars.
    for (int i = 0; i < 60; ++i) {
        const double x = rng.Range(0, w), y = rng.Range(0, h);
        cairo_arc(cr, x, y, rng.Range(0.4, 1.1), 0, 2 * M_PI);
        SetColor(cr, 0xffffff, rng.Range(0.15, 0.5));
        cairo_fill(cr);
    }
}

// The game's title, each letter a candy colour in turn.
void Logo(cairo_t* cr, double cx, double cy, double size) {
    const char* const kTitle = "TINTFALL";
    const double tracking = size * 0.02;
    SelectFont(cr, size, true);
    cairo_text_extents_t all;
    cairo_text_extents(cr, kTitle, &all);
    const double width = TextWidth(cr, kTitle, tracking);
    double x = cx - width / 2;
    const double baseline = cy - all.height / 2 - all.y_bearing;
    const Hue hues[4] = {kRed, kYellow, kGreen, kPurple};
    // First the thick outline of the whole word, then the letters.
    cairo_new_path(cr);
    TrackedTextPath(cr, kTitle, x, baseline + size * 0.08, tracking);
    SetColor(cr, 0x000000, 0.45);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    TrackedTextPath(cr, kTitle, x, baseline, tracking);
    cairo_path_t* letters = cairo_copy_path(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.13);
    cairo_stroke(cr);
    double pen = x;
    int i = 0;
    char one[2] = {0, 0};
    for (const char* c = kTitle; *c; ++c, ++i) {
        one[0] = *c;
        const double next = TrackedTextPath(cr, one, pen, baseline, tracking);
        const Hue& hue = hues[i % 4];
        cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline + all.y_bearing, 0, baseline);
        AddStop(p, 0, hue.light);
        AddStop(p, 0.5, hue.base);
        AddStop(p, 1, hue.dark);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        pen = next;
    }
    // Gloss over the upper half of the letters.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    cairo_clip(cr);
    cairo_rectangle(cr, x - 5, baseline + all.y_bearing - 2, width + 10, -all.y_bearing * 0.45);
    SetColor(cr, 0xffffff, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(letters);
}

// --- The pictures -----------------------------------------------------------

// Background.jpg is shown at y -100: rows 100 to 419 are on the screen.
std::vector<uint8_t> Background() {
    constexpr int kH = 420;
    Canvas canvas(kScreenW, kH);
    cairo_t* cr = canvas.cr();
    NightSky(cr, kScreenW, kH, 100 + 147, 0x7a11f00du);
    // A floor glow under the colour buttons.
    cairo_rectangle(cr, 0, 100 + 248, kScreenW, kH - 348);
    cairo_pattern_t* floor = cairo_pattern_create_linear(0, 100 + 248, 0, kH);
    AddStop(floor, 0, 0x000000, 0.0);
    AddStop(floor, 1, 0x000000, 0.45);
    cairo_set_source(cr, floor);
    cairo_fill(cr);
    cairo_pattern_destroy(floor);
    return EncodeJpegRgb(canvas.ToRgb(), kScreenW, kH, 92);
}

// The tray the blocks sit in; the blocks leave a 4-pixel frame of it visible.
std::vector<uint8_t> GameBar() {
    Canvas canvas(kBarW, kBarH);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 0.5, 0.5, kBarW - 1, kBarH - 1, 9);
    FillVertical(cr, 0, 0x1c1640, kBarH, 0x0c0920, 0.92);
    RoundedRect(cr, 0.5, 0.5, kBarW - 1, kBarH - 1, 9);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, kBarH);
    AddStop(rim, 0, 0xb9adff);
    AddStop(rim, 0.5, 0x6a5cc8);
    AddStop(rim, 1, 0xa99cff);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Dividers between the slots.
    for (int i = 1; i < 8; ++i) {
        const double x = 1 + 53 * i - 0.5;
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x, kBarH - 6);
    }
    SetColor(cr, 0x6a5cc8, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return Png(canvas);
}

// An empty slot: a recessed, faintly lit hollow.
std::vector<uint8_t> EmptyBlock() {
    Canvas canvas(kBlock, kBlock);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 3, 3, kBlock - 6, kBlock - 6, 9);
    FillVertical(cr, 3, 0x07051a, kBlock - 3, 0x201a4a, 0.85);
    RoundedRect(cr, 3.5, 3.5, kBlock - 7, kBlock - 7, 8.5);
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, 3, 0, kBlock - 3);
    AddStop(edge, 0, 0x000000, 0.6);
    AddStop(edge, 1, 0x8d7dff, 0.45);
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return Png(canvas);
}

std::vector<uint8_t> Block(const Colour& c) {
    Canvas canvas(kBlock, kBlock);
    cairo_t* cr = canvas.cr();
    Gem(canvas.cr(), 3, 3, kBlock - 6, kBlock - 7, 9, c.hue);
    DrawShape(cr, c.shape, kBlock / 2.0, kBlock / 2.0 - 0.5, 18);
    return Png(canvas);
}

std::vector<uint8_t> ColourButton(const Colour& c, bool pressed) {
    Canvas canvas(kButtonW, kButtonH);
    cairo_t* cr = canvas.cr();
    PushButton(cr, kButtonW, kButtonH, c.hue, pressed, 14, 3);
    const double sink = pressed ? 3 : 0;
    const double cy = 3 + (kButtonH - 10) / 2.0 + sink;
    DrawShape(cr, c.shape, kButtonW / 2.0, cy, 22, pressed ? 1.0 : 0.92);
    return Png(canvas);
}

// The slider: a bright scan line with pointers above and below the bar.
std::vector<uint8_t> Slider() {
    Canvas canvas(kSliderW, kSliderH);
    cairo_t* cr = canvas.cr();
    const double cx = 5.5;
    cairo_rectangle(cr, 0, 4, kSliderW, kSliderH - 8);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, kSliderW, 0);
    AddStop(glow, 0, 0x7fe8ff, 0.0);
    AddStop(glow, 0.5, 0x7fe8ff, 0.55);
    AddStop(glow, 1, 0x7fe8ff, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    RoundedRect(cr, cx - 1.5, 3, 3, kSliderH - 6, 1.5);
    SetColor(cr, 0xffffff);
    cairo_fill(cr);
    for (int end = 0; end < 2; ++end) {
        const double y = end == 0 ? 0.5 : kSliderH - 0.5;
        const double dir = end == 0 ? 1 : -1;
        cairo_move_to(cr, 0.5, y);
        cairo_line_to(cr, kSliderW - 0.5, y);
        cairo_line_to(cr, cx, y + dir * 7);
        cairo_close_path(cr);
        SetColor(cr, 0xffffff);
        cairo_fill_preserve(cr);
        SetColor(cr, 0x1b8fb3);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    return Png(canvas);
}

// The score bar along the top; the game writes its texts over it.
std::vector<uint8_t> TopGui() {
    Canvas canvas(kScreenW, kHudH);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kHudH);
    FillVertical(cr, 0, 0x0b0820, kHudH, 0x1d1548, 0.88);
    cairo_rectangle(cr, 0, kHudH - 2, kScreenW, 1);
    SetColor(cr, 0x9d8cff, 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kHudH - 1, kScreenW, 1);
    SetColor(cr, 0x000000, 0.5);
    cairo_fill(cr);
    // A multiplication sign before the multiplier, which the game writes at x 200.
    SelectFont(cr, 15, true);
    TextCentred(cr, "\xc3\x97", 190, 12.5, 0xffd84a);
    return Png(canvas);
}

std::vector<uint8_t> ExitButton() {
    Canvas canvas(kExit, kExit);
    cairo_t* cr = canvas.cr();
    const double c = kExit / 2.0, r = 9.5;
    cairo_arc(cr, c, c + 0.8, r, 0, 2 * M_PI);
    SetColor(cr, 0x000000, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    FillVertical(cr, c - r, kRed.light, c + r, kRed.dark);
    cairo_arc(cr, c, c, r - 0.5, 0, 2 * M_PI);
    SetColor(cr, 0xffffff, 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    const double a = 3.6;
    cairo_move_to(cr, c - a, c - a);
    cairo_line_to(cr, c + a, c + a);
    cairo_move_to(cr, c + a, c - a);
    cairo_line_to(cr, c - a, c + a);
    SetColor(cr, 0xffffff);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return Png(canvas);
}

std::vector<uint8_t> LabelButton(int w, int h, const Hue& hue, const char* label, double size, bool pressed) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    PushButton(cr, w, h, hue, pressed, 14, 1.5);
    const double sink = pressed ? 3 : 0;
    Lettering(cr, label, w / 2.0, 1.5 + (h - 7) / 2.0 + sink, size, 0xffffff, size * 0.06);
    return Png(canvas);
}

// The dialog panel over a dimmed game: used for the quit question and for
// the level's end, whose texts the game writes at y 125 to 240.
std::vector<uint8_t> EndLevelScreen() {
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    SetColor(cr, 0x05030f, 0.55);
    cairo_fill(cr);
    const double x = 52, y = 64, w = 392, h = 250;
    RoundedRect(cr, x, y + 3, w, h, 20);
    SetColor(cr, 0x000000, 0.45);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 20);
    FillVertical(cr, y, 0x30266a, y + h, 0x140f34, 0.97);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 19);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(rim, 0, 0xc6bbff);
    AddStop(rim, 1, 0x5c4fb8);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // The title and a line under it.
    Logo(cr, x + w / 2, y + 26, 26);
    cairo_rectangle(cr, x + 40, y + 50, w - 80, 1);
    cairo_pattern_t* line = cairo_pattern_create_linear(x + 40, 0, x + w - 40, 0);
    AddStop(line, 0, 0x9d8cff, 0);
    AddStop(line, 0.5, 0x9d8cff, 0.9);
    AddStop(line, 1, 0x9d8cff, 0);
    cairo_set_source(cr, line);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
    // Two tiles either side of the score lines (text rows at y 125 and 155),
    // each pair in one column so that the two lines read as one block.
    const double tile = 24;
    const struct {
        double x, y;
        const Colour& colour;
    } tiles[4] = {
        {84, 125, kColours[0]}, {84, 155, kColours[1]}, {372, 125, kColours[2]}, {372, 155, kColours[3]}};
    for (const auto& t : tiles) {
        Gem(cr, t.x, t.y, tile, tile, 6, t.colour.hue);
        DrawShape(cr, t.colour.shape, t.x + tile / 2, t.y + tile / 2, 9);
    }
    return Png(canvas);
}

// The quit question, laid over the dialog panel between its tiles while the
// question is up; the YES and NO buttons below answer it.
std::vector<uint8_t> QuitQuestion() {
    Canvas canvas(260, 56);
    Lettering(canvas.cr(), "Quit this game?", 130, 28, 26);
    return Png(canvas);
}

// The title screen; the start and options buttons lie over it at y 200.
std::vector<uint8_t> MenuScreen() {
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    NightSky(cr, kScreenW, kScreenH, 90, 0x51ed5eedu);
    Logo(cr, kScreenW / 2.0, 78, 62);
    SelectFont(cr, 15, true);
    TextCentred(cr, "Match the colour under the slider!", kScreenW / 2.0 + 1, 145, kInk, 0.6);
    TextCentred(cr, "Match the colour under the slider!", kScreenW / 2.0, 144, 0xe6defd);
    // A bar of blocks along the bottom, with the slider on the green one.
    const double size = 30, gap = 6;
    const double total = 8 * size + 7 * gap;
    const double x0 = (kScreenW - total) / 2, y0 = 270;
    RoundedRect(cr, x0 - 6, y0 - 6, total + 12, size + 12, 10);
    FillVertical(cr, y0 - 6, 0x1c1640, y0 + size + 6, 0x0c0920, 0.9);
    RoundedRect(cr, x0 - 6, y0 - 6, total + 12, size + 12, 10);
    SetColor(cr, 0x8d7dff, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const int pattern[8] = {0, 1, -1, 2, 3, -1, 0, 2};
    for (int i = 0; i < 8; ++i) {
        const double x = x0 + i * (size + gap);
        if (pattern[i] < 0) {
            RoundedRect(cr, x, y0, size, size, 6);
            FillVertical(cr, y0, 0x07051a, y0 + size, 0x201a4a, 0.85);
            continue;
        }
        const Colour& c = kColours[pattern[i]];
        Gem(cr, x, y0, size, size - 1, 6, c.hue);
        DrawShape(cr, c.shape, x + size / 2, y0 + size / 2 - 0.5, 11);
    }
    const double sx = x0 + 3 * (size + gap) + size / 2;
    cairo_rectangle(cr, sx - 5, y0 - 9, 10, size + 18);
    cairo_pattern_t* glow = cairo_pattern_create_linear(sx - 5, 0, sx + 5, 0);
    AddStop(glow, 0, 0x7fe8ff, 0);
    AddStop(glow, 0.5, 0x7fe8ff, 0.6);
    AddStop(glow, 1, 0x7fe8ff, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    RoundedRect(cr, sx - 1.5, y0 - 8, 3, size + 16, 1.5);
    SetColor(cr, 0xffffff);
    cairo_fill(cr);
    // The canvas is opaque everywhere: the menu hides the game beneath it.
    return EncodePngRgb(canvas.ToRgb(), kScreenW, kScreenH);
}

} // namespace

void WriteTintfallAssets(const std::string& dir) {
    const std::string images = dir + "/Images/";
    WriteFileOrDie(images + "Background.jpg", Background());
    WriteFileOrDie(images + "EmptyBlock.png", EmptyBlock());
    for (const Colour& c : kColours) {
        WriteFileOrDie(images + "GameButton" + c.name + "1.png", ColourButton(c, false));
        WriteFileOrDie(images + "GameButton" + c.name + "2.png", ColourButton(c, true));
    }
    WriteFileOrDie(images + "GameBar.png", GameBar());
    for (const Colour& c : kColours)
        WriteFileOrDie(images + "Block" + c.name + ".png", Block(c));
    WriteFileOrDie(images + "Slider.png", Slider());
    WriteFileOrDie(images + "topGUI.png", TopGui());
    WriteFileOrDie(images + "yes.png", LabelButton(kDialogW, kDialogH, kGreen, "YES", 19, false));
    WriteFileOrDie(images + "no.png", LabelButton(kDialogW, kDialogH, kRed, "NO", 19, false));
    WriteFileOrDie(images + "quit.png", LabelButton(kDialogW, kDialogH, kOrange, "QUIT", 19, false));
    WriteFileOrDie(images + "MenuScreen.png", MenuScreen());
    WriteFileOrDie(images + "menuButtonStart.png", LabelButton(kMenuW, kMenuH, kYellow, "START", 20, false));
    WriteFileOrDie(images + "menuButtonStart2.png", LabelButton(kMenuW, kMenuH, kYellow, "START", 20, true));
    WriteFileOrDie(images + "menuButtonOptions.png",
                   LabelButton(kMenuW, kMenuH, kViolet, "OPTIONS", 20, false));
    WriteFileOrDie(images + "menuButtonOptions2.png",
                   LabelButton(kMenuW, kMenuH, kViolet, "OPTIONS", 20, true));
    WriteFileOrDie(images + "exit.png", ExitButton());
    WriteFileOrDie(images + "end Lvl Screen.png", EndLevelScreen());
    WriteFileOrDie(images + "quit question.png", QuitQuestion());
}

} // namespace artgen
