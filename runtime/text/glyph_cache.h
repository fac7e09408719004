// Font objects: an installed face at one pixel size, with each glyph rendered
// once (on first use) and kept, so drawing a line of text every frame only
// blends cached coverage. Text is single-byte Windows-1252.
#pragma once

#include <cstdint>

namespace corvella {

// Where text is drawn: 32-bit top-down pixels (blue, green, red and a spare
// byte kept 0), rows of `stride` bytes. Nothing is written outside (0, 0) - (width, height).
struct TextTarget {
    uint8_t* bits = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

class FontFace;

// Creates a font object for a face name (see FaceLookup) and a requested
// height: negative gives the character height (em) in pixels, positive the
// cell height (ascent + descent), 0 a default of 16 pixels. Returns null when
// neither the face nor the system's sans face can be loaded. Objects live
// until FontFacesRelease.
FontFace* FontFaceCreate(const char* faceName, int height);

// Frees every font object; for a runtime reset.
void FontFacesRelease();

int FontFaceAscent(const FontFace* font);  // pixels from the cell's top to the baseline
int FontFaceDescent(const FontFace* font); // pixels from the baseline to the cell's bottom
int FontFaceEm(const FontFace* font);      // character height in pixels

// The advance width of the text in pixels, up to its terminating zero.
int FontFaceMeasure(FontFace* font, const char* text);

// Draws the text on one line with the top-left corner of its first
// character cell at (x, y): coverage blended over the target in the colour
// 0xRRGGBB, the background left as it is.
void FontFaceDraw(FontFace* font, const char* text, int x, int y, uint32_t rgb, const TextTarget& target);

} // namespace corvella
