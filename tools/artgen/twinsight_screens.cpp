/*
 * Draws the menu, play, pause and result screens with cairo and collects them as encoded PNGs,
 * each paired with its output path. Two entry points at the end run one builder per screen, and
 * each builder appends to the same output list. A typical step makes a canvas, paints it back to
 * front, then encodes it. Buttons are drawn in a normal and a pressed form, and animations as
 * numbered frames. Pack bars, level titles and picture cards share one zero-based theme index
 * across the name table, the palettes and the scene objects, so those must stay in the same order.
 */
#include "twinsight_screens.h"

#include "twinsight_objects.h"
#include "twinsight_style.h"

#include <cmath>
#include <cstdio>

namespace artgen::twinsight {
namespace {

// Button pictures lie over the whole screen from the origin (or a few pixels
// below it) and carry their button where its touch rectangle is:
//   main menu Play 51-186 x 241-284, Options 301-436 x 241-284  (view at 0, 0)
//   Back 1-89 x 1-44                                          (view at 0, 5)
//   level select Play 321-439 x 236-294                        (view at 0, 0)
//   Resume and Continue 41-206, Retry 51-176, Quit 301-419, all y 241-304
//                                                              (views at 0, 20)
constexpr int kResultViewY = 20;

// The names and colours of the five packs.
struct PackLook {
    // The name appears on the pack's bar and again as the level select title, so a longer text has
    // to fit both.
    const char* name;
    const char* tagline;
    Hue hue;
    // Object kinds within the pack's own theme, so each must be below kKindsPerTheme. The first
    // goes on the badge at the left of the bar; the other two go on the right and are drawn only
    // when the pack is unlocked.
    int icons[3];
};
// Row i belongs to theme i: the same index goes to Palette and DrawObject, so moving a row gives a
// pack another theme's pictures. A missing row would still compile and leave a null name.
const PackLook kPackLooks[kThemes] = {
    {"Sunny Garden", "flowers, birds and bugs", kGreenHue, {0, 6, 2}},
    {"Cosy Room", "lamps, books and a cat", kOrangeHue, {4, 3, 1}},
    {"Seaside Town", "boats, gulls and shells", kBlueHue, {0, 7, 8}},
    {"Toy Shop", "robots, kites and sweets", kRedHue, {2, 1, 6}},
    {"Night Sky", "planets, rockets and stars", kPurpleHue, {0, 1, 2}},
};

// Encodes with PngOf, as needed for pictures laid over something else. The full menu backgrounds
// bypass this and use OpaquePngOf, while the result covers come through here because the play
// screen must show through them.
void Add(std::vector<NamedPicture>& out, const std::string& name, Canvas& canvas) {
    out.emplace_back(name, PngOf(canvas));
}

// A soft two-tone backdrop with floating rings, for the menus.
void MenuBackdrop(cairo_t* cr, uint32_t top, uint32_t bottom, uint32_t seed) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    FillVertical(cr, 0, top, kScreenH, bottom);
    // Each caller passes its own seed, so the ring layout differs from one menu to the next.
    Random rng(seed);
    for (int i = 0; i < 14; ++i) {
        // Position, radius and, further down, opacity come from one random stream in this order.
        // Adding, removing or reordering a draw changes every ring after it.
        const double x = rng.Range(0, kScreenW), y = rng.Range(0, kScreenH), r = rng.Range(10, 50);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColor(cr, 0xffffff, rng.Range(0.04, 0.1));
        cairo_fill(cr);
    }
    Glow(cr, kScreenW / 2.0, kScreenH * 0.3, 260, 0xffffff, 0.25);
}

// A framed picture card, tilted, with scene objects on it.
void Card(cairo_t* cr, double cx, double cy, double angle, int theme, uint32_t sky, uint32_t ground,
          bool changed) {
    // Everything below is laid out around the card's centre, so the tilt turns frame, picture and
    // objects together. The white frame spans -56 to 56 across and -68 to 64 down.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -52, -64, 108, 132, 8);
    // The shadow spans -52 to 56 and -64 to 68: flush with the frame on the right and showing 4
    // pixels below it.
    SetColor(cr, 0x000000, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, -56, -68, 112, 132, 8);
    SetColor(cr, 0xffffff);
    cairo_fill(cr);
    cairo_rectangle(cr, -48, -60, 96, 116);
    // A second save, so that the clip to the 96 x 116 window can be dropped separately from the
    // tilt. The clip keeps its path because the sky is filled into that same rectangle next.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillVertical(cr, -60, sky, 10, Mix(sky, 0xffffff, 0.5));
    cairo_rectangle(cr, -48, 5, 96, 52);
    // The ground runs from 5 to 57, one past the window's bottom edge at 56, and the clip trims
    // the excess.
    FillVertical(cr, 5, ground, 56, Mix(ground, 0x000000, 0.3));
    const uint32_t* pal = Palette(theme);
    Glow(cr, -30, -42, 22, 0xfff6c0, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, -30, -42, 8, 0, 2 * M_PI);
    SetColor(cr, 0xffe27a);
    cairo_fill(cr);
    // Three cloud puffs at x 4, 13 and 22, the middle one raised by 4. Each arc starts its own
    // sub-path, or lines would join them, and one fill for all three keeps the overlaps from
    // showing through as denser patches.
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 4 + i * 9, -44 + (i == 1 ? -4 : 0), 7, 0, 2 * M_PI);
    }
    SetColor(cr, 0xffffff, 0.95);
    cairo_fill(cr);
    // Kinds 5, 0, 2, 4 and 6 are fixed here, so any theme passed in must look right with those
    // five in these places.
    DrawObject(cr, theme, 5, -34, 8, 24, pal[5], 0, false, 0);
    DrawObject(cr, theme, 0, -14, 26, 40, pal[0], 0, false, 0);
    DrawObject(cr, theme, 2, 24, -22, 30, pal[5], 0, false, 0);
    DrawObject(cr, theme, 4, -24, -14, 24, pal[4], 1, false, 0.2);
    // The one object that differs between two cards of the same theme: `changed` picks another
    // palette colour and the second variant. Everything else must stay independent of `changed`,
    // or the menu would show more than one difference.
    DrawObject(cr, theme, 6, 24, 30, 32, changed ? pal[4] : pal[2], changed ? 1 : 0, false, 0);
    // The first restore removes the window clip, the second the card's position and tilt.
    cairo_restore(cr);
    cairo_restore(cr);
}

// --- Main menu ----------------------------------------------------------------

void MainMenu(std::vector<NamedPicture>& out) {
    {
        Canvas canvas(kScreenW, kScreenH);
        cairo_t* cr = canvas.cr();
        MenuBackdrop(cr, 0x7fd3ff, 0x3d7fd6, 11);
        Card(cr, 130, 168, -0.12, 0, 0x8fd0f5, 0x6cc05a, false);
        // Same theme and colours as the left card, with only the tilt reversed and the one object
        // changed. That object sits at (24, 30) on the card; turned by 0.12 around (350, 168) it
        // lands near (370, 201), which is where the lens below is centred. Moving the card means
        // moving the lens too.
        Card(cr, 350, 168, 0.12, 0, 0x8fd0f5, 0x6cc05a, true);
        // A magnifying glass over the changed corner.
        cairo_new_path(cr);
        // The handle is drawn before the lens so that the ring covers its upper end: (391, 220) is
        // about 27.6 from the lens centre, inside the ring's 22.5 to 29.5. The red stroke is 4
        // narrower than the ink one, which leaves a 2 pixel outline.
        cairo_move_to(cr, 391, 220);
        cairo_line_to(cr, 412, 242);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, 391, 220);
        cairo_line_to(cr, 410, 240);
        SetColor(cr, 0xc0392b);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_arc(cr, 372, 200, 26, 0, 2 * M_PI);
        SetColor(cr, 0xbfeaff, 0.3);
        // One circle serves three times: pale glass, then a 7 wide ink ring, then a 4 wide yellow
        // ring that leaves 1.5 of ink on each side. The preserving calls keep the path until the
        // last stroke.
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        SetColor(cr, 0xffd23f);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Logo(cr, kScreenW / 2.0, 46, 54);
        Lettering(cr, "Spot the differences!", kScreenW / 2.0, 96, 17, 0xfff3a0);
        out.emplace_back("main menu/background.png", OpaquePngOf(canvas));
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        // Each canvas reaches only just past its button at the right and bottom, but starts at the
        // screen's origin, so the coordinates are screen coordinates. The touch range 51-186
        // counts both ends, hence a width of 136.
        Canvas play(192, 292);
        LabelButton(play.cr(), 51, 241, 136, 45, kGreenHue, "PLAY", 22, pressed);
        Add(out, pressed ? "main menu/play2.png" : "main menu/play1.png", play);
        Canvas options(442, 292);
        LabelButton(options.cr(), 301, 241, 136, 45, kPurpleHue, "OPTIONS", 19, pressed);
        Add(out, pressed ? "main menu/options2.png" : "main menu/options1.png", options);
    }
}

// --- Pack select ----------------------------------------------------------------

void BackButton(std::vector<NamedPicture>& out) {
    // Shown at (0, 5): the button's rows 0-39 are the screen's rows 5-44.
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas canvas(92, 44);
        LabelButton(canvas.cr(), 1, 0, 88, 40, kOrangeHue, "BACK", 16, pressed);
        Add(out, pressed ? "level pack select/mainMenu2.png" : "level pack select/mainMenu1.png", canvas);
    }
}

// `pack` counts from 1, as in the file names, while the look table and the theme count from 0;
// hence the `pack - 1` throughout. A value of 0 or above kThemes would read outside the table.
void PackBar(std::vector<NamedPicture>& out, int pack, bool locked) {
    const PackLook& look = kPackLooks[pack - 1];
    Canvas canvas(kScreenW, 46);
    cairo_t* cr = canvas.cr();
    // Locking swaps only the bar's own hue for grey. The object on the badge still takes its
    // colour from the theme's palette.
    const Hue hue = locked ? MakeHue(0x8a8f99) : look.hue;
    GlossPanel(cr, 1.5, 2, 477, 41, 14, hue);
    // The theme's objects on a round badge at the left.
    cairo_new_path(cr);
    cairo_arc(cr, 32, 22, 17, 0, 2 * M_PI);
    SetColor(cr, 0xffffff, 0.9);
    cairo_fill_preserve(cr);
    SetColor(cr, hue.dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const uint32_t* pal = Palette(pack - 1);
    // Stepping by three and wrapping at the palette's size gives packs 1 to 5 the colours 3, 6, 1,
    // 4 and 7.
    DrawObject(cr, pack - 1, look.icons[0], 32, 22, 28, pal[(pack * 3) % kPaletteSize], 0, false, 0);
    char number[16];
    std::snprintf(number, sizeof number, "%d", pack);
    Lettering(cr, look.name, 140, 17, 19, 0xffffff, Mix(hue.dark, kInk, 0.5));
    SelectFont(cr, 11, true);
    TextCentred(cr, look.tagline, 140, 34, 0xffffff, 0.9);
    // Two more objects on the right, or a padlock.
    if (locked) {
        cairo_new_path(cr);
        // With y pointing down, the arc from pi to 2 pi is the upper half circle, the shackle. Its
        // ends lie at y 16, where the body drawn afterwards begins and covers them.
        cairo_arc(cr, 440, 16, 7, M_PI, 2 * M_PI);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        RoundedRect(cr, 429, 16, 22, 17, 4);
        FillVertical(cr, 16, 0xffe27a, 33, 0xc99a1e);
        RoundedRect(cr, 429, 16, 22, 17, 4);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else {
        for (int i = 0; i < 2; ++i) {
            // Badges at x 404 and 444, each with one of the two remaining icons. The second uses
            // the object's other variant and leans the opposite way. The colour index wraps: pack
            // 5 takes 6 and then 9 % 8 = 1.
            const double bx = 404 + i * 40;
            cairo_new_path(cr);
            cairo_arc(cr, bx, 22, 16, 0, 2 * M_PI);
            SetColor(cr, 0xffffff, 0.85);
            cairo_fill_preserve(cr);
            SetColor(cr, hue.dark);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            DrawObject(cr, pack - 1, look.icons[1 + i], bx, 22, 26, pal[(pack + 1 + 3 * i) % kPaletteSize], i,
                       false, i ? 0.1 : -0.1);
        }
        // Fixed text, not counted from any level data, so it must be edited by hand if a pack's
        // size changes.
        Lettering(cr, "20 levels", 320, 22, 13, 0xffffff, Mix(hue.dark, kInk, 0.5));
    }
    // Pack 2 gives "bar2.png" and "bar2 lock.png"; the space before "lock" is part of the name.
    const std::string name = "level pack select/bar" + std::to_string(pack) + (locked ? " lock.png" : ".png");
    Add(out, name, canvas);
}

void PackSelect(std::vector<NamedPicture>& out) {
    {
        Canvas canvas(kScreenW, kScreenH);
        cairo_t* cr = canvas.cr();
        MenuBackdrop(cr, 0x9ad7ff, 0x4a6fd6, 23);
        Lettering(cr, "Choose a pack", 285, 25, 24, 0xffffff);
        Lettering(cr, "Find every difference to win a level", kScreenW / 2.0, 302, 13, 0xfff3a0);
        out.emplace_back("level pack select/background.png", OpaquePngOf(canvas));
    }
    BackButton(out);
    for (int p = 1; p <= kThemes; ++p)
        PackBar(out, p, false);
    for (int p = 1; p <= kThemes; ++p)
        PackBar(out, p, true);
    // The same size as a bar, so that it can lie exactly over one as a highlight.
    Canvas glow(kScreenW, 46);
    cairo_t* cr = glow.cr();
    // From the outermost outline inwards: i = 3 starts at (0, 0.2) and is 480 wide, i = 1 starts
    // at (1, 1.4) and is 478 wide. The strokes are translucent and overlap, so the glow grows
    // denser towards the bar's edge.
    for (int i = 3; i >= 1; --i) {
        RoundedRect(cr, 1.5 - i * 0.5, 2 - i * 0.6, 477 + i, 41 + i * 1.2, 14 + i);
        SetColor(cr, 0xfff3a0, 0.35);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    RoundedRect(cr, 2.5, 2.5, 475, 40, 14);
    SetColor(cr, 0xffffff, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, 4, 4, 472, 37, 12);
    // Only a faint veil, because the bar's name and icons have to stay readable through it.
    SetColor(cr, 0xffffff, 0.18);
    cairo_fill(cr);
    Add(out, "level pack select/bar glow.png", glow);
}

// --- Level select -----------------------------------------------------------------

void LevelSelect(std::vector<NamedPicture>& out) {
    {
        Canvas canvas(kScreenW, kScreenH);
        cairo_t* cr = canvas.cr();
        MenuBackdrop(cr, 0x8fd6ff, 0x3f66c9, 37);
        // A panel behind the grid of thumbnails and one behind the preview.
        RoundedRect(cr, -10, 48, 288, 266, 14);
        // The panel starts at x -10, which puts its rounded left corners off the screen, so it
        // seems to come in from the edge.
        SetColor(cr, 0x000000, 0.2);
        cairo_fill(cr);
        RoundedRect(cr, 305, 46, 150, 186, 14);
        SetColor(cr, 0x000000, 0.2);
        cairo_fill(cr);
        Lettering(cr, "tap a level, then play", 380, 304, 11, 0xfff3a0);
        out.emplace_back("level select/background.png", OpaquePngOf(canvas));
    }
    {
        Canvas tick(24, 24);
        TickBadge(tick.cr(), 12, 11.5, 10);
        Add(out, "level select/tick.png", tick);
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas canvas(442, 298);
        LabelButton(canvas.cr(), 321, 236, 119, 59, kGreenHue, "PLAY", 24, pressed);
        Add(out, pressed ? "level select/play2.png" : "level select/play1.png", canvas);
    }
    for (int p = 1; p <= kThemes; ++p) {
        Canvas canvas(kScreenW, 48);
        // Centred on x 285, the same column as the heading of the pack select screen. The name
        // comes from the shared table, so title and bar cannot drift apart.
        Lettering(canvas.cr(), kPackLooks[p - 1].name, 285, 24, 25, 0xffffff,
                  Mix(kPackLooks[p - 1].hue.dark, kInk, 0.5));
        Add(out, "level select/pack" + std::to_string(p) + "/title.png", canvas);
    }
}

// --- Play screen ---------------------------------------------------------------------

void PlayScreen(std::vector<NamedPicture>& out) {
    {
        // The bar over the pictures' first 30 rows: the tick box at the left,
        // the misses counter (written at x 228-250, y 5) in the middle and the
        // pause button at the right.
        Canvas canvas(kScreenW, kTopBarH);
        cairo_t* cr = canvas.cr();
        cairo_rectangle(cr, 0, 0, kScreenW, kTopBarH);
        FillVertical(cr, 0, 0x3a4fa8, kTopBarH, 0x1d2660);
        cairo_rectangle(cr, 0, 0, kScreenW, 12);
        SetColor(cr, 0xffffff, 0.12);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, kTopBarH - 2, kScreenW, 2);
        SetColor(cr, 0xffd23f);
        cairo_fill(cr);
        RoundedRect(cr, 212, 3, 56, 23, 11);
        // The dark box spans x 212 to 268, which leaves room on both sides of the number written
        // over it.
        SetColor(cr, 0x0d1236, 0.75);
        cairo_fill(cr);
        // A small cross before the counter: it counts the misses left.
        Lettering(cr, "misses", 312, 14, 11, 0xfff3a0);
        cairo_move_to(cr, 196, 9);
        cairo_line_to(cr, 206, 19);
        cairo_move_to(cr, 206, 9);
        cairo_line_to(cr, 196, 19);
        SetColor(cr, 0xff6b6b);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        out.emplace_back("in game/topbar.png", PngOf(canvas));
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        // Touched at 438-477 x 2-23.
        Canvas canvas(kScreenW, 27);
        cairo_t* cr = canvas.cr();
        // The label is empty because the pause sign is drawn by hand on top. Its bars span x 451
        // to 465, centred on 458 like the 40 wide button that starts at 438, and `sink` moves them
        // down 4 in the pressed picture.
        LabelButton(cr, 438, 1, 40, 25, kOrangeHue, "", 10, pressed);
        const double sink = pressed ? 4 : 0;
        for (int i = 0; i < 2; ++i) {
            RoundedRect(cr, 451 + i * 9, 6 + sink, 5, 11, 1.5);
            SetColor(cr, 0xffffff);
            cairo_fill_preserve(cr);
            SetColor(cr, kInk, 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        Add(out, pressed ? "in game/pause2.png" : "in game/pause1.png", canvas);
    }
    // Tick boxes: one slot per difference, k of them ticked.
    for (int n = 3; n <= 6; ++n)
        for (int k = 0; k <= n; ++k) {
            // Slots are 22 wide and 26 apart, starting at 6, with 6 left over at the right. For n
            // = 3 the canvas is 86 wide and the last slot ends at 80.
            Canvas canvas(8 + 26 * n, kTopBarH);
            cairo_t* cr = canvas.cr();
            for (int i = 0; i < n; ++i) {
                const double x = 6 + i * 26;
                RoundedRect(cr, x, 4, 22, 22, 6);
                SetColor(cr, 0x0d1236, 0.7);
                cairo_fill_preserve(cr);
                SetColor(cr, 0x8fa8ff);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                // Ticks fill from the left, so a picture shows how many differences were found,
                // not which ones.
                if (i < k) TickBadge(cr, x + 11, 15, 9.5);
            }
            char name[64];
            // Folder n, then the digits n and k: two found out of five is "5/52.png". One picture
            // exists for every k from 0 to n, 22 in all.
            std::snprintf(name, sizeof name, "in game/tick box/%d/%d%d.png", n, n, k);
            Add(out, name, canvas);
        }
    // The tap glow, 96 x 82 centred on (48, 41): a ring that opens and fades.
    for (int f = 1; f <= 10; ++f) {
        Canvas canvas(96, 82);
        cairo_t* cr = canvas.cr();
        // Runs from 0 in frame 1 to 1 in frame 10, while the ring grows from radius 10 to 38 and
        // its opacity falls from 1 to 0.15.
        const double t = (f - 1) / 9.0;
        const double r = 10 + 28 * t, a = 1.0 - t * 0.85;
        Glow(cr, 48, 41, r + 8, 0xfff3a0, 0.55 * a);
        cairo_new_path(cr);
        cairo_arc(cr, 48, 41, r, 0, 2 * M_PI);
        SetColor(cr, 0xffffff, a);
        cairo_set_line_width(cr, 4 - 2 * t);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            const double ang = i * M_PI / 4 + t;
            // The sparks circle 5 outside the ring, flattened to 0.85 because the canvas is lower
            // than it is wide: in the last frame they reach 43 sideways but only about 37 up and
            // down, inside the 41 available. Adding t to the angle turns them by one radian over
            // the animation.
            const double sx = 48 + (r + 5) * std::cos(ang), sy = 41 + (r + 5) * std::sin(ang) * 0.85;
            cairo_new_path(cr);
            cairo_arc(cr, sx, sy, 2.2 * (1 - t) + 0.8, 0, 2 * M_PI);
            SetColor(cr, 0xffd23f, a);
            cairo_fill(cr);
        }
        Add(out, "in game/tap glow/" + std::to_string(f) + ".png", canvas);
    }
    {
        // The wrong-tap cross, 42 x 38 centred on (21, 19).
        Canvas canvas(42, 38);
        cairo_t* cr = canvas.cr();
        for (int pass = 0; pass < 3; ++pass) {
            // Stroking clears the path, so the cross is built again for each pass. The red stroke
            // of 6 over the white one of 10 leaves a white rim of 2.
            cairo_new_path(cr);
            cairo_move_to(cr, 10, 8);
            cairo_line_to(cr, 32, 30);
            cairo_move_to(cr, 32, 8);
            cairo_line_to(cr, 10, 30);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, pass == 0 ? 0x000000 : pass == 1 ? 0xffffff : 0xf03a3a, pass == 0 ? 0.3 : 1);
            cairo_set_line_width(cr, pass == 2 ? 6 : 10);
            if (pass == 0) cairo_translate(cr, 0, 1.5);
            cairo_stroke(cr);
            if (pass == 0) cairo_translate(cr, 0, -1.5);
        }
        Add(out, "in game/cross.png", canvas);
    }
    {
        // The found mark, 30 x 34 centred on (15, 17): a fat sticker tick in
        // signal lime, ringed white and then ink. No scene has a tick in it,
        // nor that lime, and the white and ink edge stands out on light and
        // dark pictures alike (a green ring read as one more clock).
        Canvas canvas(30, 34);
        cairo_t* cr = canvas.cr();
        // Painted in the order listed, each stroke narrower than the one below: 1.3 of ink and 1.6
        // of white stay visible around the lime. The widest stroke just fits, as the tick's right
        // end at x 25 plus half of 10 reaches the canvas edge at 30. A wider stroke would be cut
        // off there.
        const struct {
            uint32_t colour;
            double alpha, width, drop;
        } strokes[4] = {
            {0x000000, 0.35, 10, 1.5}, {kInk, 1, 10, 0}, {0xffffff, 1, 7.4, 0}, {0xc8ff1e, 1, 4.2, 0}};
        for (const auto& k : strokes) {
            cairo_new_path(cr);
            cairo_move_to(cr, 5.5, 18 + k.drop);
            cairo_line_to(cr, 12, 25.5 + k.drop);
            cairo_line_to(cr, 25, 8 + k.drop);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, k.colour, k.alpha);
            cairo_set_line_width(cr, k.width);
            cairo_stroke(cr);
        }
        Add(out, "in game/tick.png", canvas);
    }
}

// --- Pause and results ------------------------------------------------------------------

// A big word that drops in, overshoots and settles over the 15 frames.
void Banner(cairo_t* cr, const char* text, double cx, double cy, double size, int frame, uint32_t fill,
            const Hue& ribbon) {
    // `frame` must run from 0 to 14, so that the last frame has t = 1 and rests at full size. With
    // more frames this divisor has to change too.
    const double t = frame / 14.0;
    // An ease with a small bounce at the end.
    const double scale =
        t < 0.6 ? 0.3 + 0.85 * (t / 0.6) : 1.15 - 0.15 * std::sin((t - 0.6) / 0.4 * M_PI / 2);
    // Starts at 0.2 and is fully opaque from frame 5 on, before the word reaches its largest size.
    // The scale rises from 0.3 to 1.15 at t = 0.6, where both halves of the formula meet, then
    // eases back to 1.
    const double alpha = std::fmin(1.0, 0.2 + t * 2.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Ribbon and word are drawn into a group and faded as one picture. Fading each part by itself
    // would let the tails show through the panel and the panel through the letters.
    cairo_push_group(cr);
    // The ribbon behind the word.
    SelectFont(cr, size, true);
    // Measured in unscaled units, after the font is selected, so the ribbon keeps the same
    // proportions to the word in every frame.
    const double w = TextWidth(cr, text) + size * 1.6;
    // The two tails mirror each other through s. They start 10 inside the panel's ends, and the
    // panel drawn after them hides the joins; the point at w / 2 + 14 cuts the notch.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * (w / 2 - 10), -size * 0.55);
        cairo_line_to(cr, s * (w / 2 + 28), -size * 0.55);
        cairo_line_to(cr, s * (w / 2 + 14), 0);
        cairo_line_to(cr, s * (w / 2 + 28), size * 0.55);
        cairo_line_to(cr, s * (w / 2 - 10), size * 0.55);
        cairo_close_path(cr);
        SetColor(cr, ribbon.dark);
        cairo_fill(cr);
    }
    GlossPanel(cr, -w / 2, -size * 0.75, w, size * 1.5, 12, ribbon);
    Lettering(cr, text, 0, 0, size, fill);
    // Leaving the group also brings back the graphics state from before it, and the paint then
    // applies the fade to the whole picture.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Makes the normal and the pressed picture of one button. x0 and x1 are the first and last touched
// columns, both included, so Retry at 51-176 is 126 wide. `first` is the start of the file name
// and `label` the text on the button.
void ResultButtons(std::vector<NamedPicture>& out, const std::string& folder, const char* first,
                   const char* label, int x0, int x1, const Hue& hue) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        // The view sits kResultViewY below the top of the screen, so screen row 241 is row 221
        // here. Changing the view's position without that constant would move the button off its
        // touch area.
        Canvas a(x1 + 4, 241 - kResultViewY + 70);
        LabelButton(a.cr(), x0, 241 - kResultViewY, x1 - x0 + 1, 64, hue, label, 21, pressed);
        Add(out, folder + first + (pressed ? "2.png" : "1.png"), a);
    }
}

// A dimmed cover over the frozen play screen with a panel behind the
// banner (its animation lands at about y 120) and the buttons (y 241-304).
void ResultBack(std::vector<NamedPicture>& out, const std::string& name, uint32_t tint, const Hue& hue,
                const char* line, bool won) {
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    // Translucent, so the frozen game stays visible but dim around the panel. The picture must
    // therefore keep its alpha channel.
    SetColor(cr, tint, 0.62);
    cairo_fill(cr);
    RoundedRect(cr, 24, 62, 432, 252, 22);
    // The shadow is 8 narrower than the panel and lies 6 lower, so it shows only along the bottom.
    SetColor(cr, 0x000000, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, 20, 56, 440, 252, 22);
    FillVertical(cr, 56, Mix(hue.light, 0xffffff, 0.5), 308, Mix(hue.base, 0xffffff, 0.35), 0.96);
    RoundedRect(cr, 20, 56, 440, 252, 22);
    SetColor(cr, hue.dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Lettering(cr, line, kScreenW / 2.0, 184, 17, 0xffffff, Mix(hue.dark, kInk, 0.4));
    // Three badges under the line: ticks for a win, crosses for a loss.
    for (int i = -1; i <= 1; ++i) {
        // Centres at x 200, 240 and 280. With radius 13 the badges span y 202 to 228, between the
        // line of text at 184 and the buttons from 241.
        const double cx = kScreenW / 2.0 + i * 40, cy = 215;
        if (won) {
            TickBadge(cr, cx, cy, 13);
            continue;
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx + 0.5, cy + 1.5, 13, 0, 2 * M_PI);
        SetColor(cr, 0x000000, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
        FillVertical(cr, cy - 13, kRedHue.light, cy + 13, kRedHue.dark);
        cairo_arc(cr, cx, cy, 12.2, 0, 2 * M_PI);
        SetColor(cr, 0xffffff);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The cross is stroked in the white already set for the ring; only the line width changes.
        cairo_move_to(cr, cx - 5, cy - 5);
        cairo_line_to(cr, cx + 5, cy + 5);
        cairo_move_to(cr, cx + 5, cy - 5);
        cairo_line_to(cr, cx - 5, cy + 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    Add(out, name, canvas);
}

void PauseAndResults(std::vector<NamedPicture>& out) {
    {
        Canvas canvas(kScreenW, kScreenH);
        cairo_t* cr = canvas.cr();
        MenuBackdrop(cr, 0x5a6fd6, 0x27307a, 51);
        Logo(cr, kScreenW / 2.0, 42, 36);
        // Resuming clears the finds of the level but keeps its misses.
        Lettering(cr, "Take a breather!", kScreenW / 2.0, 86, 17, 0xffffff);
        Lettering(cr, "Your finds start over when you resume", kScreenW / 2.0, 108, 12, 0xfff3a0);
        out.emplace_back("in game/paused.png", OpaquePngOf(canvas));
    }
    char name[96];
    // Frames count from 0 for the movement and from 1 in the file names, padded to four digits:
    // pausedanim0001 to pausedanim0015.
    for (int f = 0; f < 15; ++f) {
        // At its largest the ribbon is about 1.5 x 36 x 1.15 = 62 high, so it fits the 100 rows
        // even when it overshoots.
        Canvas canvas(kScreenW, 100);
        Banner(canvas.cr(), "PAUSED", kScreenW / 2.0, 50, 36, f, 0xffffff, kBlueHue);
        std::snprintf(name, sizeof name, "in game/pausedAnim/pausedanim%04d.png", f + 1);
        Add(out, name, canvas);
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas resume(210, 241 - kResultViewY + 70);
        LabelButton(resume.cr(), 41, 241 - kResultViewY, 166, 64, kGreenHue, "RESUME", 21, pressed);
        Add(out, pressed ? "in game/resume2.png" : "in game/resume1.png", resume);
        Canvas quit(424, 241 - kResultViewY + 70);
        LabelButton(quit.cr(), 301, 241 - kResultViewY, 119, 64, kRedHue, "QUIT", 21, pressed);
        Add(out, pressed ? "in game/quit2.png" : "in game/quit1.png", quit);
        // The quit button has the same place and look on the pause and result screens, so one
        // canvas is saved under both names.
        Add(out, pressed ? "game over/quit2.png" : "game over/quit1.png", quit);
    }
    ResultBack(out, "game over/failed back.png", 0x2a0a14, MakeHue(0xff8a8a), "Out of misses - try again?",
               false);
    ResultBack(out, "game over/win back.png", 0x0a1a2a, MakeHue(0xffd23f), "Well spotted!", true);
    ResultButtons(out, "game over/", "retry", "RETRY", 51, 176, kOrangeHue);
    ResultButtons(out, "game over/", "continue", "CONTINUE", 41, 206, kGreenHue);
    // The result animations lie 32 pixels left of the screen: their centre
    // column 272 is the screen's 240.
    for (int f = 0; f < 15; ++f) {
        Canvas failed(544, 200);
        // Centred on 272, half of the canvas's 544, and not on kScreenW / 2, because of the 32
        // pixel shift.
        Banner(failed.cr(), "LEVEL FAILED", 272, 10 + 130, 30, f, 0xffffff, kRedHue);
        std::snprintf(name, sizeof name, "game over/lose anim/level failed%04d.png", f + 1);
        Add(out, name, failed);
        Canvas won(544, 200);
        cairo_t* cr = won.cr();
        const double t = f / 14.0;
        // Created afresh with the same seed in every frame, so each star keeps its angle, reach
        // and size while only t moves it. One generator shared by all frames would make the stars
        // jump about.
        Random rng(99);
        for (int i = 0; i < 16; ++i) {
            // Each star flies outwards from 0.3 of its reach to the whole of it: one with reach
            // 100 goes from 30 to 100.
            const double ang = rng.Range(0, 2 * M_PI), dist = rng.Range(60, 200) * (0.3 + 0.7 * t);
            const double x = 272 + dist * std::cos(ang), y = 120 + dist * std::sin(ang) * 0.45;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, ang + t * 2);
            const double s = rng.Range(5, 10);
            cairo_new_path(cr);
            // Ten points, a tenth of a turn apart, alternate between the outer radius s and 0.45 s
            // and so form a five-pointed star. The first points straight up before the star's own
            // turn is applied.
            for (int k = 0; k < 10; ++k) {
                const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? s * 0.45 : s;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            SetColor(cr, i % 2 ? 0xffd23f : 0xffffff, 1 - t * 0.5);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // Drawn after the stars, so they seem to burst out from behind the ribbon.
        Banner(cr, "LEVEL COMPLETE", 272, 120, 30, f, 0xfff3a0, kGreenHue);
        std::snprintf(name, sizeof name, "game over/win anim/level complete%04d.png", f + 1);
        Add(out, name, won);
    }
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(40, 40);
        LabelButton(canvas.cr(), 2, 2, 36, 36, kRedHue, "X", 16, i == 1);
        // A is the normal form and B the pressed one, unlike the 1 and 2 used for the other
        // buttons, and both go to the top level without a folder.
        Add(out, i ? "exitB.png" : "exitA.png", canvas);
    }
}

} // namespace

// Appends the main menu, pack select and level select pictures to `out`, leaving what is already
// there. It shares no state with AddPlayPictures, so either can run first or alone; only the order
// of the list changes.
void AddMenuPictures(std::vector<NamedPicture>& out) {
    MainMenu(out);
    PackSelect(out);
    LevelSelect(out);
}

// Appends the play screen first, then the pause and result pictures, including the exit button,
// which has no folder of its own.
void AddPlayPictures(std::vector<NamedPicture>& out) {
    PlayScreen(out);
    PauseAndResults(out);
}

} // namespace artgen::twinsight
