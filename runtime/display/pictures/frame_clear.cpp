#include "frame_clear.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvella {
namespace {

// Scratch reused by every frame: it grows to the most rectangles seen once.
std::vector<ClipRect> g_boxes;
std::vector<int> g_edges;
std::vector<ClipRect> g_band; // the rectangles across one band, by left edge

// Clears columns x0..x1 (x1 excluded) of rows y0..y1 (y1 excluded); rows
// that are whole and adjacent in memory are cleared at once.
void ClearBlock(const DrawTarget& t, int x0, int x1, int y0, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    uint8_t* first = t.bits + static_cast<size_t>(y0) * t.stride + static_cast<size_t>(x0) * 4;
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    if (bytes == static_cast<size_t>(t.stride)) {
        std::memset(first, 0, bytes * static_cast<size_t>(y1 - y0));
        return;
    }
    for (int y = y0; y < y1; ++y, first += t.stride)
        std::memset(first, 0, bytes);
}

} // namespace

void ClearUncovered(const DrawTarget& t, ClipRect area, const ClipRect* covered, int count) {
    if (!t.bits) return;
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, t.width);
    area.bottom = std::min(area.bottom, t.height);
    if (area.left >= area.right || area.top >= area.bottom) return;
    // The covering rectangles cut to the area; their top and bottom edges
    // divide the area into bands in which the same rectangles lie across
    // every row.
    g_boxes.clear();
    g_edges.clear();
    g_edges.push_back(area.top);
    g_edges.push_back(area.bottom);
    for (int i = 0; i < count; ++i) {
        const ClipRect b{std::max(covered[i].left, area.left), std::max(covered[i].top, area.top),
                         std::min(covered[i].right, area.right), std::min(covered[i].bottom, area.bottom)};
        if (b.left >= b.right || b.top >= b.bottom) continue;
        g_boxes.push_back(b);
        g_edges.push_back(b.top);
        g_edges.push_back(b.bottom);
    }
    std::sort(g_edges.begin(), g_edges.end());
    g_edges.erase(std::unique(g_edges.begin(), g_edges.end()), g_edges.end());
    for (size_t e = 0; e + 1 < g_edges.size(); ++e) {
        const int y0 = g_edges[e], y1 = g_edges[e + 1];
        g_band.clear();
        for (const ClipRect& b : g_boxes)
            if (b.top <= y0 && b.bottom >= y1) g_band.push_back(b);
        std::sort(g_band.begin(), g_band.end(),
                  [](const ClipRect& a, const ClipRect& b) { return a.left < b.left; });
        // The gaps between the rectangles, left to right.
        int x = area.left;
        for (const ClipRect& b : g_band) {
            ClearBlock(t, x, b.left, y0, y1);
            x = std::max(x, b.right);
        }
        ClearBlock(t, x, area.right, y0, y1);
    }
}

} // namespace corvella
