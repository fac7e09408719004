// Draw surfaces: shapes are recorded once into a list and drawn every
// frame, clipped to the surface. Colours are 0xRRGGBB.
#include "corvella.h"

// A polygon's points stay alive: the list refers to them every frame.
static const int kTriangle[] = {160, 300, 260, 420, 60, 420, -1};

void AppInit() {
    int d = DrawWinAdd(0, 0, 320, 480);
    DrawSetFillColor(d, 0x1b2a4a);
    DrawSquareFill(d, 0, 0, 320, 480);
    DrawSetPenWidth(d, 3);
    DrawSetColor(d, 0xffc928);
    DrawLine(d, 20, 20, 300, 120);
    DrawSetColor(d, 0x2ed573);
    DrawSquare(d, 20, 140, 120, 80);
    DrawSetFillColor(d, 0xff4757);
    DrawCircleFill(d, 180, 140, 120, 80);
    DrawSetColor(d, 0xffffff);
    DrawCircle(d, 180, 140, 120, 80);
    DrawArc(d, 160, 260, 30, 0, 270);
    DrawSetFillColor(d, 0xa55eea);
    DrawPolyFill(d, kTriangle);

    // Misuse: a surface that is not there.
    DrawLine(12, 0, 0, 10, 10);
}

void AppFrame() {}
void AppShutdown() {}
