// Picture files written in memory with libpng and libjpeg, for tests and
// benchmarks that need real PNG and JPEG bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picturefiles {

// PNG writer for any colour type and depth. samples holds width*height*channels
// values at the given depth (0..2^depth-1), top row first.
struct PngRecipe {
    int width = 1, height = 1;
    int colorType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int depth = 8;
    bool interlace = false;
    std::vector<uint16_t> samples;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    std::vector<uint8_t> trnsAlpha; // palette transparency entries
    bool trnsColour = false;        // grey or RGB transparent colour
    uint16_t trnsGrey = 0, trnsRed = 0, trnsGreen = 0, trnsBlue = 0;
};
std::string EncodePng(const PngRecipe& recipe);
// A true-colour PNG (RGB) of a top-down 0xRRGGBB array.
std::string EncodeRgbPng(int w, int h, const std::vector<uint32_t>& rgb);
// Reads a PNG file as a top-down 0xRRGGBB array (alpha dropped); empty and
// a size of 0 x 0 when the file is missing or not a PNG.
std::vector<uint32_t> ReadRgbPng(const std::string& path, int* w, int* h);
// A JPEG of a top-down 0xRRGGBB array (grey: red channel used), quality 0..100.
std::string EncodeJpeg(int w, int h, const std::vector<uint32_t>& rgb, bool grey, int quality);
// A progressive grey JPEG of one level. Many scans: a valid progression of
// 694 scans (DC, then every AC coefficient alone with ten refinements);
// otherwise the library's usual few scans.
std::string EncodeProgressiveJpeg(int w, int h, uint8_t level, bool manyScans);

// Replaces a PNG chunk's CRC with a wrong one; the first chunk of that type.
std::string BreakPngCrc(std::string png, const char* type);

} // namespace picturefiles
