// Turning a picture by a whole number of degrees, clockwise on the screen.
// Turns that come out within a quarter pixel of a quarter turn move pixels
// exactly; every other angle interpolates bilinearly into the bounding box of
// the turned picture.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvella {
namespace {

// The source unpacked once, top row first: 3 bytes (blue, green, red) per
// pixel for true colour, 1 byte (the palette index) for palette pictures,
// and the opacities when there is an alpha plane.
struct Unpacked {
    int bytes = 0;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> alpha;
};

void Unpack(const Picture& p, Unpacked* u) {
    const int w = p.width, h = p.height;
    u->bytes = p.bpp == 24 ? 3 : 1;
    u->samples.resize(static_cast<size_t>(w) * h * u->bytes);
    for (int v = 0; v < h; ++v) {
        const uint8_t* row = p.row(h - 1 - v);
        uint8_t* out = u->samples.data() + static_cast<size_t>(v) * w * u->bytes;
        if (p.bpp == 24)
            std::memcpy(out, row, static_cast<size_t>(w) * 3);
        else if (p.bpp == 8)
            std::memcpy(out, row, static_cast<size_t>(w));
        else if (p.bpp == 4)
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<uint8_t>((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
        else
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
    }
    u->alpha.clear();
    if (!p.alpha.empty()) {
        u->alpha.resize(static_cast<size_t>(w) * h);
        for (int v = 0; v < h; ++v)
            std::memcpy(u->alpha.data() + static_cast<size_t>(v) * w,
                        p.alpha.data() + static_cast<size_t>(h - 1 - v) * w, static_cast<size_t>(w));
    }
}

// Starts the turned copy: the source's palette, transparency and palette
// opacity are taken over; palette copies hold 8-bit indices.
void StartCopy(const Picture& src, int w, int h, Picture* out) {
    out->allocate(w, h, src.bpp == 24 ? 24 : 8);
    std::memcpy(out->palette, src.palette, sizeof out->palette);
    out->paletteSize = src.paletteSize;
    out->hasTransparent = src.hasTransparent;
    out->transparent = src.transparent;
    out->paletteAlpha = src.paletteAlpha;
    if (!src.alpha.empty()) out->allocateAlpha(0);
}

// The palette entry nearest to a colour (squared distance; the lowest index wins a tie).
int NearestEntry(const Picture& p, int blue, int green, int red) {
    int count = p.paletteSize > 0 ? p.paletteSize : 256;
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < count; ++i) {
        int db = p.palette[i][0] - blue, dg = p.palette[i][1] - green, dr = p.palette[i][2] - red;
        int d = db * db + dg * dg + dr * dr;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}

// Moves pixels for a turn by quarter turns clockwise (1, 2 or 3).
void QuarterTurn(const Picture& src, const Unpacked& u, int quarters, Picture* out) {
    const int w = src.width, h = src.height;
    const int ow = quarters == 2 ? w : h, oh = quarters == 2 ? h : w;
    StartCopy(src, ow, oh, out);
    const int bytes = u.bytes;
    const bool alpha = !u.alpha.empty();
    for (int Y = 0; Y < oh; ++Y) {
        uint8_t* row = out->row(oh - 1 - Y);
        uint8_t* a = alpha ? out->alpha.data() + static_cast<size_t>(oh - 1 - Y) * ow : nullptr;
        for (int X = 0; X < ow; ++X) {
            // The source pixel (su, sv), top row first, that lands on (X, Y).
            int su, sv;
            if (quarters == 1) {
                su = Y;
                sv = h - 1 - X;
            } else if (quarters == 2) {
                su = w - 1 - X;
                sv = h - 1 - Y;
            } else {
                su = w - 1 - Y;
                sv = X;
            }
            size_t s = static_cast<size_t>(sv) * w + su;
            std::memcpy(row + static_cast<size_t>(X) * bytes, u.samples.data() + s * bytes,
                        static_cast<size_t>(bytes));
            if (a) a[X] = u.alpha[s];
        }
    }
}

void Interpolate(const Picture& src, const Unpacked& u, double angle, Picture* out) {
    const int w = src.width, h = src.height;
    const double c = std::cos(angle), s = std::sin(angle);
    // The turned corners about the centre, y growing upwards.
    const double hx = w / 2.0, hy = h / 2.0;
    const double cornerX[4] = {-hx, hx, hx, -hx}, cornerY[4] = {hy, hy, -hy, -hy};
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        double tx = cornerX[i] * c - cornerY[i] * s, ty = cornerX[i] * s + cornerY[i] * c;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    // The copy is the bounding box rounded up, so the whole turned picture fits.
    const int ow = std::max(1, static_cast<int>(std::ceil(maxX - minX - 1e-6)));
    const int oh = std::max(1, static_cast<int>(std::ceil(maxY - minY - 1e-6)));
    StartCopy(src, ow, oh, out);
    const bool palette = src.bpp != 24;
    const bool alpha = !u.alpha.empty();

    // What positions outside the source get: the transparent colour if there
    // is one, else black (with opacity 0 in the alpha plane).
    uint8_t outside[3] = {0, 0, 0};
    if (palette)
        outside[0] = static_cast<uint8_t>(src.hasTransparent ? src.transparent : NearestEntry(src, 0, 0, 0));
    else if (src.hasTransparent) {
        outside[0] = static_cast<uint8_t>(src.transparent);
        outside[1] = static_cast<uint8_t>(src.transparent >> 8);
        outside[2] = static_cast<uint8_t>(src.transparent >> 16);
    }

    // A small memory of recent nearest-entry answers: neighbouring pixels of
    // a turned palette picture mostly repeat the same few colours.
    constexpr int kMemo = 4096;
    std::vector<uint32_t> memoKey(palette ? kMemo : 0, 0xFFFFFFFFu);
    std::vector<uint8_t> memoIndex(palette ? kMemo : 0, 0);

    for (int Y = 0; Y < oh; ++Y) {
        uint8_t* row = out->row(oh - 1 - Y);
        uint8_t* arow = alpha ? out->alpha.data() + static_cast<size_t>(oh - 1 - Y) * ow : nullptr;
        const double dy = oh / 2.0 - (Y + 0.5);
        for (int X = 0; X < ow; ++X) {
            const double dx = X + 0.5 - ow / 2.0;
            // Turned back into the source; (su, sv) in pixel centres, top row first.
            const double sx = dx * c + dy * s, sy = -dx * s + dy * c;
            double su = sx + hx - 0.5, sv = hy - sy - 0.5;
            if (su < -0.5 || su > w - 0.5 || sv < -0.5 || sv > h - 0.5) {
                if (palette)
                    row[X] = outside[0];
                else
                    std::memcpy(row + X * 3, outside, 3);
                if (arow) arow[X] = 0;
                continue;
            }
            su = std::clamp(su, 0.0, static_cast<double>(w - 1));
            sv = std::clamp(sv, 0.0, static_cast<double>(h - 1));
            const int u0 = static_cast<int>(su), v0 = static_cast<int>(sv);
            const int u1 = std::min(u0 + 1, w - 1), v1 = std::min(v0 + 1, h - 1);
            const double fu = su - u0, fv = sv - v0;
            const double weight[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            const size_t at[4] = {static_cast<size_t>(v0) * w + u0, static_cast<size_t>(v0) * w + u1,
                                  static_cast<size_t>(v1) * w + u0, static_cast<size_t>(v1) * w + u1};
            double mix[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint8_t* px = palette ? src.palette[u.samples[at[k]]] : u.samples.data() + at[k] * 3;
                mix[0] += weight[k] * px[0];
                mix[1] += weight[k] * px[1];
                mix[2] += weight[k] * px[2];
            }
            const int b = static_cast<int>(mix[0] + 0.5), g = static_cast<int>(mix[1] + 0.5),
                      r = static_cast<int>(mix[2] + 0.5);
            if (palette) {
                const uint32_t key = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
                const size_t slot = (key * 2654435761u) >> 20;
                if (memoKey[slot] != key) {
                    memoKey[slot] = key;
                    memoIndex[slot] = static_cast<uint8_t>(NearestEntry(src, b, g, r));
                }
                row[X] = memoIndex[slot];
            } else {
                row[X * 3 + 0] = static_cast<uint8_t>(b);
                row[X * 3 + 1] = static_cast<uint8_t>(g);
                row[X * 3 + 2] = static_cast<uint8_t>(r);
            }
            if (arow) {
                double a = 0;
                for (int k = 0; k < 4; ++k)
                    a += weight[k] * u.alpha[at[k]];
                arow[X] = static_cast<uint8_t>(a + 0.5);
            }
        }
    }
}

} // namespace

int64_t PictureTurnedBytes(const Picture& p, int degrees) {
    if (p.empty()) return 0;
    if (degrees % 360 == 0) return PictureBytes(p);
    // The bounding box of the turned picture, with a pixel to spare on each side.
    const double pi = 3.14159265358979323846;
    const double angle = static_cast<double>(degrees % 360) * pi / 180.0;
    const double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    const int64_t w = static_cast<int64_t>(std::ceil(p.width * c + p.height * s)) + 2;
    const int64_t h = static_cast<int64_t>(std::ceil(p.width * s + p.height * c)) + 2;
    const int64_t stride = (w * (p.bpp == 24 ? 24 : 8) + 31) / 32 * 4;
    return stride * h + (p.alpha.empty() ? 0 : w * h);
}

bool PictureRotate(const Picture& src, int degrees, Picture* out) {
    if (src.empty() || !out) return false;
    if (degrees % 360 == 0) {
        if (out != &src) *out = src;
        return true;
    }
    Unpacked u;
    Unpack(src, &u);
    Picture turned;
    // The angle in radians for coordinates whose y grows upwards, where a
    // negative angle turns clockwise on the screen.
    const double pi = 3.14159265358979323846;
    const double angle = -static_cast<double>(degrees % 360) * pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // Where the turn puts the first (top-left) corner, and where exact
    // quarter turns would put it: (x, y) -> (y, -x), (-x, -y), (-y, x).
    const double x = -src.width / 2.0, y = src.height / 2.0;
    const double tx = x * c - y * s, ty = x * s + y * c;
    const double exactX[3] = {y, -x, -y}, exactY[3] = {-x, -y, x};
    int quarters = 0;
    for (int k = 0; k < 3; ++k)
        if (std::hypot(tx - exactX[k], ty - exactY[k]) < 0.25) quarters = k + 1;
    if (quarters)
        QuarterTurn(src, u, quarters, &turned);
    else
        Interpolate(src, u, angle, &turned);
    *out = std::move(turned);
    return true;
}

} // namespace corvella
