#include "screen.h"

#include <cstdint>
#include <cstdlib>

namespace corvella {
namespace {

// Where the first row starts: a cache line.
constexpr size_t kBufferAlign = 64;

OffscreenBuffer g_skin;
OffscreenBuffer g_screen;
int32_t g_frameCount = 0;
bool g_tablet = false;

} // namespace

OffscreenBuffer& SkinBuffer() { return g_skin; }
OffscreenBuffer& ScreenBuffer() { return g_screen; }

void BufferCreate(OffscreenBuffer& buffer, int side) {
    BufferRelease(buffer);
    buffer.side = side;
    buffer.width = side;
    buffer.height = side;
    buffer.stride = side * kPixelBytes;
    // Every row starts a cache line (the stride is a multiple of 64 bytes
    // for the sides in use), so the row kernels' wide stores do not straddle
    // two lines. The memory is zeroed (black) as the system hands it out.
    const size_t bytes = static_cast<size_t>(buffer.stride) * side;
    buffer.allocation = static_cast<uint8_t*>(std::calloc(bytes + kBufferAlign, 1));
    if (!buffer.allocation) return;
    const uintptr_t at = reinterpret_cast<uintptr_t>(buffer.allocation);
    buffer.bits = buffer.allocation + ((kBufferAlign - at % kBufferAlign) % kBufferAlign);
}

void BufferRelease(OffscreenBuffer& buffer) {
    std::free(buffer.allocation);
    buffer = OffscreenBuffer{};
}

int32_t FrameCount() { return g_frameCount; }
void FrameCountSet(int32_t frames) { g_frameCount = frames; }

bool TabletProfile() { return g_tablet; }
void TabletProfileSet(bool tablet) { g_tablet = tablet; }

} // namespace corvella
