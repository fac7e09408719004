/*
 * Turns text rows, screen buffer bytes and a blend formula into values that tests can compare.
 */
#include "pixel_art.h"

#include "core/screen.h"
#include "host/host.h"

namespace displaytest {

Canvas Art(const std::vector<std::string>& rows, uint32_t ink, uint32_t background) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width; longer rows are cut, shorter ones keep the background.
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    Canvas c(w, h, background);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == '#') c.set(x, y, ink);
    return c;
}

Canvas ScreenPart(int x, int y, int width, int height) {
    const corvella::OffscreenBuffer& s = corvella::ScreenBuffer();
    Canvas c(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const uint8_t* p =
                s.bits + static_cast<size_t>(y + j) * s.stride + (x + i) * corvella::kPixelBytes;
            // Bytes lie blue, green, red: 0x30, 0x20, 0x10 gives 0x102030.
            c.set(i, j, (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]);
        }
    return c;
}

uint8_t BitmapRuleMixed(int c, int t, int a) {
    // c is added unscaled, so c 200, t 255, a 100 gives 355, cut to 255.
    const int v = c + (t * (255 - a) + 128) / 255;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

} // namespace displaytest
