// The look shared by every picture of the difference game: its palette, a
// seeded random stream, glossy buttons and panels, and outlined lettering.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen::twinsight {

// The screen is 480 x 320 (landscape); the two level pictures are 240 x 320,
// the left one at x 0 and the right one at x 241.
constexpr int kScreenW = 480, kScreenH = 320;
constexpr int kPictureW = 240, kPictureH = 320;
constexpr int kRightX = 241;
// The top bar covers the pictures' first rows on the play screen.
constexpr int kTopBarH = 30;

constexpr uint32_t kInk = 0x1d1433;   // outlines and shadows
constexpr uint32_t kCream = 0xfff8e8; // light panel faces

struct Hue {
    uint32_t light, base, dark;
};
// A hue made from one base colour: a lighter and a darker tone beside it.
Hue MakeHue(uint32_t base);

extern const Hue kGreenHue, kOrangeHue, kBlueHue, kRedHue, kPurpleHue, kYellowHue, kTealHue;

// The generator of the difference game's pictures: a seed of 0 is replaced
// and the first numbers are skipped, so nearby seeds start far apart.
struct Random : Xorshift {
    explicit Random(uint32_t seed) : Xorshift{seed ? seed : 0x9e3779b9u} {
        for (int i = 0; i < 4; ++i)
            Next();
    }
};

// A soft radial glow of the colour over the whole canvas area given.
void Glow(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha);

// A glossy rounded panel with a soft drop shadow, a gradient face, a thin
// outline and a highlight over its upper part.
void GlossPanel(cairo_t* cr, double x, double y, double w, double h, double r, const Hue& hue,
                double shade = 0.0);

// Bold rounded lettering with a dark outline and a drop, centred on (cx, cy).
void Lettering(cairo_t* cr, const char* text, double cx, double cy, double size, uint32_t fill = 0xffffff,
               uint32_t outline = kInk);

// A push button with a label, its face over a dark lip; pressed, the face
// sinks onto the lip, darkens and loses most of its shadow.
void LabelButton(cairo_t* cr, double x, double y, double w, double h, const Hue& hue, const char* label,
                 double size, bool pressed);

// The game's name in candy letters, two tones for the two halves.
void Logo(cairo_t* cr, double cx, double cy, double size);

// A green tick mark in a white ring, centred on (cx, cy) with radius r.
void TickBadge(cairo_t* cr, double cx, double cy, double r);

std::vector<uint8_t> PngOf(Canvas& canvas);
std::vector<uint8_t> OpaquePngOf(Canvas& canvas);

} // namespace artgen::twinsight
