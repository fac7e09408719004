// Windows icon files (.ico) holding one PNG picture per size, as Windows
// reads them from Vista on: the same bytes whatever builds them.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

struct IconImage {
    int side;                 // 1..256 pixels, square
    std::vector<uint8_t> png; // the picture at that size
};

// The icon file holding the pictures in the order given.
std::vector<uint8_t> EncodeIco(const std::vector<IconImage>& images);

} // namespace artgen
