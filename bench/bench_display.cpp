// Speed of the display engine: drawing (copy, blend, scale), rotation,
// decoding, and the composition of a heavy game screen per frame.
#include "core/screen.h"
#include "display/codecs/picture_load.h"
#include "display/composition.h"
#include "display/image_store.h"
#include "display/kernels/blend_kernel.h"
#include "display/views.h"
#include "host/host.h"

#include "corvella.h"

#include "paired.h"
#include "picture_files.h"
#include <benchmark/benchmark.h>
#include <cstdio>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace corvella;

// The benchmark is the game: nothing to do at start or per frame.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

// A 480 x 480 target like the phone's screen buffer (32-bit pixels).
struct Target {
    int side = 480, stride = 480 * 4;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(480 * 480 * 4, 40);
    DrawTarget target() { return {pixels.data(), side, side, stride}; }
};

// A picture with varied colours; with alpha, opacities cover 0, 255 and
// everything between, as anti-aliased game art does.
Picture MakePicture(int w, int h, bool alpha, uint32_t seed) {
    std::mt19937 rng(seed);
    Picture p;
    p.allocate(w, h, 24);
    for (auto& b : p.bits)
        b = static_cast<uint8_t>(rng());
    if (alpha) {
        p.allocateAlpha(255);
        for (int r = 0; r < h; ++r)
            for (int u = 0; u < w; ++u) {
                // An opaque middle, a soft edge, transparent corners.
                int edge = std::min(std::min(u, w - 1 - u), std::min(r, h - 1 - r));
                p.alpha[size_t(r) * w + u] = static_cast<uint8_t>(edge >= 4 ? 255 : edge * 60);
            }
    }
    return p;
}

// A PNG of a picture with smooth gradients and some noise, like game art.
std::string EncodePng(int w, int h, bool alpha) {
    picturefiles::PngRecipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.colorType = alpha ? 6 : 2;
    std::mt19937 rng(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            recipe.samples.push_back(static_cast<uint8_t>(x + (rng() & 7)));
            recipe.samples.push_back(static_cast<uint8_t>(y));
            recipe.samples.push_back(static_cast<uint8_t>((x * y) >> 6));
            if (alpha) recipe.samples.push_back(static_cast<uint8_t>(x < 8 ? x * 32 : 255));
        }
    return picturefiles::EncodePng(recipe);
}

// A JPEG of a photo-like picture at the quality games ship with.
std::string EncodeJpeg(int w, int h) {
    std::vector<uint32_t> rgb;
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgb.push_back((uint32_t(uint8_t(x / 2 + (rng() & 15))) << 16) | (uint32_t(uint8_t(y / 2)) << 8) |
                          uint8_t((x ^ y) & 255));
    return picturefiles::EncodeJpeg(w, h, rgb, false, 85);
}

// The blend kernels on rows of anti-aliased sprites (a third clear, a third
// opaque, a third partly covered, in runs as real art has them), paired in
// every round with memcpy of the same source bytes (64 rows of 480 pixels,
// 92,160 bytes) into another buffer: 0 scalar, 1 SSSE3, 2 AVX2, 3 AVX-512.
// The target holds 32-bit pixels, as the screen buffer does.
void BM_BlendKernel(benchmark::State& state) {
    constexpr int kRows = 64, kWidth = 480;
    std::mt19937 rng(9);
    std::vector<uint8_t> src(size_t(kRows) * kWidth * 3), dst(size_t(kRows) * kWidth * 4), copy(src.size()),
        alpha(size_t(kRows) * kWidth);
    for (auto& b : src)
        b = static_cast<uint8_t>(rng());
    for (auto& b : dst)
        b = static_cast<uint8_t>(rng());
    for (size_t i = 0; i < alpha.size(); ++i) {
        int run = int(i / 40 % 3);
        alpha[i] = run == 0 ? 0 : run == 1 ? 255 : static_cast<uint8_t>(1 + rng() % 254);
    }
    using Fn = void (*)(uint8_t*, const uint8_t*, const uint8_t*, int);
    const Fn kernels[] = {BlendRowScalar, BlendRowSsse3, BlendRowAvx2, BlendRowAvx512};
    const int which = int(state.range(0));
    if ((which == 1 && !BlendSsse3Available()) || (which == 2 && !BlendAvx2Available()) ||
        (which == 3 && !BlendAvx512Available())) {
        state.SkipWithError("not available on this processor");
        return;
    }
    bench::Paired byMemcpy;
    for (auto _ : state) {
        const auto t0 = bench::Paired::Clock::now();
        std::memcpy(copy.data(), src.data(), src.size());
        benchmark::ClobberMemory();
        const auto t1 = bench::Paired::Clock::now();
        for (int r = 0; r < kRows; ++r)
            kernels[which](dst.data() + size_t(r) * kWidth * 4, src.data() + size_t(r) * kWidth * 3,
                           alpha.data() + size_t(r) * kWidth, kWidth);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
        const auto t2 = bench::Paired::Clock::now();
        byMemcpy.Add(t2 - t1, t1 - t0);
    }
    byMemcpy.Report(state, "blend", "memcpy");
    state.SetLabel(which == 0 ? "scalar" : which == 1 ? "SSSE3" : which == 2 ? "AVX2" : "AVX-512");
}
BENCHMARK(BM_BlendKernel)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_OpaqueCopy240x320(benchmark::State& state) {
    Target t;
    Picture p = MakePicture(240, 320, false, 1);
    for (auto _ : state) {
        PictureDraw(p, t.target(), 0, 0, -1, -1, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 240 * 320 * 3);
}
BENCHMARK(BM_OpaqueCopy240x320);

void BM_AlphaBar480x30(benchmark::State& state) {
    Target t;
    Picture p = MakePicture(480, 30, true, 2);
    // A bar with a gradient of opacities across its whole width.
    for (int r = 0; r < 30; ++r)
        for (int u = 0; u < 480; ++u)
            p.alpha[size_t(r) * 480 + u] = static_cast<uint8_t>(u < 40 ? u * 6 : 200);
    for (auto _ : state) {
        PictureDraw(p, t.target(), 0, 100, -1, -1, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 480 * 30);
}
BENCHMARK(BM_AlphaBar480x30);

void BM_SmallAlphaPictures40(benchmark::State& state) {
    Target t;
    std::vector<Picture> pictures;
    for (int i = 0; i < 40; ++i)
        pictures.push_back(MakePicture(24 + i % 3 * 8, 24 + i % 4 * 6, true, 10 + i));
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i)
            PictureDraw(pictures[i], t.target(), (i * 53) % 440, (i * 97) % 440, -1, -1, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SmallAlphaPictures40);

// Doubling a 120 x 160 picture to 240 x 320; argument 1 gives it an alpha plane.
void BM_Scale2x120x160(benchmark::State& state) {
    Target t;
    const bool alpha = state.range(0) != 0;
    Picture p = MakePicture(120, 160, alpha, alpha ? 4 : 3);
    for (auto _ : state) {
        PictureDraw(p, t.target(), 0, 0, 240, 320, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 240 * 320);
    state.SetLabel(alpha ? "alpha" : "opaque");
}
BENCHMARK(BM_Scale2x120x160)->Arg(0)->Arg(1);

void BM_Rotate45(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Picture p = MakePicture(side, side, true, 5);
    Picture out;
    for (auto _ : state) {
        PictureRotate(p, 45, &out);
        benchmark::DoNotOptimize(out.bits.data());
    }
}
BENCHMARK(BM_Rotate45)->Arg(64)->Arg(240);

void BM_DecodePng240x320(benchmark::State& state) {
    std::string png = EncodePng(240, 320, state.range(0) != 0);
    Picture p;
    for (auto _ : state) {
        bool ok =
            PictureDecode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), ImageFormat::Png, &p);
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(state.range(0) ? "RGBA" : "RGB");
}
BENCHMARK(BM_DecodePng240x320)->Arg(0)->Arg(1);

void BM_DecodeJpeg480x420(benchmark::State& state) {
    std::string jpeg = EncodeJpeg(480, 420);
    Picture p;
    for (auto _ : state) {
        bool ok =
            PictureDecode(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), ImageFormat::Jpeg, &p);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_DecodeJpeg480x420);

// Hostile JPEGs, refused: a valid progression of 694 scans over a 4096 x 4096
// frame (the scan limit stops it), and a header of the largest allowed size
// whose data ends after the first scan header (the first warning stops it).
void BM_RefuseHostileJpeg(benchmark::State& state) {
    std::string jpeg;
    if (state.range(0) == 0) {
        jpeg = picturefiles::EncodeProgressiveJpeg(4096, 4096, 128, true);
        state.SetLabel("694 scans, 4096 x 4096");
    } else {
        jpeg = picturefiles::EncodeProgressiveJpeg(16, 16, 128, false);
        size_t sof = jpeg.find("\xFF\xC2");
        size_t sos = jpeg.find("\xFF\xDA");
        size_t sosLength = (static_cast<uint8_t>(jpeg[sos + 2]) << 8) | static_cast<uint8_t>(jpeg[sos + 3]);
        jpeg.resize(sos + 2 + sosLength);
        jpeg[sof + 5] = char(4096 >> 8);
        jpeg[sof + 6] = 0;
        jpeg[sof + 7] = char(16384 >> 8);
        jpeg[sof + 8] = 0;
        state.SetLabel("16384 x 4096 header, no data");
    }
    Picture p;
    for (auto _ : state) {
        bool ok =
            PictureDecode(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), ImageFormat::Jpeg, &p);
        if (ok) state.SkipWithError("the hostile JPEG was accepted");
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_RefuseHostileJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A heavy game screen in landscape: two opaque 240 x 320 pictures side by
// side, a 480 x 30 alpha bar, about twenty small alpha views and one faded
// view, composed by the runtime's frame (clear, compose, copy into the skin).
class HeavyScreen : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State&) override {
        RunOptions options;
        options.headless = true;
        options.programPath = "/tmp/corvella-bench/game";
        HostStart(options);
        OrientationSetLandscape();
        std::string left = EncodePng(240, 320, false), bar = EncodePng(480, 30, true);
        std::string small = EncodePng(32, 32, true);
        auto add = [](const std::string& bytes) {
            return ImageAddBuiltIn(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   ImageFormat::Png);
        };
        int picture = add(left), barImage = add(bar), smallImage = add(small);
        ViewAdd(picture, 0, 0);
        ViewAdd(picture, 240, 0);
        ViewAdd(barImage, 0, 0);
        for (int i = 0; i < 20; ++i)
            ViewAdd(smallImage, 20 + (i * 37) % 420, 40 + (i * 53) % 250);
        int faded = ViewAdd(smallImage, 200, 150);
        ViewSetAlpha(faded, 50);
        frame_ = FrameCount();
    }
    void TearDown(benchmark::State&) override { HostFinish(RunOptions{}); }

  protected:
    int frame_ = 0;
};

BENCHMARK_F(HeavyScreen, WholeFrame)(benchmark::State& state) {
    for (auto _ : state)
        HostLoop(++frame_);
}

BENCHMARK_F(HeavyScreen, CompositionOnly)(benchmark::State& state) {
    for (auto _ : state) {
        ViewRenderAll();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_MAIN();
