// The decoders behind PictureDecode, one per format. Each fills a fresh
// picture and returns false, without leaking, on any damaged input.
#pragma once

#include "display/pictures/picture.h"

namespace corvella {

bool DecodePng(const uint8_t* data, size_t size, Picture* out);
bool DecodeJpeg(const uint8_t* data, size_t size, Picture* out);
bool DecodeTga(const uint8_t* data, size_t size, Picture* out);

// Fills the first `entries` palette entries with an even grey ramp from
// black to white (opacity 255).
void SetGreyRamp(Picture* p, int entries);

} // namespace corvella
