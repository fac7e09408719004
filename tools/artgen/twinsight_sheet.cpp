// Contact sheets of the difference game's art, for looking at it whole.

#include "files.h"
#include "png_encode.h"
#include "twinsight_art.h"
#include "twinsight_levels.h"
#include "twinsight_style.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace artgen {
namespace {

using namespace twinsight;

// Draws the PNG file at (x, y) scaled by s; a missing file shows as a red box.
void Place(cairo_t* cr, const std::string& path, double x, double y, double s = 1.0) {
    // On failure cairo returns a surface in an error state rather than a null pointer, so the
    // status is checked and the surface is destroyed on both paths. The red box is a fixed 40 by
    // 40 units and ignores s.
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot read %s\n", path.c_str());
        cairo_rectangle(cr, x, y, 40, 40);
        SetColor(cr, 0xff0000);
        cairo_fill(cr);
        cairo_surface_destroy(img);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it must be
    // set after that call and before the paint.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size) {
    SelectFont(cr, size, true);
    cairo_move_to(cr, x, y);
    SetColor(cr, 0xffffff);
    cairo_show_text(cr, text.c_str());
}

// Draws both pictures of a level side by side under a label. With onlyPack 0 the packs share one
// sheet at 0.4 scale; a pack number gives that pack alone at 0.75, with hit boxes. The grid is
// fixed at 5 by 20 or 5 by 4 cells, so it has room for 100 levels in all or 20 in one pack; more
// would be drawn off the canvas.
void LevelSheet(const std::string& images, const std::string& out, int onlyPack) {
    const double s = onlyPack ? 0.75 : 0.4;
    const double pw = kPictureW * s, ph = kPictureH * s;
    const int cols = 5;
    const int rows = onlyPack ? 4 : 20;
    const double cellW = 2 * pw + 16, cellH = ph + 18;
    Canvas canvas(static_cast<int>(cols * cellW + 8), static_cast<int>(rows * cellH + 8));
    cairo_t* cr = canvas.cr();
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    SetColor(cr, 0x202028);
    cairo_fill(cr);
    for (int pack = 1; pack <= kPacks; ++pack) {
        if (onlyPack && pack != onlyPack) continue;
        for (int level = 1; level <= kLevels; ++level) {
            // For a single pack the offset of earlier packs is dropped, so its first level lands
            // in the top left cell. Level 7 then has i = 6, which is column 1, row 1, counting
            // from 0.
            const int i = (onlyPack ? 0 : (pack - 1) * kLevels) + level - 1;
            const double x = 4 + (i % cols) * cellW, y = 4 + (i / cols) * cellH;
            const std::string dir = images + "level select/pack" + std::to_string(pack) + "/";
            const std::string n = std::to_string(level);
            Place(cr, dir + "large/" + n + "l.png", x, y + 14, s);
            Place(cr, dir + "largeb/" + n + "lb.png", x + pw + 2, y + 14, s);
            Label(cr, "pack " + std::to_string(pack) + "  level " + n, x, y + 11, 11);
            if (!onlyPack) continue;
            // The hit boxes of the spots, outlined on the right picture.
            const Spot* spots = LevelSpots(pack, level);
            for (int k = 0; k < kSpots; ++k) {
                if (!SpotIsLive(spots[k])) continue;
                const Box b = HitBox(spots[k]);
                // Box corners are in picture pixels and both ends count, hence the + 1: x0 = 10
                // and x1 = 19 make 10 pixels, or 7.5 at 0.75 scale. The origin repeats the right
                // picture's offsets, pw + 2 and 14, and has to change with them.
                cairo_rectangle(cr, x + pw + 2 + b.x0 * s, y + 14 + b.y0 * s, (b.x1 - b.x0 + 1) * s,
                                (b.y1 - b.y0 + 1) * s);
                SetColor(cr, 0xff2020, 0.8);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
    }
    WriteFileOrDie(out, EncodePngRgb(canvas.ToRgb(), canvas.width(), canvas.height()));
}

// One screen of the game composed from its pictures at their view places.
struct Layer {
    // Path below the images directory. The pointer isn't owned, so the text must outlive the
    // layer; string literals do, and built paths need storage of their own.
    const char* file;
    int x, y;
};

// Composes screens from lists of layers painted in order, so later entries cover earlier ones.
// Here out is a directory that receives several files, while in LevelSheet it is the file name
// itself.
void ScreenSheet(const std::string& images, const std::string& out) {
    const std::string level = "level select/pack2/";
    // Tick positions are a point on the right picture minus an offset within the tick. The copy on
    // the left picture subtracts 241 more, the distance between the two pictures: 264 - 15 = 249
    // and 264 - 256 = 8 are 241 apart.
    const Layer play[] = {{"level select/pack2/large/7l.png", 0, 0},
                          {"level select/pack2/largeb/7lb.png", 241, 0},
                          {"in game/topbar.png", 0, 0},
                          {"in game/pause1.png", 0, 0},
                          {"in game/tick.png", 264 - 15, 102 - 17},
                          {"in game/tick.png", 264 - 256, 102 - 17},
                          {"in game/tick.png", 441 - 15, 36 - 17},
                          {"in game/tick.png", 441 - 256, 36 - 17},
                          {"in game/tap glow/4.png", 441 - 48, 36 - 41},
                          {"in game/cross.png", 330 - 21, 250 - 19},
                          {"in game/tick box/4/42.png", 0, 0}};
    const Layer menu[] = {
        {"main menu/background.png", 0, 0}, {"main menu/play1.png", 0, 0}, {"main menu/options1.png", 0, 0}};
    const Layer menuPressed[] = {
        {"main menu/background.png", 0, 0}, {"main menu/play2.png", 0, 0}, {"main menu/options1.png", 0, 0}};
    const Layer packs[] = {
        {"level pack select/background.png", 0, 0}, {"level pack select/mainMenu1.png", 0, 5},
        {"level pack select/bar1.png", 0, 48},      {"level pack select/bar2.png", 0, 95},
        {"level pack select/bar3.png", 0, 142},     {"level pack select/bar4.png", 0, 189},
        {"level pack select/bar5.png", 0, 236},     {"level pack select/bar glow.png", 0, 142}};
    const Layer locks[] = {
        {"level pack select/background.png", 0, 0},  {"level pack select/mainMenu2.png", 0, 5},
        {"level pack select/bar1 lock.png", 0, 48},  {"level pack select/bar2 lock.png", 0, 95},
        {"level pack select/bar3 lock.png", 0, 142}, {"level pack select/bar4 lock.png", 0, 189},
        {"level pack select/bar5 lock.png", 0, 236}};
    std::vector<Layer> select = {{"level select/background.png", 0, 0},
                                 {"level pack select/mainMenu1.png", 0, 5},
                                 {"level select/play1.png", 0, 0}};
    // Layer keeps only the c_str() pointers, so these strings must neither move nor change until
    // the screens are drawn. A fixed array ensures this, where a growing vector could relocate
    // them.
    static std::string thumbs[20];
    for (int n = 1; n <= 20; ++n) {
        thumbs[n - 1] = level + "small/" + std::to_string(n) + "s.png";
        select.push_back({thumbs[n - 1].c_str(), 55 * ((n - 1) % 5), 53 + 64 * ((n - 1) / 5)});
    }
    const int ticked[] = {1, 2, 3, 5, 8, 13};
    // The thumbnail grid, shifted 30 right and 10 up: n = 8 has its thumbnail at (110, 117) and
    // its tick at (140, 107).
    for (int n : ticked)
        select.push_back({"level select/tick.png", 30 + 55 * ((n - 1) % 5), 43 + 64 * ((n - 1) / 5)});
    select.push_back({"level select/pack2/medium/7m.png", 315, 53});
    select.push_back({"level select/pack2/title.png", 0, 0});
    // Copied once the list is complete, so that thumbnails and ticks come along. Indices 1 and 2
    // below depend on the order of the initial list; a layer inserted earlier would shift them.
    std::vector<Layer> selectPressed = select;
    selectPressed[1].file = "level pack select/mainMenu2.png";
    selectPressed[2].file = "level select/play2.png";
    const Layer paused[] = {{"in game/paused.png", 0, 0},
                            {"in game/pausedAnim/pausedanim0015.png", 0, 120},
                            {"in game/resume1.png", 0, 20},
                            {"in game/quit1.png", 0, 20}};
    const Layer pausedPressed[] = {{"in game/paused.png", 0, 0},
                                   {"in game/pausedAnim/pausedanim0015.png", 0, 120},
                                   {"in game/resume2.png", 0, 20},
                                   {"in game/quit2.png", 0, 20}};
    const Layer pausedMid[] = {{"in game/paused.png", 0, 0},
                               {"in game/pausedAnim/pausedanim0005.png", 0, 120}};
    std::vector<Layer> failed(std::begin(play), std::end(play));
    failed.push_back({"game over/failed back.png", 0, 0});
    failed.push_back({"game over/lose anim/level failed0015.png", -32, -10});
    failed.push_back({"game over/retry1.png", 0, 20});
    failed.push_back({"game over/quit1.png", 0, 20});
    std::vector<Layer> failedMid(std::begin(play), std::end(play));
    failedMid.push_back({"game over/failed back.png", 0, 0});
    failedMid.push_back({"game over/lose anim/level failed0006.png", -32, -10});
    std::vector<Layer> won(std::begin(play), std::end(play));
    won.push_back({"game over/win back.png", 0, 0});
    won.push_back({"game over/win anim/level complete0015.png", -32, 0});
    won.push_back({"game over/continue1.png", 0, 20});
    won.push_back({"game over/quit1.png", 0, 20});
    // The two buttons must stay the last layers pushed, since they are swapped by counting back
    // from the end; failedPressed relies on the same order.
    std::vector<Layer> wonPressed = won;
    wonPressed[wonPressed.size() - 2].file = "game over/continue2.png";
    wonPressed[wonPressed.size() - 1].file = "game over/quit2.png";
    std::vector<Layer> wonMid(std::begin(play), std::end(play));
    wonMid.push_back({"game over/win back.png", 0, 0});
    wonMid.push_back({"game over/win anim/level complete0007.png", -32, 0});
    std::vector<Layer> failedPressed = failed;
    failedPressed[failedPressed.size() - 2].file = "game over/retry2.png";
    failedPressed[failedPressed.size() - 1].file = "game over/quit2.png";
    std::vector<Layer> packsPressed(std::begin(packs), std::end(packs));
    packsPressed[1].file = "level pack select/mainMenu2.png";

    const std::vector<std::vector<Layer>> screens = {
        {std::begin(menu), std::end(menu)},
        {std::begin(menuPressed), std::end(menuPressed)},
        {std::begin(packs), std::end(packs)},
        packsPressed,
        {std::begin(locks), std::end(locks)},
        select,
        selectPressed,
        {std::begin(play), std::end(play)},
        {std::begin(pausedMid), std::end(pausedMid)},
        {std::begin(paused), std::end(paused)},
        {std::begin(pausedPressed), std::end(pausedPressed)},
        failedMid,
        failed,
        failedPressed,
        wonMid,
        won,
        wonPressed,
    };
    const int cols = 3;
    // Rounds up so that a partly filled last row still counts: 17 screens in 3 columns give 19 / 3
    // = 6 rows.
    const int rows = static_cast<int>((screens.size() + cols - 1) / cols);
    Canvas canvas(cols * (kScreenW + 12) + 12, rows * (kScreenH + 12) + 12);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    SetColor(cr, 0x505058);
    cairo_fill(cr);
    for (size_t i = 0; i < screens.size(); ++i) {
        const double x = 12 + (i % cols) * (kScreenW + 12), y = 12 + (i / cols) * (kScreenH + 12);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, kScreenW, kScreenH);
        // Without the clip, layers that overhang the screen would spill into its neighbours. The
        // restore below has to lift it again: clips intersect, so the next screen would otherwise
        // come out empty.
        cairo_clip(cr);
        SetColor(cr, 0x000000);
        cairo_paint(cr);
        for (const Layer& l : screens[i])
            Place(cr, images + l.file, x + l.x, y + l.y);
        cairo_restore(cr);
        // Each screen alone as well, at twice its size, for a close look.
        Canvas one(2 * kScreenW, 2 * kScreenH);
        cairo_scale(one.cr(), 2, 2);
        for (const Layer& l : screens[i])
            Place(one.cr(), images + l.file, l.x, l.y);
        WriteFileOrDie(out + "/screen " + std::to_string(i + 1) + ".png",
                       EncodePngRgb(one.ToRgb(), one.width(), one.height()));
    }
    WriteFileOrDie(out + "/screens.png", EncodePngRgb(canvas.ToRgb(), canvas.width(), canvas.height()));
}

} // namespace

// The pictures must already exist under assets, since they are read back from disk; one that can't
// be read leaves a red box and the run continues. Pack 0 asks for the sheet of all packs.
void WriteTwinsightSheets(const std::string& assets, const std::string& out) {
    // Each screen is also written alone as "screen N.png".
    const std::string images = assets + "/Images/";
    LevelSheet(images, out + "/levels.png", 0);
    for (int p = 1; p <= kPacks; ++p)
        LevelSheet(images, out + "/levels pack" + std::to_string(p) + ".png", p);
    ScreenSheet(images, out);
}

} // namespace artgen
