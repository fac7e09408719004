// The draw-surface table and the recording calls. A recording call appends
// its opcode and then each argument on its own; a part that would take the
// list past 9999 bytes is dropped with "Draw error 42 - drawing too
// complex", so a nearly full list may end in a command without all of its
// arguments. Multi-byte values are little-endian; coordinates keep their low
// 16 bits. A polygon command stores the full address of the game's array.
#include "draw_surfaces.h"

#include "corvella.h"
#include "draw_surface_table.h"
#include "views.h"

#include <cstring>

namespace corvella {

// Records drawing calls as bytes in fixed-size per-surface lists, which DrawRender later reads
// back in the same order. The public calls at the end pass through small helpers that check the
// handle, then write the opcode and its arguments through Append, the one place where a list
// grows. DrawSurfacesReset has to run before the views can draw surfaces, since it registers
// playback and bounds with them. The table and its count are the shared state, and 0 is what the
// calls return on failure.
DrawSurface g_drawSurfaces[kMaxDrawSurfaces];
// The next handle to hand out. It starts at 1 so that a handle from DrawAdd is never mistaken for
// the failure value 0.
int g_drawSurfaceCount = 1;

namespace {

// These values are stored in the lists, and playback matches them as bare numbers in CommandSize
// and DrawPlayList, so a change here must be made there too.
enum Opcode : uint8_t {
    kPenWidth = 1,
    kColour = 2,
    kMoveTo = 3,
    kLineTo = 4,
    kCurveTo = 5,
    kFill = 6,
    kSquare = 7,
    kCircle = 8,
    kFillColour = 9,
    kSquareFill = 10,
    kCircleFill = 11,
    kArc = 12,
    kPoly = 13,
    kPolyFill = 14,
};

// Recording accepts every handle of the table, handed out or not.
DrawSurface* Recording(const char* call, int h) {
    if (h < 0 || h >= kMaxDrawSurfaces) {
        DebugPrint("%s - draw handle does not exist", call);
        return nullptr;
    }
    return &g_drawSurfaces[h];
}

void Append(DrawSurface& s, const uint8_t* bytes, int n) {
    // The limit itself may be reached: at length 9998 one more byte fits, but a two-byte part
    // would make 10000 and is dropped whole, leaving the length as it was.
    if (s.length + n > kDrawListLimit) {
        DebugPrint("Draw error 42 - drawing too complex");
        return;
    }
    std::memcpy(s.list + s.length, bytes, static_cast<size_t>(n));
    s.length += n;
}

void Op(DrawSurface& s, Opcode op) {
    const uint8_t b = op;
    Append(s, &b, 1);
}

// Playback reads the two bytes back as a signed value, so -1 survives as FF FF, while 40000 comes
// back as -25536.
void Coord(DrawSurface& s, int v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Append(s, b, 2);
}

void Colour(DrawSurface& s, int colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    const uint8_t b[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                          static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)};
    // All four bytes are written although playback masks off the top one, because it steps over a
    // colour command as five bytes.
    Append(s, b, 4);
}

// Only the pointer is recorded, so the array must outlive the command. Changes to its contents
// show at the next playback without recording again.
void Address(DrawSurface& s, const int* points) {
    uint64_t a = reinterpret_cast<uintptr_t>(points);
    uint8_t b[kDrawAddressBytes];
    for (int i = 0; i < kDrawAddressBytes; ++i, a >>= 8)
        b[i] = static_cast<uint8_t>(a);
    Append(s, b, kDrawAddressBytes);
}

int Point(const char* call, int h, Opcode op, int x, int y) {
    DrawSurface* s = Recording(call, h);
    if (!s) return 0;
    Op(*s, op);
    Coord(*s, x);
    Coord(*s, y);
    // The handle comes back even when Append dropped a part; only a bad handle gives 0.
    return h;
}

// The size is stored, not the far corner, which playback adds up: 10, 20, 30, 40 becomes a box
// from (10, 20) to (40, 60) relative to the surface.
int Box(const char* call, int h, Opcode op, int x, int y, int width, int height) {
    DrawSurface* s = Recording(call, h);
    if (!s) return 0;
    Op(*s, op);
    Coord(*s, x);
    Coord(*s, y);
    Coord(*s, width);
    Coord(*s, height);
    return h;
}

int Colours(const char* call, int h, Opcode op, int colour) {
    DrawSurface* s = Recording(call, h);
    if (!s) return 0;
    Op(*s, op);
    Colour(*s, colour);
    return h;
}

// The array is not read here, so a null pointer is recorded like any other and playback skips it.
int Polygon(const char* call, int h, Opcode op, const int* points) {
    DrawSurface* s = Recording(call, h);
    if (!s) return 0;
    Op(*s, op);
    Address(*s, points);
    return h;
}

// The calls that change a surface itself take only handles handed out.
DrawSurface* Existing(const char* call, int h) {
    if (h < 0 || h >= g_drawSurfaceCount) {
        DebugPrint("%s - Draw surface does not exist", call);
        return nullptr;
    }
    return &g_drawSurfaces[h];
}

// A surface is played back clipped to its rectangle.
ViewBounds DrawSurfaceBounds(int h) {
    const DrawSurface& s = g_drawSurfaces[h];
    return ViewBounds{s.x, s.y, s.width, s.height, s.visible != 0};
}

} // namespace

void DrawSurfacesReset() {
    // Zero also means not visible, so commands recorded on a handle not yet handed out draw
    // nothing.
    std::memset(g_drawSurfaces, 0, sizeof g_drawSurfaces);
    g_drawSurfaceCount = 1;
    ViewKindRegister(ViewKind::DrawSurface, DrawRender, kMaxDrawSurfaces);
    ViewKindRegisterBounds(ViewKind::DrawSurface, DrawSurfaceBounds);
}

const uint8_t* DrawListBytes(int h) {
    return h >= 0 && h < kMaxDrawSurfaces ? g_drawSurfaces[h].list : nullptr;
}
int DrawListLength(int h) { return h >= 0 && h < kMaxDrawSurfaces ? g_drawSurfaces[h].length : 0; }

} // namespace corvella

using namespace corvella;

int DrawAdd(int x, int y, int width, int height) {
    if (g_drawSurfaceCount >= kMaxDrawSurfaces) {
        DebugPrint("DrawAdd - too many Draw surfaces");
        return 0;
    }
    const int h = g_drawSurfaceCount++;
    DrawSurface& s = g_drawSurfaces[h];
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.visible = 1;
    // Recording may have reached this entry before it was handed out; those commands are discarded
    // here.
    s.length = 0;
    return h;
}

int DrawWinAdd(int x, int y, int width, int height) {
    const int h = DrawAdd(x, y, width, height);
    if (h) ViewAddDrawWin(h);
    return h;
}

int DrawSetVisible(int h, int visible) {
    DrawSurface* s = Existing("DrawSetVisible", h);
    if (!s) return 0;
    // A hidden surface keeps its list and still records, so showing it again brings back the whole
    // drawing.
    s->visible = visible;
    return h;
}

int DrawSetxy(int h, int x, int y) {
    DrawSurface* s = Existing("DrawSetxy", h);
    if (!s) return 0;
    // Recorded coordinates are relative to the corner, so the existing drawing moves along without
    // being recorded again.
    s->x = x;
    s->y = y;
    return h;
}

int DrawClear(int h) {
    DrawSurface* s = Recording("DrawClear", h);
    if (!s) return 0;
    // The bytes stay; new commands overwrite them.
    s->length = 0;
    return h;
}

int DrawSetPenWidth(int h, int width) {
    DrawSurface* s = Recording("DrawSetPenWidth", h);
    if (!s) return 0;
    Op(*s, kPenWidth);
    // Only the low 8 bits are kept and playback reads them as signed, so widths above 127 do not
    // come back as given.
    const uint8_t w = static_cast<uint8_t>(width);
    Append(*s, &w, 1);
    return h;
}

int DrawSetColor(int h, int colour) { return Colours("DrawSetColor", h, kColour, colour); }
int DrawSetFillColor(int h, int colour) { return Colours("DrawSetFillColor", h, kFillColour, colour); }
int DrawMoveTo(int h, int x, int y) { return Point("DrawMoveTo", h, kMoveTo, x, y); }
int DrawLineTo(int h, int x, int y) { return Point("DrawLineTo", h, kLineTo, x, y); }
int DrawCurveTo(int h, int x, int y) { return Point("DrawCurveTo", h, kCurveTo, x, y); }

// The current point ends at (x2, y2), so a following DrawLineTo continues from there. Each of the
// two calls checks the handle itself, so a bad one prints two messages.
int DrawLine(int h, int x1, int y1, int x2, int y2) {
    DrawMoveTo(h, x1, y1);
    DrawLineTo(h, x2, y2);
    return h >= 0 && h < kMaxDrawSurfaces ? h : 0;
}

int DrawFill(int h) {
    DrawSurface* s = Recording("DrawFill", h);
    if (!s) return 0;
    Op(*s, kFill);
    return h;
}

int DrawSquare(int h, int x, int y, int width, int height) {
    return Box("DrawSquare", h, kSquare, x, y, width, height);
}
int DrawSquareFill(int h, int x, int y, int width, int height) {
    return Box("DrawSquareFill", h, kSquareFill, x, y, width, height);
}
int DrawCircle(int h, int x, int y, int width, int height) {
    return Box("DrawCircle", h, kCircle, x, y, width, height);
}
int DrawCircleFill(int h, int x, int y, int width, int height) {
    return Box("DrawCircleFill", h, kCircleFill, x, y, width, height);
}

// Angles are in degrees, counter-clockwise from the positive x axis. A negative sweep is turned
// round at playback: start 90 with sweep -30 draws from 60 to 90.
int DrawArc(int h, int cx, int cy, int radius, int start, int sweep) {
    DrawSurface* s = Recording("DrawArc", h);
    if (!s) return 0;
    Op(*s, kArc);
    Coord(*s, cx);
    Coord(*s, cy);
    Coord(*s, radius);
    Coord(*s, start);
    Coord(*s, sweep);
    return h;
}

// The array holds x, y pairs closed by an x of -1, so {0, 0, 10, 0, 10, 10, -1} is a triangle. A
// corner whose own x is -1 would end the shape early.
int DrawPoly(int h, const int* points) { return Polygon("DrawPoly", h, kPoly, points); }
int DrawPolyFill(int h, const int* points) { return Polygon("DrawPolyFill", h, kPolyFill, points); }
