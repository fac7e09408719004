// Fuzzes draw-surface playback: any bytes as a command list (incomplete
// commands, unknown opcodes, huge boxes, any pen width), played into a
// 32-bit target that holds exactly its pixels, from a list that holds exactly its
// 10000 bytes, so any read or write outside them is caught. The addresses in
// polygon commands stand for point arrays the fuzzer owns (a game's array
// is the game's to keep valid); they too hold exactly their points.
#include "display/draw_surfaces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// The fuzzer is the game: the runtime's entry points are never called.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

constexpr int kSide = 64;
constexpr int kPointInts = 2 * corvella::kMaxPolygonPoints;

// Three point arrays: from the input bytes, a short one with its end mark,
// and 100 points without one.
int32_t* g_arrays[3];

const int32_t* FuzzArray(uintptr_t address) { return g_arrays[address % 3]; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvella;
    if (size < 8) return 0;
    // Header: list length (2 bytes), surface offset x and y (signed), clip.
    const int length = (data[0] | (data[1] << 8)) % (kDrawListLimit + 1);
    const int x = static_cast<int8_t>(data[2]) * 3, y = static_cast<int8_t>(data[3]) * 3;
    const ClipRect clip{data[4] % kSide, data[5] % kSide, kSide - data[6] % kSide, kSide - data[7] % kSide};
    data += 8;
    size -= 8;

    std::unique_ptr<uint8_t[]> list(new uint8_t[kDrawListSize]);
    std::memset(list.get(), 0, kDrawListSize);
    std::memcpy(list.get(), data, size < size_t(kDrawListSize) ? size : size_t(kDrawListSize));

    std::unique_ptr<int32_t[]> fromInput(new int32_t[kPointInts]);
    std::memset(fromInput.get(), 0, sizeof(int32_t) * kPointInts);
    std::memcpy(fromInput.get(), data,
                size < sizeof(int32_t) * kPointInts ? size : sizeof(int32_t) * kPointInts);
    std::unique_ptr<int32_t[]> marked(new int32_t[8]{3, 4, 60, 10, 20, 50, -1, 0});
    std::unique_ptr<int32_t[]> unmarked(new int32_t[kPointInts]);
    for (int i = 0; i < kPointInts; ++i)
        unmarked[i] = (i * 37) % 90 - 10;
    g_arrays[0] = fromInput.get();
    g_arrays[1] = marked.get();
    g_arrays[2] = unmarked.get();

    std::unique_ptr<uint8_t[]> pixels(new uint8_t[kSide * kSide * 4]);
    std::memset(pixels.get(), 0, kSide * kSide * 4);
    if (clip.left < clip.right && clip.top < clip.bottom) {
        const RasterTarget target{pixels.get(), kSide * 4, clip};
        DrawPlayList(list.get(), length, x, y, target, FuzzArray);
    }
    // Nothing outside the clip may change.
    for (int py = 0; py < kSide; ++py)
        for (int px = 0; px < kSide; ++px) {
            const bool inside = px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom;
            const uint8_t* p = pixels.get() + (py * kSide + px) * 4;
            if (!inside && (p[0] | p[1] | p[2] | p[3])) __builtin_trap();
        }
    return 0;
}
