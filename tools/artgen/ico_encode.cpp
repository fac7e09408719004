#include "ico_encode.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

} // namespace

std::vector<uint8_t> EncodeIco(const std::vector<IconImage>& images) {
    // The header (6 bytes) and one 16-byte entry per picture come first, then
    // the pictures one after another.
    std::vector<uint8_t> out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (const IconImage& image : images) {
        if (image.side < 1 || image.side > 256) {
            std::fprintf(stderr, "artgen: an icon picture of %d pixels\n", image.side);
            std::exit(1);
        }
        // A side of 256 is written as 0, which the one byte cannot hold.
        out.push_back(static_cast<uint8_t>(image.side & 0xff));
        out.push_back(static_cast<uint8_t>(image.side & 0xff));
        out.push_back(0); // no palette
        out.push_back(0); // reserved
        Put16(out, 1);    // colour planes
        Put16(out, 32);   // bits per pixel
        Put32(out, static_cast<uint32_t>(image.png.size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(image.png.size());
    }
    for (const IconImage& image : images)
        out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

} // namespace artgen
