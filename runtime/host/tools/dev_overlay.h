// The drawing of the developer's overlay: touch regions and views outlined
// over the screen, the touch trail, what lies under the mouse, the pause
// banner, the pace and the frame budget graph with its counters. It reads
// the runtime's tables and draws only into the picture it is given.
#pragma once

#include "core/screen.h"

#include <cstdint>

namespace corvella {

// A point of the touch trail, in screen pixels, with its age.
struct OverlayTrailPoint {
    int x = 0, y = 0;
    uint32_t ageMs = 0;
};

// The frames' work is graphed against the budget of one frame.
constexpr int kOverlayGraphFrames = 120;
constexpr float kOverlayBudgetMs = 33.0f;
// A trail point fades out over this time.
constexpr uint32_t kOverlayTrailMs = 600;

struct OverlayInput {
    bool regions = false; // F1: touch regions, views, trail, hover
    bool budget = false;  // F5: graph and counters
    bool paused = false;
    int heldEvents = 0;
    int pace = 4; // quarters of the normal pace
    bool mouseOnScreen = false;
    int mouseX = 0, mouseY = 0; // screen pixels
    const OverlayTrailPoint* trail = nullptr;
    int trailCount = 0; // oldest first; the last is the last touch point
    const float* workMs = nullptr;
    int workCount = 0; // oldest first, at most kOverlayGraphFrames
};

// Program start: the overlay's font is made again when next needed.
void OverlayReset();

// Draws the overlay over the screen area of a window-sized picture (24-bit
// top-down), where the screen lies by the current device geometry.
void OverlayDraw(const OverlayInput& in, OffscreenBuffer& picture);

// The text of a pace, for the corner label: "1/4x", "2x" in Windows-1252
// with the fraction and times signs ("\xBC\xD7", "2\xD7").
const char* OverlayPaceText(int quarters);

} // namespace corvella
