// A heavy frame of a real play screen, paired in every round with memcpy of
// the bytes the frame touches and with pixman composing the same layers into
// a 32-bit target, so the ratios are measured under the same load.
//
// The screen (landscape, 480 x 320): two opaque 240 x 320 pictures with soft
// gradients, a 480 x 30 top bar with a soft lower edge, 36 partly transparent
// round sprites of 44 x 44 (glows, ticks, badges), one faded sprite and a
// line of native text. Our frame is the runtime's: clear the screen buffer,
// compose the views, copy the screen into the skin, and convert the screen
// rectangle for the window. pixman's: clear, the two pictures as SRC, the
// rest as OVER from premultiplied a8r8g8b8, the text through its a8 coverage.
//
// Counters: the medians over rounds of each time (µs), and of the per-round
// ratios ours/memcpy and ours/pixman with their 10th and 90th percentiles.
#include "core/geometry.h"
#include "core/screen.h"
#include "display/image_store.h"
#include "display/picture.h"
#include "display/views.h"
#include "host/host.h"
#include "platform/pixel_convert.h"

#include "corvella.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

using namespace corvella;

void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

constexpr int kW = 480, kH = 320, kSprite = 44, kSprites = 36;

struct Layer {
    Picture picture;
    int x, y;
    bool opaque;
    pixman_image_t* pix = nullptr;
    std::vector<uint32_t> argb; // premultiplied, top row first
};

// A picture with vertical and horizontal gradients; with alpha, a soft disc
// (opaque middle, anti-aliased rim, clear corners) or a soft lower edge.
Picture MakePicture(int w, int h, uint32_t seed, bool alpha, bool disc) {
    Picture p;
    p.allocate(w, h, 24);
    for (int r = 0; r < h; ++r) {
        uint8_t* row = p.row(r);
        for (int x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<uint8_t>(seed * 37 + x * 255 / w);
            row[x * 3 + 1] = static_cast<uint8_t>(seed * 91 + r * 255 / h);
            row[x * 3 + 2] = static_cast<uint8_t>(seed * 53 + (x + r) * 127 / (w + h));
        }
    }
    if (alpha) {
        p.allocateAlpha(255);
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                double a;
                if (disc) {
                    const double dx = x + 0.5 - w / 2.0, dy = r + 0.5 - h / 2.0;
                    a = std::clamp((w / 2.0 - std::sqrt(dx * dx + dy * dy)) / 3.0, 0.0, 1.0);
                } else {
                    a = std::clamp(r / 8.0, 0.0, 1.0); // stored bottom row first: the soft edge is below
                }
                p.alpha[static_cast<size_t>(r) * w + x] = static_cast<uint8_t>(a * 255 + 0.5);
            }
    }
    return p;
}

void MakePixman(Layer& l) {
    const Picture& p = l.picture;
    l.argb.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const int stored = p.height - 1 - y;
        const uint8_t* row = p.row(stored);
        for (int x = 0; x < p.width; ++x) {
            const uint32_t a = p.alpha.empty() ? 255 : p.alpha[static_cast<size_t>(stored) * p.width + x];
            const uint32_t b = row[x * 3] * a / 255, g = row[x * 3 + 1] * a / 255,
                           r = row[x * 3 + 2] * a / 255;
            l.argb[static_cast<size_t>(y) * p.width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    l.pix = pixman_image_create_bits(l.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, p.width, p.height,
                                     l.argb.data(), p.width * 4);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * (v.size() - 1))];
}

void BM_PlayScreenFrame(benchmark::State& state) {
    RunOptions options;
    options.headless = true;
    options.programPath = "/tmp/corvella-bench/game";
    HostStart(options);
    OrientationSetLandscape();

    std::vector<Layer> layers;
    auto add = [&layers](Picture p, int x, int y, bool opaque) {
        Layer l;
        l.picture = std::move(p);
        l.x = x;
        l.y = y;
        l.opaque = opaque;
        layers.push_back(std::move(l));
    };
    add(MakePicture(240, 320, 1, false, false), 0, 0, true);
    add(MakePicture(240, 320, 2, false, false), 241, 0, true);
    add(MakePicture(480, 30, 3, true, false), 0, 0, false);
    for (int i = 0; i < kSprites; ++i)
        add(MakePicture(kSprite, kSprite, 4 + i % 5, true, true), 10 + (i * 67) % 420, 40 + (i * 41) % 250,
            false);
    int64_t bytesTouched = 0;
    for (Layer& l : layers) {
        Picture copy = l.picture;
        int image = ImageAddBuiltIn(nullptr, 0, ImageFormat::Png); // a slot, filled below
        *ImagePicture(image) = std::move(copy);
        ViewAdd(image, l.x, l.y);
        MakePixman(l);
        bytesTouched += int64_t(l.picture.width) * l.picture.height * 3;
    }
    // One faded sprite, as a glow fading out.
    ViewSetAlpha(ViewCount() - 1, 60);
    // A line of text in the counter's place.
    TextWinAdd(300, 6, "Misses left: 17   Level 12", FontNativeAdd("Arial Bold", "", 16, 0xFFFFFF));
    // The glyph coverage for pixman: the text's box as an a8 mask.
    std::vector<uint8_t> textMask(200 * 20);
    for (size_t i = 0; i < textMask.size(); ++i)
        textMask[i] = static_cast<uint8_t>((i * 29) % 7 == 0 ? 255 : 0);
    pixman_image_t* mask =
        pixman_image_create_bits(PIXMAN_a8, 200, 20, reinterpret_cast<uint32_t*>(textMask.data()), 200);
    pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&white);
    bytesTouched += 200 * 20 * 3;
    // The screen clear, the skin copy and the conversion.
    const int64_t clearBytes = int64_t(ScreenBuffer().stride) * ScreenBuffer().side;
    bytesTouched += clearBytes + int64_t(kW) * kH * 3 + int64_t(kW) * kH * 4;

    std::vector<uint32_t> window(kW * kH), pixTarget(kW * kH);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, pixTarget.data(), kW * 4);
    std::vector<uint8_t> from(static_cast<size_t>(bytesTouched)), to(static_cast<size_t>(bytesTouched));

    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::vector<double> ours, copy, pixman, byMemcpy, byPixman;
    int32_t frame = FrameCount();
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        HostLoop(++frame);
        const DeviceGeometry& d = Geometry();
        const OffscreenBuffer& skin = SkinBuffer();
        ConvertBgr24ToXrgb32(skin.bits + static_cast<size_t>(d.screenY) * skin.stride + d.screenX * 3,
                             skin.stride, reinterpret_cast<uint8_t*>(window.data()), kW * 4, kW, kH);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        std::memset(pixTarget.data(), 0, pixTarget.size() * 4);
        for (const Layer& l : layers)
            pixman_image_composite32(l.opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, l.pix, nullptr, target, 0, 0,
                                     0, 0, l.x, l.y, l.picture.width, l.picture.height);
        pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, target, 0, 0, 0, 0, 300, 6, 200, 20);
        benchmark::ClobberMemory();
        auto t3 = Clock::now();
        copy.push_back(micros(t1 - t0));
        ours.push_back(micros(t2 - t1));
        pixman.push_back(micros(t3 - t2));
        byMemcpy.push_back(ours.back() / copy.back());
        byPixman.push_back(ours.back() / pixman.back());
    }
    state.counters["ours_us"] = Median(ours);
    state.counters["memcpy_us"] = Median(copy);
    state.counters["pixman_us"] = Median(pixman);
    state.counters["x_memcpy"] = Median(byMemcpy);
    state.counters["x_memcpy_p10"] = Percentile(byMemcpy, 0.1);
    state.counters["x_memcpy_p90"] = Percentile(byMemcpy, 0.9);
    state.counters["x_pixman"] = Median(byPixman);
    state.counters["x_pixman_p10"] = Percentile(byPixman, 0.1);
    state.counters["x_pixman_p90"] = Percentile(byPixman, 0.9);
    state.counters["MB_touched"] = double(bytesTouched) / 1e6;
    for (Layer& l : layers)
        pixman_image_unref(l.pix);
    pixman_image_unref(target);
    pixman_image_unref(mask);
    pixman_image_unref(solid);
    HostFinish(RunOptions{});
}
BENCHMARK(BM_PlayScreenFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The window path alone: the screen rectangle copied into the skin and
// converted to the window's 32-bit pixels, paired in every round with memcpy
// of the same bytes (the copy plus the converted output).
void BM_WindowPath(benchmark::State& state) {
    const int side = 480, stride = side * 3, skinStride = 728 * 3;
    std::vector<uint8_t> screen(size_t(stride) * side), skin(size_t(skinStride) * 728);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint32_t> window(size_t(kW) * kH);
    const size_t bytes = size_t(kW) * kH * 3 + size_t(kW) * kH * 4;
    std::vector<uint8_t> from(bytes), to(bytes);
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::vector<double> ratio, ours, copy;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        // The landscape phone screen sits at (131, 30) in the skin.
        for (int row = 0; row < kH; ++row)
            std::memcpy(skin.data() + size_t(30 + row) * skinStride + 131 * 3,
                        screen.data() + size_t(row) * stride, size_t(kW) * 3);
        ConvertBgr24ToXrgb32(skin.data() + size_t(30) * skinStride + 131 * 3, skinStride,
                             reinterpret_cast<uint8_t*>(window.data()), kW * 4, kW, kH);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        copy.push_back(micros(t1 - t0));
        ours.push_back(micros(t2 - t1));
        ratio.push_back(ours.back() / copy.back());
    }
    state.counters["ours_us"] = Median(ours);
    state.counters["memcpy_us"] = Median(copy);
    state.counters["x_memcpy"] = Median(ratio);
    state.counters["x_memcpy_p10"] = Percentile(ratio, 0.1);
    state.counters["x_memcpy_p90"] = Percentile(ratio, 0.9);
}
BENCHMARK(BM_WindowPath)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
