#include "screen.h"

#include <cstdlib>
#include <cstring>

namespace corvella {
namespace {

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
    buffer.bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(buffer.stride) * side, 1));
}

void BufferRelease(OffscreenBuffer& buffer) {
    std::free(buffer.bits);
    buffer = OffscreenBuffer{};
}

int32_t FrameCount() { return g_frameCount; }
void FrameCountSet(int32_t frames) { g_frameCount = frames; }

bool TabletProfile() { return g_tablet; }
void TabletProfileSet(bool tablet) { g_tablet = tablet; }

} // namespace corvella
