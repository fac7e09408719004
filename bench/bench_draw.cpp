// Speed of bitmaps and draw surfaces: composing a 480 x 480 bitmap into the
// screen buffer (against memcpy of the same bytes), and playing back a full
// draw-surface list of small mixed shapes.
#include "corvella.h"
#include "display/draw_surfaces.h"
#include "display/kernels/bitmap_blend.h"
#include "display/kernels/blend_kernel.h"
#include "display/raster/raster.h"
#include "paired.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

using namespace corvella;

// The benchmark is the game: nothing to do at start or per frame.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

constexpr int kSide = 480;

// A 480 x 480 bitmap: a plasma at mixed opacities (0), all opaque (1), or
// all clear (2).
std::vector<uint8_t> MakeBitmap(int kind) {
    std::vector<uint8_t> px(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &px[(size_t(y) * kSide + x) * 4];
            const double v = std::sin(x * 0.05) + std::sin(y * 0.07) + std::sin((x + y) * 0.03);
            const int a = kind == 1 ? 255 : kind == 2 ? 0 : static_cast<int>(127.5 + 42 * v);
            p[0] = static_cast<uint8_t>(a);
            p[1] = static_cast<uint8_t>(a * (x & 255) / 255);
            p[2] = static_cast<uint8_t>(a * (y & 255) / 255);
            p[3] = static_cast<uint8_t>(a / 2);
        }
    return px;
}

// Composing the bitmap into a 480 x 480 screen, paired in every round with
// memcpy of the bitmap's own bytes (921,600) into another buffer.
void BM_BitmapCompose(benchmark::State& state) {
    const std::vector<uint8_t> bitmap = MakeBitmap(static_cast<int>(state.range(0)));
    std::vector<uint8_t> screen(size_t(kSide) * kSide * 4, 90), copy(bitmap.size());
    // 0: the kernel the processor gets, 1: scalar, 2: SSSE3, 3: AVX2, 4: AVX-512.
    const int kernel = static_cast<int>(state.range(1));
    if ((kernel == 2 && !BlendSsse3Available()) || (kernel == 3 && !BlendAvx2Available()) ||
        (kernel == 4 && !BitmapBlendAvx512Available())) {
        state.SkipWithError("not available on this processor");
        return;
    }
    bench::Paired paired;
    for (auto _ : state) {
        const auto t0 = bench::Paired::Clock::now();
        std::memcpy(copy.data(), bitmap.data(), bitmap.size());
        benchmark::ClobberMemory();
        const auto t1 = bench::Paired::Clock::now();
        for (int y = 0; y < kSide; ++y) {
            uint8_t* dst = screen.data() + size_t(y) * kSide * 4;
            const uint8_t* src = bitmap.data() + size_t(y) * kSide * 4;
            if (kernel == 1)
                BitmapBlendRowScalar(dst, src, kSide);
            else if (kernel == 2)
                BitmapBlendRowSsse3(dst, src, kSide);
            else if (kernel == 3)
                BitmapBlendRowAvx2(dst, src, kSide);
            else if (kernel == 4)
                BitmapBlendRowAvx512(dst, src, kSide);
            else
                BitmapBlendRow(dst, src, kSide);
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        const auto t2 = bench::Paired::Clock::now();
        paired.Add(t2 - t1, t1 - t0);
    }
    paired.Report(state, "blend", "memcpy");
    state.SetLabel(state.range(0) == 0 ? "plasma" : state.range(0) == 1 ? "opaque" : "clear");
}
BENCHMARK(BM_BitmapCompose)
    ->ArgNames({"kind", "kernel"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({0, 4})
    ->Unit(benchmark::kMicrosecond);

// A full list of small shapes (about 10 pixels across) spread over the
// screen, in the proportions a game might use; with wide pens (range 1).
int g_triangle[] = {0, 0, 10, 2, 4, 9, -1, 0};

int FillList(int h, bool widePens) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pos(0, kSide - 12), size(6, 12), colour(0, 0xFFFFFF);
    int shapes = 0;
    DrawClear(h);
    DrawSetPenWidth(h, widePens ? 3 : 1);
    for (;;) {
        const int before = DrawListLength(h);
        const int x = pos(rng), y = pos(rng), s = size(rng);
        switch (shapes % 10) {
        case 0: DrawSetColor(h, colour(rng)); break;
        case 1: DrawLine(h, x, y, x + s, y + s / 2); break;
        case 2: DrawSquare(h, x, y, s, s); break;
        case 3: DrawSquareFill(h, x, y, s, s); break;
        case 4: DrawCircle(h, x, y, s, s); break;
        case 5: DrawCircleFill(h, x, y, s, s); break;
        case 6: DrawSetFillColor(h, colour(rng)); break;
        case 7: DrawArc(h, x + 6, y + 6, s / 2, 30, 200); break;
        case 8: DrawLineTo(h, x, y); break;
        case 9: DrawPolyFill(h, g_triangle); break;
        }
        if (DrawListLength(h) - before < 1 || DrawListLength(h) > kDrawListLimit - 11) break;
        ++shapes;
    }
    return shapes;
}

void BM_DrawFullList(benchmark::State& state) {
    const int h = DrawAdd(0, 0, kSide, kSide);
    const int shapes = FillList(h, state.range(0) != 0);
    std::vector<uint8_t> screen(size_t(kSide) * kSide * 4, 0);
    const RasterTarget target{screen.data(), kSide * 4, {0, 0, kSide, kSide}};
    for (auto _ : state) {
        DrawPlayList(DrawListBytes(h), DrawListLength(h), 0, 0, target, DrawGameArray);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = shapes;
    state.counters["bytes"] = DrawListLength(h);
    DrawSurfacesReset();
}
BENCHMARK(BM_DrawFullList)->ArgName("widePen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 100 lines across the whole screen with the widest pen (127), in every
// direction: the time of one frame's worth.
void BM_WidePenLines(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    std::vector<uint8_t> screen(size_t(kSide) * kSide * 4, 0);
    const RasterTarget target{screen.data(), kSide * 4, {0, 0, kSide, kSide}};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> edge(0, kSide - 1);
    std::vector<std::pair<RasterPoint, RasterPoint>> lines;
    for (int i = 0; i < 100; ++i) {
        // From one edge of the screen to the opposite one.
        const int a = edge(rng), b = edge(rng);
        if (i % 2 == 0)
            lines.push_back({{a, 0}, {b, kSide - 1}});
        else
            lines.push_back({{0, a}, {kSide - 1, b}});
    }
    for (auto _ : state) {
        for (size_t i = 0; i < lines.size(); ++i)
            RasterLine(target, lines[i].first, lines[i].second, {uint32_t(0x102030 * (i + 1)), width});
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WidePenLines)->ArgName("pen")->Arg(127)->Arg(9)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
