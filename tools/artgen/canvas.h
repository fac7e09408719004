// A Cairo drawing surface and the small drawing helpers every picture uses:
// colours, rounded shapes, gradients and text in a fixed typeface.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace artgen {

// A transparent ARGB picture with its drawing context.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Premultiplied 0xAARRGGBB pixels, top-down; flushes drawing first.
    uint32_t* Pixels();
    int StridePixels() const;

    // The picture laid over black as RGB rows (3 bytes per pixel).
    std::vector<uint8_t> ToRgb();
    // The picture as straight (not premultiplied) RGBA rows.
    std::vector<uint8_t> ToRgba();

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Colours are 0xRRGGBB.
void SetColor(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha = 1.0);
// Mixes two colours: t = 0 gives a, t = 1 gives b.
uint32_t Mix(uint32_t a, uint32_t b, double t);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path with a vertical gradient over [y0, y1] and clears the path.
void FillVertical(cairo_t* cr, double y0, uint32_t top, double y1, uint32_t bottom, double alpha = 1.0);

// Text is set in DejaVu Sans (bold or book) with fixed rendering options, so
// that the result does not depend on the desktop's font settings.
void SelectFont(cairo_t* cr, double size, bool bold = true);
double TextWidth(cairo_t* cr, const char* text, double tracking = 0.0);
// Adds the text's outline to the current path letter by letter from (x,
// baseline), with tracking extra space after each letter; returns the pen
// position after the last letter.
double TrackedTextPath(cairo_t* cr, const char* text, double x, double baseline, double tracking);
// Adds the text's outline to the current path with its ink box centred on
// (cx, cy); tracking is extra space after each character.
void TextPathCentred(cairo_t* cr, const char* text, double cx, double cy, double tracking = 0.0);
// Fills text centred as above in one colour.
void TextCentred(cairo_t* cr, const char* text, double cx, double cy, uint32_t rgb, double alpha = 1.0,
                 double tracking = 0.0);

// A small fixed-seed generator (xorshift), so every picture comes out the
// same on every run. The state is the seed as given.
struct Xorshift {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Unit() { return (Next() & 0xffffff) / double(0x1000000); }
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

} // namespace artgen
