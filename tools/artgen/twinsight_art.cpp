/*
 * Draws the difference game's pictures and writes them under an asset folder. The menu and play
 * pictures are collected in a list and written first. Two threads then take level indexes from a
 * shared counter, draw each level, and write its full-size pair and two framed reductions. Each
 * level's layout text goes into its own slot of a vector, so the joined layout file keeps level
 * order whichever thread finishes first.
 */
#include "twinsight_art.h"

#include "files.h"
#include "twinsight_levels.h"
#include "twinsight_screens.h"
#include "twinsight_style.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace artgen {
namespace {

using namespace twinsight;

// The level-select thumbnail cells are 54 x 63 and the preview sits in a
// 130 x 174 space; both keep the pictures' 3:4 shape inside a thin frame.
constexpr int kSmallW = 54, kSmallH = 63;
constexpr int kMediumW = 130, kMediumH = 174;

// Draws the picture reduced into the rectangle px, py, pw, ph of a w by h canvas, over a shadow
// and a white frame. The frame lies outside that rectangle, so the caller must leave room for it:
// with py 2 and frame 2 it starts exactly at the canvas top. A number of 0 draws no pill.
std::vector<uint8_t> Scaled(Canvas& picture, int w, int h, double px, double py, double pw, double ph,
                            double frame, int number = 0) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, px - frame + 0.5, py - frame + 1.5, pw + 2 * frame, ph + 2 * frame, frame + 1);
    SetColor(cr, 0x000000, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, px - frame, py - frame, pw + 2 * frame, ph + 2 * frame, frame + 1);
    SetColor(cr, 0xffffff);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    cairo_clip(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, pw / kPictureW, ph / kPictureH);
    cairo_set_source_surface(cr, cairo_get_target(picture.cr()), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    // Padding repeats the edge pixels, so the filter blends no transparency into the picture's
    // border.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    if (number > 0) {
        // The level's number on a dark pill in the lower left corner.
        const std::string text = std::to_string(number);
        const double bw = number < 10 ? 14 : 19;
        RoundedRect(cr, px - 1, py + ph - 13, bw, 14, 6);
        SetColor(cr, kInk, 0.85);
        cairo_fill_preserve(cr);
        SetColor(cr, 0xffffff, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        SelectFont(cr, 10, true);
        TextCentred(cr, text.c_str(), px - 1 + bw / 2, py + ph - 6, 0xffffff);
    }
    return PngOf(canvas);
}

// Writes a level's pictures; returns its layout as text.
std::string WriteLevel(const std::string& images, int pack, int level) {
    LevelPictures pictures = DrawLevel(pack, level);
    const Spot* spots = LevelSpots(pack, level);
    // A live spot that changes too few pixels is only reported; the level is still written.
    for (int s = 0; s < kSpots; ++s)
        if (SpotIsLive(spots[s]) && pictures.changed[s] < kFloorChanged)
            std::fprintf(stderr, "artgen: pack %d level %d spot %d changes only %d pixels\n", pack, level,
                         s + 1, pictures.changed[s]);
    const std::string dir = images + "level select/pack" + std::to_string(pack) + "/";
    const std::string n = std::to_string(level);
    WriteFileOrDie(dir + "large/" + n + "l.png", OpaquePngOf(*pictures.left));
    WriteFileOrDie(dir + "largeb/" + n + "lb.png", OpaquePngOf(*pictures.right));
    WriteFileOrDie(dir + "small/" + n + "s.png",
                   Scaled(*pictures.left, kSmallW, kSmallH, 6, 2, 42, 56, 2, level));
    WriteFileOrDie(dir + "medium/" + n + "m.png",
                   Scaled(*pictures.left, kMediumW, kMediumH, 3, 2, 123, 164, 3));
    return LayoutText(pack, level, pictures.layout);
}

} // namespace

void WriteTwinsightAssets(const std::string& dir, const std::string& layoutFile) {
    const std::string images = dir + "/Images/";
    std::vector<NamedPicture> pictures;
    AddMenuPictures(pictures);
    AddPlayPictures(pictures);
    for (const NamedPicture& p : pictures)
        WriteFileOrDie(images + p.first, p.second);
    // The hundred levels take most of the time: two workers share them.
    std::atomic<int> next{0};
    std::vector<std::string> layouts(kPacks * kLevels);
    auto worker = [&] {
        // The post-increment gives each index to one thread. With twenty levels to a pack, index
        // 25 is pack 2, level 6.
        for (int i; (i = next++) < kPacks * kLevels;)
            layouts[i] = WriteLevel(images, i / kLevels + 1, i % kLevels + 1);
    };
    std::thread helper(worker);
    worker();
    // The join must come before the layouts are read, as the helper may still be filling a slot.
    helper.join();
    if (!layoutFile.empty()) {
        std::string text;
        for (const std::string& layout : layouts)
            text += layout;
        WriteFileOrDie(layoutFile, text);
    }
}

} // namespace artgen
