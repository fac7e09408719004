#include "sample_art.h"

#include "canvas.h"
#include "files.h"
#include "png_encode.h"

#include <cmath>
#include <cstdio>

namespace artgen {
namespace {

// One picture per printable character, all of the same height with the
// baseline at the same row, each as wide as the character's advance (plus a
// pixel for the shadow): a bitmap text lays its glyphs out by their widths and
// aligns them by their top edges.
void WriteFont(const std::string& folder) {
    constexpr double kSize = 20;
    double ascent = 0, height = 0;
    {
        Canvas probe(1, 1);
        SelectFont(probe.cr(), kSize, true);
        cairo_font_extents_t fe;
        cairo_font_extents(probe.cr(), &fe);
        ascent = std::ceil(fe.ascent);
        height = ascent + std::ceil(fe.descent);
    }
    for (int code = 32; code <= 126; ++code) {
        const char text[2] = {static_cast<char>(code), 0};
        double advance = 0;
        {
            Canvas probe(1, 1);
            SelectFont(probe.cr(), kSize, true);
            cairo_text_extents_t te;
            cairo_text_extents(probe.cr(), text, &te);
            advance = te.x_advance;
        }
        const int width = static_cast<int>(std::ceil(advance)) + 1;
        Canvas canvas(width, static_cast<int>(height));
        cairo_t* cr = canvas.cr();
        SelectFont(cr, kSize, true);
        cairo_move_to(cr, 1, ascent + 1);
        cairo_text_path(cr, text);
        SetColor(cr, 0x000000, 0.55);
        cairo_fill(cr);
        cairo_move_to(cr, 0, ascent);
        cairo_text_path(cr, text);
        SetColor(cr, 0xffffff);
        cairo_fill(cr);
        char name[32];
        std::snprintf(name, sizeof name, "/F%03d.png", code);
        WriteFileOrDie(folder + name, EncodePngRgba(canvas.ToRgba(), canvas.width(), canvas.height()));
    }
}

// A green push button; pressed, its face sinks onto its base and darkens.
std::vector<uint8_t> OkButton(bool pressed) {
    constexpr int kW = 120, kH = 44;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    const double sink = pressed ? 3 : 0;
    RoundedRect(cr, 1, 5, kW - 2, kH - 6, 12);
    SetColor(cr, 0x000000, 0.25);
    cairo_fill(cr);
    RoundedRect(cr, 1, 4, kW - 2, kH - 6, 12);
    SetColor(cr, 0x1c6a2c);
    cairo_fill(cr);
    RoundedRect(cr, 1, 1 + sink, kW - 2, kH - 7, 12);
    if (pressed)
        FillVertical(cr, 1 + sink, 0x48b85a, kH - 6 + sink, 0x2a8a3c);
    else
        FillVertical(cr, 1, 0x6fe07e, kH - 6, 0x30a346);
    RoundedRect(cr, 1.5, 1.5 + sink, kW - 3, kH - 8, 11.5);
    SetColor(cr, 0x17592a, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (!pressed) {
        RoundedRect(cr, 6, 3, kW - 12, 15, 8);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 3, 0, 18);
        AddStop(gloss, 0, 0xffffff, 0.45);
        AddStop(gloss, 1, 0xffffff, 0.05);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    }
    SelectFont(cr, 21, true);
    const double cy = (kH - 6) / 2.0 + 1 + sink;
    cairo_new_path(cr);
    TextPathCentred(cr, "OK", kW / 2.0, cy + 1.5);
    SetColor(cr, 0x0f3d1a, 0.7);
    cairo_fill(cr);
    TextCentred(cr, "OK", kW / 2.0, cy, pressed ? 0xe4f5e6 : 0xffffff);
    return EncodePngRgba(canvas.ToRgba(), kW, kH);
}

} // namespace

void WriteSampleAssets(const std::string& dir) {
    WriteFont(dir + "/Fonts/Sample");
    WriteFileOrDie(dir + "/Buttons/Ok1.png", OkButton(false));
    WriteFileOrDie(dir + "/Buttons/Ok2.png", OkButton(true));
}

} // namespace artgen
