// A heavy frame of a real play screen, paired in every round with memcpy of
// the bytes the frame writes and with pixman composing the same layers into
// a 32-bit target, so the ratios are measured under the same load.
//
// The screen (landscape, 480 x 320): two opaque 240 x 320 pictures with soft
// gradients, a 480 x 30 top bar with a soft lower edge, 36 partly transparent
// round sprites of 44 x 44 (glows, ticks, badges), one faded sprite and a
// line of native text. Our frame is the runtime's whole frame (HostLoop for
// one frame): the clear of what the opaque pictures leave uncovered and the
// composition of the views into the screen buffer, which holds the window's
// own 32-bit pixels; then the window backend's present. With window:0 that
// is the headless backend's, which shows nothing: the frame is then the
// runtime's work alone, as a backend that shows the buffer's rows where they
// are (a 32-bit DIB) leaves it. With window:1 it is a stand-in for the SDL
// backend's, which copies the screen's rows into its 728 x 728 RGB888
// window surface. pixman's: clear its 480 x 320 x8r8g8b8 target (which
// stands for the window), the two pictures as SRC, the rest as OVER from
// premultiplied a8r8g8b8 (the faded sprite through a solid mask of its
// opacity), the text as a solid colour through its a8 mask.
//
// The memcpy anchor copies exactly the bytes our frame writes, at 4 bytes a
// pixel: the screen's pixels that no opaque picture covers (cleared), each
// layer's pixels on the screen that are not clear (a clear pixel is left
// alone; a pixel under two layers counts twice), the text's glyph pixels,
// and with window:1 the 480 x 320 screen copied into the window surface.
//
// Counters (bench/paired.h): the medians over rounds of each time (µs), and
// of the per-round ratios ours/memcpy and ours/pixman with their 10th and
// 90th percentiles.
#include "core/damage.h"
#include "core/geometry.h"
#include "core/screen.h"
#include "display/codecs/picture_load.h"
#include "display/composition.h"
#include "display/image_store.h"
#include "display/views.h"
#include "host/host.h"
#include "platform/platform.h"

#include "paired.h"

#include "corvella.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace corvella;

void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

constexpr int kW = 480, kH = 320, kSprite = 44, kSprites = 36;

// The stand-in window: a 728 x 728 surface of 32-bit pixels, and a present
// that does what the SDL backend's does with an RGB888 window surface (the
// area cut to the surface, then one copy per row).
constexpr int kWindow = 728;
std::vector<uint32_t> g_window(size_t(kWindow) * kWindow);

void PresentToWindow(const uint8_t* pixels, int stride, PlatformRect area) {
    const int skipX = area.left < 0 ? -area.left : 0, skipY = area.top < 0 ? -area.top : 0;
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, kWindow);
    area.bottom = std::min(area.bottom, kWindow);
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return;
    const uint8_t* src = pixels + size_t(skipY) * stride + size_t(skipX) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&g_window[size_t(area.top + y) * kWindow + area.left], src + size_t(y) * stride,
                    size_t(w) * 4);
}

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

// The play screen, set up once in the runtime (as views) and for pixman.
struct Scene {
    std::vector<Layer> layers;
    pixman_image_t* mask = nullptr;
    pixman_image_t* solid = nullptr;
    pixman_image_t* fade = nullptr; // the faded sprite's opacity
    pixman_image_t* target = nullptr;
    std::vector<uint8_t> textMask;
    std::vector<uint32_t> pixTarget = std::vector<uint32_t>(size_t(kW) * kH);
    int64_t bytesWritten = 0; // what our frame writes, at 4 bytes a pixel
    WindowBackend window;

    explicit Scene(bool toWindow = false) {
        RunOptions options;
        options.headless = true;
        options.programPath = "/tmp/corvella-bench/game";
        HostStart(options);
        // The headless backend, or the same presenting into the stand-in window.
        window = *Platform();
        if (toWindow) window.present = PresentToWindow;
        PlatformSelect(&window);
        OrientationSetLandscape();
        auto add = [this](Picture p, int x, int y, bool opaque) {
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
            add(MakePicture(kSprite, kSprite, 4 + i % 5, true, true), 10 + (i * 67) % 420,
                40 + (i * 41) % 250, false);
        // The screen's pixels that no opaque picture covers: the one column
        // between the two pictures (the second, at x = 241, is cut at the
        // screen's right edge).
        int64_t covered = 0;
        std::vector<bool> cover(size_t(kW) * kH, false);
        for (const Layer& l : layers)
            if (l.opaque)
                for (int y = l.y; y < std::min(kH, l.y + l.picture.height); ++y)
                    for (int x = l.x; x < std::min(kW, l.x + l.picture.width); ++x)
                        cover[size_t(y) * kW + x] = true;
        for (bool c : cover)
            covered += c;
        bytesWritten = (int64_t(kW) * kH - covered) * 4;
        for (Layer& l : layers) {
            Picture copy = l.picture;
            int image = ImageAddBuiltIn(nullptr, 0, ImageFormat::Png); // a slot, filled below
            *ImagePicture(image) = std::move(copy);
            ViewAdd(image, l.x, l.y);
            MakePixman(l);
            // The layer's pixels on the screen that are not clear (a clear
            // pixel is left as it is).
            const Picture& p = l.picture;
            for (int y = 0; y < std::min(p.height, kH - l.y); ++y)
                for (int x = 0; x < std::min(p.width, kW - l.x); ++x)
                    if (p.alpha.empty() || p.alpha[size_t(p.height - 1 - y) * p.width + x] != 0)
                        bytesWritten += 4;
        }
        // One faded sprite, as a glow fading out.
        ViewSetAlpha(ViewCount() - 1, 60);
        // pixman fades it through a solid mask of the same opacity, 153.
        pixman_color_t faded{0, 0, 0, 153 * 257};
        fade = pixman_image_create_solid_fill(&faded);
        // A line of text in the counter's place.
        TextWinAdd(300, 6, "Misses left: 17   Level 12", FontNativeAdd("Arial Bold", "", 16, 0xFFFFFF));
        // Its glyph pixels: those it changes on a black screen, drawn alone.
        const int views = ViewCount();
        for (int v = 1; v < views; ++v)
            ViewSetVisible(v, v == views - 1);
        OffscreenBuffer& screen = ScreenBuffer();
        std::memset(screen.bits, 0, size_t(screen.stride) * screen.side);
        ViewRenderAll();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (std::memcmp(screen.bits + size_t(y) * screen.stride + size_t(x) * 4, "\0\0\0\0", 4) != 0)
                    bytesWritten += 4;
        for (int v = 1; v < views; ++v)
            ViewSetVisible(v, 1);
        // The glyph coverage for pixman: the text's box as an a8 mask.
        textMask.resize(200 * 20);
        for (size_t i = 0; i < textMask.size(); ++i)
            textMask[i] = static_cast<uint8_t>((i * 29) % 7 == 0 ? 255 : 0);
        mask =
            pixman_image_create_bits(PIXMAN_a8, 200, 20, reinterpret_cast<uint32_t*>(textMask.data()), 200);
        pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        solid = pixman_image_create_solid_fill(&white);
        // The screen copied into the window.
        if (toWindow) bytesWritten += int64_t(kW) * kH * 4;
        target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, pixTarget.data(), kW * 4);
    }
    ~Scene() {
        for (Layer& l : layers)
            pixman_image_unref(l.pix);
        pixman_image_unref(target);
        pixman_image_unref(mask);
        pixman_image_unref(solid);
        pixman_image_unref(fade);
        HostFinish(RunOptions{});
        PlatformSelect(nullptr); // the stand-in window ends with the scene
    }
    // pixman: the two pictures as SRC, the rest as OVER (the faded sprite
    // through its opacity), the text through its mask.
    void PixmanLayers() {
        for (const Layer& l : layers)
            pixman_image_composite32(l.opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, l.pix,
                                     &l == &layers.back() ? fade : nullptr, target, 0, 0, 0, 0, l.x, l.y,
                                     l.picture.width, l.picture.height);
        pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, target, 0, 0, 0, 0, 300, 6, 200, 20);
    }
};

// The whole frame: ours is the runtime's frame (the clear of what opaque
// pictures leave uncovered, the composition, the present: none, or the copy
// into the window surface); pixman's is its clear and its layers.
void BM_PlayScreenFrame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    std::vector<uint8_t> from(static_cast<size_t>(scene.bytesWritten)), to(from.size());
    bench::Paired byMemcpy, byPixman;
    // Nothing on this screen moves, so every frame is composed whole, as
    // before the frames composed only what changed.
    FullFramesForce(true);
    int32_t frame = FrameCount();
    // The first pass paints the device picture of the new orientation.
    HostLoop(++frame);
    for (auto _ : state) {
        auto t0 = bench::Paired::Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
        auto t1 = bench::Paired::Clock::now();
        HostLoop(++frame);
        benchmark::ClobberMemory();
        auto t2 = bench::Paired::Clock::now();
        std::memset(scene.pixTarget.data(), 0, scene.pixTarget.size() * 4);
        scene.PixmanLayers();
        benchmark::ClobberMemory();
        auto t3 = bench::Paired::Clock::now();
        byMemcpy.Add(t2 - t1, t1 - t0);
        byPixman.Add(t2 - t1, t3 - t2);
    }
    byMemcpy.Report(state, "ours", "memcpy");
    byPixman.Report(state, "ours", "pixman");
    state.counters["MB_written"] = double(scene.bytesWritten) / 1e6;
    FullFramesForce(false);
}

// The same screen with every view moving a pixel at every frame, right then
// back: the frame that composes what changed (which is then nearly all of
// it) against the same frame composed whole, without looking at what
// changed, one after the other in every round.
void BM_EverythingMoves(benchmark::State& state) {
    Scene scene;
    bench::Paired byWhole;
    int32_t frame = FrameCount();
    HostLoop(++frame);
    int step = 1;
    for (auto _ : state) {
        ViewMoveAll(step, 0);
        step = -step;
        auto t0 = bench::Paired::Clock::now();
        HostLoop(++frame);
        benchmark::ClobberMemory();
        auto t1 = bench::Paired::Clock::now();
        ViewMoveAll(step, 0);
        step = -step;
        FullFramesForce(true);
        auto t2 = bench::Paired::Clock::now();
        HostLoop(++frame);
        benchmark::ClobberMemory();
        auto t3 = bench::Paired::Clock::now();
        FullFramesForce(false);
        byWhole.Add(t1 - t0, t3 - t2);
    }
    byWhole.Report(state, "damage", "whole");
}
BENCHMARK(BM_EverythingMoves)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreenFrame)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Composition alone: the runtime composing the views into the screen as it
// stands, paired with pixman composing the same layers into its target.
void BM_CompositionOnly(benchmark::State& state) {
    Scene scene;
    bench::Paired byPixman;
    for (auto _ : state) {
        auto t0 = bench::Paired::Clock::now();
        ViewRenderAll();
        benchmark::ClobberMemory();
        auto t1 = bench::Paired::Clock::now();
        scene.PixmanLayers();
        benchmark::ClobberMemory();
        auto t2 = bench::Paired::Clock::now();
        byPixman.Add(t1 - t0, t2 - t1);
    }
    byPixman.Report(state, "ours", "pixman");
}
BENCHMARK(BM_CompositionOnly)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
