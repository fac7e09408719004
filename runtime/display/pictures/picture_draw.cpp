// Drawing a picture into a 32-bit target: placement, clipping, nearest-pixel
// scaling, plain copy and blending. Work is bounded by the paint box (the
// part of the target the draw may change), handled row by row.
#include "picture.h"

#include "display/kernels/blend_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvella {
namespace {

// Row buffers reused by every draw: they grow to the widest paint box seen
// and are never given back, so a frame's draws allocate nothing.
std::vector<int> g_columns;     // picture column of each paint-box column
std::vector<uint8_t> g_colours; // gathered blue, green, red of one row (3 bytes a pixel)
std::vector<uint8_t> g_opacity; // gathered opacity of one row
std::vector<uint8_t> g_indices; // palette indices of one row

template <typename T> T* Room(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
    return v.data();
}

// Unpacks n palette indices of one stored row, taken at the given columns
// (or from column u0 on when columns is null), into out.
void ReadIndices(const uint8_t* row, int bpp, const int* columns, int u0, int n, uint8_t* out) {
    if (bpp == 8) {
        if (columns)
            for (int i = 0; i < n; ++i)
                out[i] = row[columns[i]];
        else
            std::memcpy(out, row + u0, static_cast<size_t>(n));
    } else if (bpp == 4) {
        for (int i = 0; i < n; ++i) {
            int u = columns ? columns[i] : u0 + i;
            out[i] = static_cast<uint8_t>((u & 1) ? row[u >> 1] & 0x0F : row[u >> 1] >> 4);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            int u = columns ? columns[i] : u0 + i;
            out[i] = static_cast<uint8_t>((row[u >> 3] >> (7 - (u & 7))) & 1);
        }
    }
}

// The part of the target a draw may change (right and bottom excluded):
// the picture's rectangle at (x, y) scaled to cx x cy, cut to the clip cut
// to the target. False when it is empty.
bool PaintBox(const DrawTarget& t, int x, int y, int64_t cx, int64_t cy, const ClipRect* clip,
              ClipRect* box) {
    if (cx == 0 || cy == 0) return false;
    int64_t cl = 0, ct = 0, cr = t.width, cb = t.height;
    if (clip) {
        cl = std::max<int64_t>(clip->left, 0);
        ct = std::max<int64_t>(clip->top, 0);
        cr = std::min<int64_t>(clip->right, t.width);
        cb = std::min<int64_t>(clip->bottom, t.height);
    }
    if (cl >= cr || ct >= cb) return false;
    box->left = static_cast<int>(std::min(cr, std::max<int64_t>(cl, x)));
    box->right = static_cast<int>(std::max(cl, std::min(cr, x + cx)));
    box->top = static_cast<int>(std::min(cb, std::max<int64_t>(ct, y)));
    box->bottom = static_cast<int>(std::max(ct, std::min(cb, y + cy)));
    return box->left < box->right && box->top < box->bottom;
}

// Whether a draw of p writes every pixel of its paint box whatever the
// target held: no opacity of its own, no transparent colour.
bool Opaque(const Picture& p) {
    return p.alpha.empty() && !p.hasTransparent && !(p.bpp <= 8 && p.paletteAlpha);
}

} // namespace

bool PictureCovers(const Picture& p, const DrawTarget& t, int x, int y, int width, int height,
                   const ClipRect* clip, ClipRect* box) {
    if (p.empty() || !t.bits || !Opaque(p)) return false;
    return PaintBox(t, x, y, width < 0 ? p.width : width, height < 0 ? p.height : height, clip, box);
}

void PictureDraw(const Picture& p, const DrawTarget& t, int x, int y, int width, int height,
                 const ClipRect* clip) {
    if (p.empty() || !t.bits) return;
    const int w = p.width, h = p.height;
    const int64_t cx = width < 0 ? w : width;
    const int64_t cy = height < 0 ? h : height;
    ClipRect box;
    if (!PaintBox(t, x, y, cx, cy, clip, &box)) return;
    const int left = box.left, right = box.right, top = box.top, bottom = box.bottom;
    const int n = right - left;

    // Scaling takes for each target pixel exactly one picture pixel. The
    // factors are single precision, the products double precision.
    const bool sameSize = cx == w && cy == h;
    const float fx = static_cast<float>(w) / static_cast<float>(cx);
    const float fy = static_cast<float>(h) / static_cast<float>(cy);
    const int u0 =
        static_cast<int>(static_cast<int64_t>(left) - x); // used only at the same size, where it is below w
    int* columns = nullptr;
    if (!sameSize) {
        columns = Room(g_columns, static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            double u =
                std::floor(static_cast<double>(static_cast<int64_t>(left) + i - x) * static_cast<double>(fx));
            columns[i] = static_cast<int>(std::clamp(u, 0.0, static_cast<double>(w - 1)));
        }
    }

    const bool palette = p.bpp <= 8;
    const bool hasAlpha = !p.alpha.empty();
    const bool paletteAlpha = palette && p.paletteAlpha;
    const bool blend = !Opaque(p);
    const uint8_t tBlue = static_cast<uint8_t>(p.transparent),
                  tGreen = static_cast<uint8_t>(p.transparent >> 8),
                  tRed = static_cast<uint8_t>(p.transparent >> 16);
    uint8_t* colours =
        (blend && (palette || columns || p.hasTransparent)) ? Room(g_colours, size_t(n) * 3) : nullptr;
    uint8_t* opacity = blend ? Room(g_opacity, static_cast<size_t>(n)) : nullptr;
    uint8_t* indices = palette ? Room(g_indices, static_cast<size_t>(n)) : nullptr;

    for (int Y = top; Y < bottom; ++Y) {
        int r;
        if (sameSize) {
            r = h - 1 - (Y - y);
        } else {
            double v =
                std::floor(static_cast<double>(h) -
                           static_cast<double>(static_cast<int64_t>(Y) + 1 - y) * static_cast<double>(fy));
            r = static_cast<int>(std::clamp(v, 0.0, static_cast<double>(h - 1)));
        }
        const uint8_t* src = p.row(r);
        const uint8_t* alphaRow = hasAlpha ? p.alpha.data() + static_cast<size_t>(r) * w : nullptr;
        uint8_t* dst = t.bits + static_cast<size_t>(Y) * t.stride + static_cast<size_t>(left) * 4;

        if (palette) {
            ReadIndices(src, p.bpp, columns, u0, n, indices);
            if (!blend) {
                for (int i = 0; i < n; ++i, dst += 4) {
                    const uint8_t* e = p.palette[indices[i]];
                    dst[0] = e[0];
                    dst[1] = e[1];
                    dst[2] = e[2];
                    dst[3] = 0;
                }
                continue;
            }
            for (int i = 0; i < n; ++i) {
                const uint8_t* e = p.palette[indices[i]];
                colours[i * 3 + 0] = e[0];
                colours[i * 3 + 1] = e[1];
                colours[i * 3 + 2] = e[2];
                unsigned a = alphaRow ? alphaRow[columns ? columns[i] : u0 + i] : 255;
                if (paletteAlpha) a = (a * (e[3] + 1u)) >> 8;
                if (p.hasTransparent && indices[i] == p.transparent) a = 0;
                opacity[i] = static_cast<uint8_t>(a);
            }
            BlendRow(dst, colours, opacity, n);
            continue;
        }

        if (!blend) {
            if (!columns) {
                CopyRow(dst, src + static_cast<size_t>(u0) * 3, n);
            } else {
                for (int i = 0; i < n; ++i, dst += 4) {
                    const uint8_t* c = src + static_cast<size_t>(columns[i]) * 3;
                    dst[0] = c[0];
                    dst[1] = c[1];
                    dst[2] = c[2];
                    dst[3] = 0;
                }
            }
            continue;
        }

        // A true-colour picture at its own size with only an alpha plane is
        // blended straight from its rows; otherwise the row is gathered first.
        if (!columns && !p.hasTransparent) {
            BlendRow(dst, src + static_cast<size_t>(u0) * 3, alphaRow + u0, n);
            continue;
        }
        const uint8_t* rowColours = src + static_cast<size_t>(u0) * 3;
        if (columns) {
            for (int i = 0; i < n; ++i) {
                const uint8_t* c = src + static_cast<size_t>(columns[i]) * 3;
                colours[i * 3 + 0] = c[0];
                colours[i * 3 + 1] = c[1];
                colours[i * 3 + 2] = c[2];
                opacity[i] = alphaRow ? alphaRow[columns[i]] : 255;
            }
            rowColours = colours;
        } else {
            for (int i = 0; i < n; ++i)
                opacity[i] = alphaRow ? alphaRow[u0 + i] : 255;
        }
        if (p.hasTransparent) {
            for (int i = 0; i < n; ++i) {
                const uint8_t* c = rowColours + i * 3;
                if (c[0] == tBlue && c[1] == tGreen && c[2] == tRed) opacity[i] = 0;
            }
        }
        BlendRow(dst, rowColours, opacity, n);
    }
}

} // namespace corvella
