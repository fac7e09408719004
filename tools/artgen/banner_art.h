// The placeholder advertisement banners shown by the device services.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

struct BannerArt {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::vector<uint8_t> png;
};

// A dark bar reading "Test Advertisement", as wide as the screen.
BannerArt DrawBanner(int width, int height);

} // namespace artgen
