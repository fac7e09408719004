// The two off-screen buffers every family draws into or reads, the frame
// counter and the device profile. The host creates and advances them; the
// families only read them (and draw into the screen buffer's pixels).
#pragma once

#include <cstdint>

namespace corvella {

// The bytes of one pixel of the off-screen buffers: the window's own 32-bit
// pixels, blue, green, red and a spare byte kept 0. Composing in the
// window's format lets a frame go to the window as it is, row by row.
constexpr int kPixelBytes = 4;

// A 32-bit top-down picture of kPixelBytes pixels, rows of `stride` bytes.
// It is created as a square of `side` pixels so that it holds both
// orientations; width and height are the part that is copied out.
struct OffscreenBuffer {
    int width = 0;
    int height = 0;
    uint8_t* bits = nullptr;
    int side = 0;
    int stride = 0;
    uint8_t* allocation = nullptr; // what bits lies in, to be freed
};

OffscreenBuffer& SkinBuffer();   // the device picture, the window's background
OffscreenBuffer& ScreenBuffer(); // the simulated screen, composed every frame

// Creates a buffer as a black square of the given side; releasing frees it.
void BufferCreate(OffscreenBuffer& buffer, int side);
void BufferRelease(OffscreenBuffer& buffer);

int32_t FrameCount(); // frames run since set-up; the first AppFrame sees 1
void FrameCountSet(int32_t frames);

bool TabletProfile(); // the device profile, fixed before the window exists
void TabletProfileSet(bool tablet);

} // namespace corvella
