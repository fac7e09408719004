// Writes the runtime's built-in pictures as a C++ source file.
#pragma once

#include "banner_art.h"
#include "device_art.h"

#include <string>

namespace artgen {

// skins is indexed [tablet][landscape]; banners are 320x50, 480x32, 768x66
// and 1024x66 in this order.
std::string RuntimeSource(const SkinArt (&skins)[2][2], const BannerArt (&banners)[4]);

} // namespace artgen
