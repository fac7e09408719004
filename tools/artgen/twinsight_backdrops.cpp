#include "twinsight_backdrops.h"

#include "twinsight_objects.h"

#include <cmath>

namespace artgen::twinsight {
namespace {

constexpr double W = kPictureW, H = kPictureH;

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Sky(cairo_t* cr, double bottom, uint32_t top, uint32_t low) {
    cairo_rectangle(cr, 0, 0, W, bottom);
    FillVertical(cr, 0, top, bottom, low);
}

void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    Ellipse(cr, x, y + s * 0.06, s * 0.55, s * 0.2);
    Ellipse(cr, x - s * 0.22, y, s * 0.24, s * 0.2);
    Ellipse(cr, x + s * 0.05, y - s * 0.1, s * 0.28, s * 0.26);
    Ellipse(cr, x + s * 0.3, y + s * 0.02, s * 0.2, s * 0.16);
    SetColor(cr, 0xffffff, alpha);
    cairo_fill(cr);
}

// A rolling band from y (with bumps) down to the bottom of the picture.
void Hills(cairo_t* cr, Random& rng, double y, double amp, uint32_t top, uint32_t bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    const double phase = rng.Range(0, 6.28), freq = rng.Range(0.015, 0.035);
    for (int x = 0; x <= W; x += 6)
        cairo_line_to(cr, x, y - amp * std::sin(x * freq + phase));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    FillVertical(cr, y - amp, top, H, bottom);
}

void Garden(cairo_t* cr, Random& rng, double horizon) {
    const uint32_t skies[3][2] = {{0x5fb4f0, 0xd6f0ff}, {0xf7a072, 0xffe7c2}, {0x74c7d6, 0xe4fbf4}};
    const auto* sky = skies[rng.Int(3)];
    Sky(cr, horizon + 20, sky[0], sky[1]);
    const double sx = rng.Range(30, 210);
    Glow(cr, sx, 50, 60, 0xfff6c0, 0.8);
    Ellipse(cr, sx, 50, 14, 14);
    SetColor(cr, 0xffe27a);
    cairo_fill(cr);
    for (int i = 0, n = 2 + rng.Int(3); i < n; ++i)
        Cloud(cr, rng.Range(0, W), rng.Range(45, horizon - 30), rng.Range(40, 70), 0.9);
    Hills(cr, rng, horizon - 18, 10, 0x8fc7a0, 0x6aa884);
    Hills(cr, rng, horizon - 4, 7, 0x7cc46a, 0x5aa84a);
    // Trees or a hedge along the horizon.
    const int style = rng.Int(3);
    for (double x = rng.Range(-10, 20); x < W + 10; x += rng.Range(28, 60)) {
        if (style == 0) {
            cairo_rectangle(cr, x - 2.5, horizon - 20, 5, 22);
            SetColor(cr, 0x7a5232);
            cairo_fill(cr);
            const double r = rng.Range(13, 20);
            Ellipse(cr, x, horizon - 22 - r * 0.6, r, r);
            FillVertical(cr, horizon - 22 - r * 1.6, 0x6fc25a, horizon - 22 + r * 0.4, 0x2f7d32);
        } else {
            const double r = rng.Range(10, 16);
            Ellipse(cr, x, horizon - 2, r * 1.4, r);
            FillVertical(cr, horizon - 2 - r, style == 1 ? 0x5bb04a : 0x4e9f59, horizon + r, 0x2a6b2c);
        }
    }
    // The lawn.
    cairo_rectangle(cr, 0, horizon + 2, W, H - horizon);
    FillVertical(cr, horizon, 0x8ad46a, H, 0x3f9a3a);
    // A white picket fence on some levels.
    if (rng.Int(2)) {
        const double fy = horizon + 4;
        cairo_rectangle(cr, 0, fy + 6, W, 3);
        cairo_rectangle(cr, 0, fy + 15, W, 3);
        for (double x = 3; x < W; x += 11) {
            cairo_move_to(cr, x, fy + 26);
            cairo_line_to(cr, x, fy + 2);
            cairo_line_to(cr, x + 3, fy - 1);
            cairo_line_to(cr, x + 6, fy + 2);
            cairo_line_to(cr, x + 6, fy + 26);
            cairo_close_path(cr);
        }
        SetColor(cr, 0xfdfbf3);
        cairo_fill_preserve(cr);
        SetColor(cr, 0x8a9a8a);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // A stepping-stone path.
    double px = rng.Range(60, 180);
    for (double y = H + 10; y > horizon + 30; y -= 22 * (y / H) + 6) {
        px += rng.Range(-10, 10);
        const double s = 4 + 14 * (y - horizon) / (H - horizon);
        Ellipse(cr, px, y, s * 1.4, s * 0.6);
        SetColor(cr, 0xd9c9a8);
        cairo_fill_preserve(cr);
        SetColor(cr, 0x9c8a68);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Grass tufts.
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
}

void Room(cairo_t* cr, Random& rng, double floorY, Stage& stage) {
    const uint32_t walls[5] = {0xf3d9b1, 0xcfe3d0, 0xf2c6c2, 0xd7d3ef, 0xf7e6a6};
    const uint32_t wall = walls[rng.Int(5)];
    cairo_rectangle(cr, 0, 0, W, floorY);
    FillVertical(cr, 0, Mix(wall, 0xffffff, 0.2), floorY, Mix(wall, 0x000000, 0.12));
    // Wallpaper: stripes or dots.
    const uint32_t mark = Mix(wall, 0x8a5a3b, 0.18);
    if (rng.Int(2)) {
        for (double x = 6; x < W; x += 18)
            cairo_rectangle(cr, x, 0, 6, floorY);
        SetColor(cr, mark, 0.45);
        cairo_fill(cr);
    } else {
        for (double y = 10; y < floorY; y += 16)
            for (double x = (int(y) / 16 % 2) * 8 + 4; x < W; x += 16)
                Ellipse(cr, x, y, 2.2, 2.2);
        SetColor(cr, mark, 0.6);
        cairo_fill(cr);
    }
    // A window with curtains.
    const double wx = rng.Range(20, 130), wy = rng.Range(45, 70), ww = rng.Range(70, 95),
                 wh = floorY - wy - 50;
    stage.keepX0 = wx - 12;
    stage.keepY0 = wy - 10;
    stage.keepX1 = wx + ww + 12;
    stage.keepY1 = wy + wh + 8;
    cairo_rectangle(cr, wx - 4, wy - 4, ww + 8, wh + 8);
    SetColor(cr, 0xfdfaf2);
    cairo_fill(cr);
    cairo_rectangle(cr, wx, wy, ww, wh);
    const bool night = rng.Int(3) == 0;
    FillVertical(cr, wy, night ? 0x1b2556 : 0x6ec1f2, wy + wh, night ? 0x4b3a7a : 0xd7f0ff);
    if (night) {
        for (int i = 0; i < 8; ++i)
            Ellipse(cr, wx + rng.Range(4, ww - 4), wy + rng.Range(4, wh - 4), 0.9, 0.9);
        SetColor(cr, 0xffffff);
        cairo_fill(cr);
    } else {
        Cloud(cr, wx + ww * 0.4, wy + wh * 0.35, 30, 0.95);
    }
    cairo_rectangle(cr, wx + ww / 2 - 1.5, wy, 3, wh);
    cairo_rectangle(cr, wx, wy + wh / 2 - 1.5, ww, 3);
    SetColor(cr, 0xfdfaf2);
    cairo_fill(cr);
    const uint32_t curtain = Palette(1)[rng.Int(kPaletteSize)];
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
    // A shelf on the wall.
    const double shelfY = rng.Range(105, floorY - 30);
    const double sx = wx > 90 ? rng.Range(0, 20) : rng.Range(130, 150);
    cairo_rectangle(cr, sx, shelfY + 4, 95, 5);
    SetColor(cr, 0x000000, 0.15);
    cairo_fill(cr);
    cairo_rectangle(cr, sx, shelfY, 95, 6);
    FillVertical(cr, shelfY, 0xb98552, shelfY + 6, 0x7a5232);
    // Skirting board and floorboards.
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    const bool dark = rng.Int(2);
    FillVertical(cr, floorY, dark ? 0xa0683c : 0xd9a86c, H, dark ? 0x6e4322 : 0xa8743e);
    for (double y = floorY + 12; y < H; y += 14 + (y - floorY) * 0.08) {
        cairo_rectangle(cr, 0, y, W, 1);
    }
    SetColor(cr, 0x000000, 0.16);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, floorY - 6, W, 8);
    FillVertical(cr, floorY - 6, 0xfdfaf2, floorY + 2, 0xd8d0c0);
    // A rug.
    const uint32_t rug = Palette(1)[rng.Int(kPaletteSize)];
    const double ry = rng.Range(floorY + 50, H - 40);
    Ellipse(cr, rng.Range(90, 150), ry, 95, 28);
    SetColor(cr, rug);
    cairo_fill_preserve(cr);
    SetColor(cr, Mix(rug, 0xffffff, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Seaside(cairo_t* cr, Random& rng, double horizon, double& shore) {
    const bool evening = rng.Int(3) == 0;
    Sky(cr, horizon + 2, evening ? 0xf08a6c : 0x57b6f2, evening ? 0xffe1a8 : 0xdaf2ff);
    const double sx = rng.Range(20, 220);
    Glow(cr, sx, horizon - 40, 50, 0xfff0c0, 0.8);
    Ellipse(cr, sx, horizon - 40, 12, 12);
    SetColor(cr, 0xffe27a);
    cairo_fill(cr);
    for (int i = 0, n = 1 + rng.Int(3); i < n; ++i)
        Cloud(cr, rng.Range(0, W), rng.Range(45, horizon - 50), rng.Range(40, 60), 0.85);
    // The town on its hill, on one side of the bay.
    const bool leftSide = rng.Int(2);
    cairo_new_path(cr);
    const double hx0 = leftSide ? -20 : W * 0.45, hx1 = leftSide ? W * 0.55 : W + 20;
    cairo_move_to(cr, hx0, horizon + 4);
    cairo_curve_to(cr, hx0 + 20, horizon - 50, hx1 - 20, horizon - 50, hx1, horizon + 4);
    cairo_close_path(cr);
    FillVertical(cr, horizon - 40, 0x8fc77a, horizon, 0x5f9a55);
    const uint32_t houses[6] = {0xf7d6a0, 0xf29e8e, 0x9fd3e6, 0xfdfbf3, 0xf6e27a, 0xc7b2e6};
    for (double x = hx0 + 22; x < hx1 - 24; x += rng.Range(15, 22)) {
        const double t = (x - hx0) / (hx1 - hx0);
        const double base = horizon + 2 - 36 * std::sin(t * M_PI) * 0.8 + rng.Range(0, 8);
        const double hw = rng.Range(11, 16), hh = rng.Range(12, 20);
        cairo_rectangle(cr, x, base - hh, hw, hh);
        SetColor(cr, houses[rng.Int(6)]);
        cairo_fill_preserve(cr);
        SetColor(cr, 0x5a4a4a, 0.7);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 2, base - hh);
        cairo_line_to(cr, x + hw / 2, base - hh - 7);
        cairo_line_to(cr, x + hw + 2, base - hh);
        cairo_close_path(cr);
        SetColor(cr, rng.Int(2) ? 0xc8553d : 0x4f6d8f);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 3, base - hh + 4, 3, 3);
        cairo_rectangle(cr, x + hw - 6, base - hh + 4, 3, 3);
        SetColor(cr, 0x2b4a6b);
        cairo_fill(cr);
    }
    // A lighthouse on the other side.
    const double lx = leftSide ? rng.Range(175, 215) : rng.Range(25, 65);
    cairo_move_to(cr, lx - 8, horizon + 2);
    cairo_line_to(cr, lx - 5, horizon - 52);
    cairo_line_to(cr, lx + 5, horizon - 52);
    cairo_line_to(cr, lx + 8, horizon + 2);
    cairo_close_path(cr);
    SetColor(cr, 0xfdfbf3);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i)
        cairo_rectangle(cr, lx - 8, horizon - 44 + i * 17, 16, 7);
    SetColor(cr, 0xe63946);
    cairo_fill(cr);
    cairo_rectangle(cr, lx - 5, horizon - 60, 10, 8);
    SetColor(cr, 0xffe27a);
    cairo_fill(cr);
    Ellipse(cr, lx, horizon + 2, 14, 4);
    SetColor(cr, 0x6e6e6e);
    cairo_fill(cr);
    // The sea with wave lines.
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    FillVertical(cr, horizon, evening ? 0x3f8fc4 : 0x3ab0d9, H, 0x1e5f9a);
    for (int i = 0; i < 30; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(horizon + 6, H);
        const double s = 3 + 8 * (y - horizon) / (H - horizon);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s / 2, y - s * 0.35, x + s / 2, y - s * 0.35, x + s, y);
        SetColor(cr, 0xffffff, 0.45);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    // The beach in the foreground.
    const double by = rng.Range(235, 265);
    shore = by;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, by + rng.Range(-10, 10));
    cairo_curve_to(cr, 80, by - rng.Range(0, 20), 160, by + rng.Range(0, 20), W, by + rng.Range(-10, 10));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_path_t* beach = cairo_copy_path(cr);
    FillVertical(cr, by - 20, 0xf7e3b0, H, 0xe0bd7a);
    cairo_append_path(cr, beach);
    SetColor(cr, 0xffffff, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(beach);
}

void ToyShop(cairo_t* cr, Random& rng, Stage& stage) {
    const uint32_t walls[4] = {0xffe3ef, 0xdff1ff, 0xfff1c9, 0xe6ffe3};
    const uint32_t wall = walls[rng.Int(4)];
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, 0, Mix(wall, 0xffffff, 0.3), H, Mix(wall, 0x000000, 0.08));
    // Stars and hearts on the wallpaper.
    for (double y = 12; y < H; y += 24)
        for (double x = (int(y) / 24 % 2) * 12 + 6; x < W; x += 24) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
        }
    SetColor(cr, Mix(wall, 0xff6fb5, 0.35), 0.6);
    cairo_fill(cr);
    // Bunting across the top.
    const uint32_t* pal = Palette(3);
    cairo_move_to(cr, 0, 36);
    cairo_curve_to(cr, 80, 52, 160, 52, W, 36);
    SetColor(cr, 0x8a5a2b);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 11; ++i) {
        const double x = 6 + i * 22, y = 36 + 13 * std::sin((x / W) * M_PI);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 14, y + 1);
        cairo_line_to(cr, x + 7, y + 14);
        cairo_close_path(cr);
        SetColor(cr, pal[(i + rng.Int(2)) % kPaletteSize]);
        cairo_fill(cr);
    }
    // Wooden shelves.
    const int shelves = 2 + rng.Int(2);
    const double first = rng.Range(100, 125), gap = (235 - first) / (shelves - 1) - 2;
    for (int i = 0; i < shelves; ++i) {
        const double y = first + i * gap;
        stage.rests.push_back(y + 1);
        cairo_rectangle(cr, 0, y + 6, W, 6);
        SetColor(cr, 0x000000, 0.12);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, y, W, 7);
        FillVertical(cr, y, 0xd9a066, y + 7, 0x8f5a2e);
    }
    // A chequered floor at the bottom.
    const double fy = rng.Range(262, 278);
    cairo_rectangle(cr, 0, fy, W, H - fy);
    SetColor(cr, 0xf5f0e6);
    cairo_fill(cr);
    for (double y = fy; y < H; y += 14)
        for (double x = ((int)((y - fy) / 14) % 2) * 14; x < W; x += 28)
            cairo_rectangle(cr, x, y, 14, 14);
    SetColor(cr, pal[rng.Int(kPaletteSize)], 0.55);
    cairo_fill(cr);
    stage.rests.push_back(fy + 12);
    stage.rests.push_back(fy + 34);
    // Toys hang from the bunting and sit on every shelf: all heights are theirs.
    stage.horizon = 34;
}

void NightSky(cairo_t* cr, Random& rng) {
    const uint32_t tops[3] = {0x0b0a2e, 0x14062e, 0x021a2e};
    const uint32_t lows[3] = {0x3a2a7a, 0x5a1f5e, 0x0f4a6b};
    const int k = rng.Int(3);
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, 0, tops[k], H, lows[k]);
    const uint32_t nebula[4] = {0xff4fa0, 0x4fc3ff, 0xa06bff, 0x4fffb0};
    for (int i = 0; i < 3; ++i)
        Glow(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(60, 120), nebula[rng.Int(4)], 0.25);
    for (int i = 0; i < 110; ++i) {
        Ellipse(cr, rng.Range(0, W), rng.Range(0, H), 0.5 + rng.Range(0, 0.9), 0.5 + rng.Range(0, 0.0));
        SetColor(cr, 0xffffff, rng.Range(0.35, 0.95));
        cairo_fill(cr);
    }
    // A big planet rising at a corner, or the grey ground of a moon.
    if (rng.Int(2)) {
        const double px = rng.Int(2) ? -30 : W + 30, py = rng.Range(230, 300), r = rng.Range(70, 100);
        const uint32_t c = Palette(4)[rng.Int(kPaletteSize)];
        Glow(cr, px, py, r + 25, c, 0.4);
        Ellipse(cr, px, py, r, r);
        FillVertical(cr, py - r, Mix(c, 0xffffff, 0.25), py + r, Mix(c, 0x000000, 0.55));
        for (int b = 0; b < 3; ++b) {
            cairo_save(cr);
            Ellipse(cr, px, py, r, r);
            cairo_clip(cr);
            cairo_rectangle(cr, px - r, py - r * 0.6 + b * r * 0.45, 2 * r, r * 0.12);
            SetColor(cr, 0x000000, 0.15);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else {
        const double gy = rng.Range(255, 285);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, H);
        cairo_line_to(cr, 0, gy);
        cairo_curve_to(cr, 80, gy - 18, 160, gy + 12, W, gy - 6);
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        FillVertical(cr, gy - 18, 0xb8b4c8, H, 0x6d6880);
        for (int i = 0; i < 7; ++i) {
            const double x = rng.Range(0, W), y = rng.Range(gy + 8, H), r = rng.Range(4, 10);
            Ellipse(cr, x, y, r, r * 0.35);
            SetColor(cr, 0x000000, 0.2);
            cairo_fill(cr);
        }
    }
}

} // namespace

Stage DrawBackdrop(cairo_t* cr, int theme, uint32_t seed) {
    Random rng(seed);
    cairo_save(cr);
    Stage stage;
    switch (theme) {
    case 0:
        stage.horizon = rng.Range(110, 150);
        Garden(cr, rng, stage.horizon);
        break;
    case 1: {
        const double floorY = rng.Range(190, 225);
        Room(cr, rng, floorY, stage);
        stage.horizon = floorY - 30;
        break;
    }
    case 2:
        stage.horizon = rng.Range(115, 145);
        Seaside(cr, rng, stage.horizon, stage.shore);
        break;
    case 3: ToyShop(cr, rng, stage); break;
    default:
        NightSky(cr, rng);
        stage.horizon = 34;
        break;
    }
    cairo_restore(cr);
    return stage;
}

} // namespace artgen::twinsight
