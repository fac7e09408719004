// Decoding ahead: a start that takes pictures decoded on the second core
// gives the game exactly what a start without it gives (handles, pictures,
// memory, diagnostics), whatever happened to the files or the order; a kept
// order that is damaged is ignored; and only a run that asks for it keeps
// an order at all.
#include "display_support.h"
#include "support/runtime_fixture.h"

#include "core/limits.h"
#include "corvella.h"
#include "display/image_store.h"
#include "display/startup/decode_ahead.h"
#include "display/startup/image_order.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

using namespace corvella;
using namespace displaytest;

namespace {

namespace fs = std::filesystem;

// Everything ImageAdd's callers can see of one picture.
struct Loaded {
    std::string name;
    int handle = 0;
    int width = 0, height = 0, bpp = 0, stride = 0;
    std::vector<uint8_t> bits, alpha, palette;
    int paletteSize = 0;
    bool hasTransparent = false, paletteAlpha = false;
    uint32_t transparent = 0;
    bool operator==(const Loaded&) const = default;
};

// What a start's set-up left: every picture asked for, the diagnostics, the
// memory the table holds and the count of entries.
struct Outcome {
    std::vector<Loaded> pictures;
    std::string diagnostics;
    int64_t bytes = 0;
    int count = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "count " << o.count << ", bytes " << o.bytes << ", diagnostics \"" << o.diagnostics << "\"";
    for (const Loaded& p : o.pictures)
        out << "\n  " << p.name << " -> " << p.handle << " " << p.width << "x" << p.height << " bpp " << p.bpp
            << " bits " << p.bits.size() << " alpha " << p.alpha.size();
    return out;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DecodeAheadTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        WriteAssets();
    }
    void TearDown() override {
        DecodeAheadSetWaitForWorker(false);
        RuntimeTest::TearDown();
    }

    // The fixture's user data folder lies in this test's folder.
    std::string dataFolder() const { return programDir() + "user-data"; }
    std::string orderFile() const { return dataFolder() + "/corvella/game/image-order"; }
    void Asset(const std::string& name, const std::string& bytes) { WriteFile("Assets/" + name, bytes); }
    // Cuts the end off a file: its data stops in the middle of its pixels.
    void Damage(const std::string& name) {
        const std::string bytes = Slurp(programDir() + "Assets/" + name);
        Asset(name, bytes.substr(0, bytes.size() - 20));
    }

    // One file of every kind the decoders tell apart.
    void WriteAssets() {
        Asset("rgb.png", EncodeRgbPng(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x654321, 0xFFFFFF}));
        picturefiles::PngRecipe rgba;
        rgba.width = 4;
        rgba.height = 3;
        rgba.colorType = 6;
        for (int i = 0; i < 4 * 3; ++i)
            for (int c = 0; c < 4; ++c)
                rgba.samples.push_back(static_cast<uint16_t>((i * 37 + c * 91) & 0xFF));
        Asset("rgba.png", picturefiles::EncodePng(rgba));
        picturefiles::PngRecipe palette;
        palette.width = 5;
        palette.height = 2;
        palette.colorType = 3;
        palette.depth = 4;
        palette.samples = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
        palette.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
        palette.trnsAlpha = {0};
        Asset("palette.png", picturefiles::EncodePng(palette));
        picturefiles::PngRecipe grey;
        grey.width = 7;
        grey.height = 1;
        grey.colorType = 0;
        grey.depth = 16;
        grey.samples = {0, 1000, 20000, 30000, 40000, 50000, 65535};
        Asset("grey.png", picturefiles::EncodePng(grey));
        Asset("photo.jpg", EncodeJpeg(16, 8, std::vector<uint32_t>(128, 0x806040), false, 90));
        // A PNG under a JPEG name: the suffix's decoder fails, the content's works.
        Asset("fake.jpg", EncodeRgbPng(2, 2, {1, 2, 3, 4}));
        Asset("sub/big.png", EncodeRgbPng(64, 64, std::vector<uint32_t>(64 * 64, 0x336699)));
    }

    // Starts the runtime, lets the game's set-up ask for `names` (after
    // `during` ran, at the start of AppInit) and says what it got.
    Outcome SetUpRun(bool ahead, const std::vector<std::string>& names, const std::function<void()>& during,
                     int64_t budgetAbove = -1) {
        Outcome outcome;
        testgame::hooks().init = [&] {
            if (during) during();
            if (budgetAbove >= 0) PictureMemorySetBudget(ImageStoreBytes() + budgetAbove);
            for (const std::string& name : names) {
                Loaded p;
                p.name = name;
                p.handle = ImageAdd(name.c_str());
                outcome.pictures.push_back(p);
            }
        };
        options_.decodeAhead = ahead;
        Start();
        for (Loaded& p : outcome.pictures) {
            const Picture* picture = ImagePicture(p.handle);
            if (!picture) continue;
            p.width = picture->width;
            p.height = picture->height;
            p.bpp = picture->bpp;
            p.stride = picture->stride;
            p.bits.assign(picture->bits.begin(), picture->bits.end());
            p.alpha.assign(picture->alpha.begin(), picture->alpha.end());
            p.palette.assign(&picture->palette[0][0], &picture->palette[0][0] + sizeof picture->palette);
            p.paletteSize = picture->paletteSize;
            p.hasTransparent = picture->hasTransparent;
            p.paletteAlpha = picture->paletteAlpha;
            p.transparent = picture->transparent;
        }
        outcome.bytes = ImageStoreBytes();
        outcome.count = ImageCount();
        Finish();
        testgame::hooks().init = nullptr;
        outcome.diagnostics = TakeDiagnostics();
        return outcome;
    }

    const std::vector<std::string> kAll = {"rgb.png",   "rgba.png", "palette.png", "grey.png",
                                           "photo.jpg", "fake.jpg", "sub/big.png"};
};

struct AheadCase {
    const char* what;
    std::vector<std::string> kept;  // what the start before asked for
    std::function<void()> between;  // the files changed between the starts
    std::function<void()> during;   // ... or in set-up, after the worker read them
    std::vector<std::string> asked; // what this start asks for
    int64_t budgetAbove;            // the room left for pictures in set-up (-1: the usual)
    int taken;                      // pictures taken when the worker was done first
};

TEST_F(DecodeAheadTest, EveryStartGivesWhatAStartWithoutItGives) {
    const std::vector<std::string> all = kAll;
    const std::vector<std::string> reversed(all.rbegin(), all.rend());
    const std::string big = programDir() + "Assets/sub/big.png";
    const std::string rgb = programDir() + "Assets/rgb.png";
    auto replaceRgb = [rgb] {
        std::ofstream(rgb, std::ios::binary) << EncodeRgbPng(2, 1, {0xABCDEF, 0x010203});
    };
    const AheadCase cases[] = {
        {"the same order and files", all, nullptr, nullptr, all, -1, 7},
        {"another order and a name never asked before",
         all,
         nullptr,
         nullptr,
         {"grey.png", "new.png", "rgb.png", "sub/big.png", "rgba.png"},
         -1,
         4},
        {"a subset of an older order", {"rgb.png", "photo.jpg"}, nullptr, nullptr, all, -1, 2},
        {"the order reversed", all, nullptr, nullptr, reversed, -1, 7},
        {"a file changed between the starts", all, replaceRgb, nullptr, all, -1, 7},
        {"a file changed in set-up, after the worker read it", all, nullptr, replaceRgb, all, -1, 6},
        {"a file deleted between the starts", all, [big] { fs::remove(big); }, nullptr, all, -1, 6},
        {"a file deleted in set-up", all, nullptr, [big] { fs::remove(big); }, all, -1, 6},
        {"a damaged file", all, [this] { Damage("rgba.png"); }, nullptr, all, -1, 6},
        {"a file damaged in set-up", all, nullptr, [this] { Damage("photo.jpg"); }, all, -1, 6},
        {"a folder in a file's place", all,
         [big] {
             fs::remove(big);
             fs::create_directories(big);
         },
         nullptr, all, -1, 6},
        // 64 x 64 x 4 bytes do not fit the room left; the rest fits in turn.
        {"a smaller budget", all, nullptr, nullptr, all, 2000, 6},
        // A room larger than the one the worker decoded with: a decoder the
        // worker saw refuse a picture might take it here, so nothing is taken.
        {"a larger budget", all, nullptr, nullptr, all, 2 * kPictureMemory, 0},
        // 120 bytes: the first four fit, the photo does not, the next fits.
        {"a budget that takes some pictures only", all, nullptr, nullptr, all, 120, 5},
    };
    for (const bool waitForWorker : {true, false}) {
        for (const AheadCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (waitForWorker ? ", worker done first" : ", worker alongside"));
            fs::remove_all(dataFolder());
            fs::remove_all(programDir() + "Assets");
            WriteAssets();
            DecodeAheadSetWaitForWorker(waitForWorker);
            SetUpRun(true, c.kept, nullptr);
            ASSERT_TRUE(DecodeAheadLastCounts().written);
            if (c.between) c.between();
            const Outcome ahead = SetUpRun(true, c.asked, c.during, c.budgetAbove);
            const DecodeAheadCounts counts = DecodeAheadLastCounts();
            // The files are as the start with decoding ahead left them.
            const Outcome plain = SetUpRun(false, c.asked, nullptr, c.budgetAbove);
            EXPECT_EQ(ahead, plain);
            EXPECT_EQ(counts.listed, static_cast<int>(c.kept.size()));
            if (waitForWorker) {
                EXPECT_EQ(counts.taken, c.taken);
            } else {
                EXPECT_LE(counts.taken, c.taken);
            }
            EXPECT_LE(counts.taken, counts.decoded);
            // The order kept now is the one this start asked for.
            EXPECT_EQ(Slurp(orderFile()), ImageOrderText(c.asked));
        }
    }
}

// Enough work for the two threads to meet somewhere in the middle, with the
// worker running alongside: every picture is the one a start without it
// loads, whichever thread decoded it.
TEST_F(DecodeAheadTest, TheTwoThreadsMeetAndEveryPictureIsTheSame) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) {
        names.push_back("many/" + std::to_string(i) + ".png");
        std::vector<uint32_t> rgb(size_t(200) * 150);
        for (size_t p = 0; p < rgb.size(); ++p)
            rgb[p] = static_cast<uint32_t>(p * 2654435761u + static_cast<uint32_t>(i) * 40503u) & 0xFFFFFF;
        Asset(names.back(), EncodeRgbPng(200, 150, rgb));
    }
    SetUpRun(true, names, nullptr);
    const Outcome plain = SetUpRun(false, names, nullptr);
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(SetUpRun(true, names, nullptr), plain);
        EXPECT_EQ(DecodeAheadLastCounts().listed, 60);
        EXPECT_LE(DecodeAheadLastCounts().taken, DecodeAheadLastCounts().decoded);
    }
}

TEST_F(DecodeAheadTest, TheOrderIsWrittenOnlyWhenItChanges) {
    DecodeAheadSetWaitForWorker(true);
    const std::vector<std::string> names = {"rgb.png", "missing.png", "rgb.png", "photo.jpg"};
    SetUpRun(true, names, nullptr);
    EXPECT_TRUE(DecodeAheadLastCounts().written);
    // Each name once, in the order asked, a missing file included.
    EXPECT_EQ(Slurp(orderFile()), "corvella image-order 1\nrgb.png\nmissing.png\nphoto.jpg\n");
    const auto written = fs::last_write_time(orderFile());
    SetUpRun(true, names, nullptr);
    EXPECT_FALSE(DecodeAheadLastCounts().written);
    EXPECT_EQ(DecodeAheadLastCounts().listed, 3);
    EXPECT_EQ(DecodeAheadLastCounts().decoded, 2);
    EXPECT_EQ(DecodeAheadLastCounts().taken, 2);
    EXPECT_EQ(fs::last_write_time(orderFile()), written);
    SetUpRun(true, {"photo.jpg"}, nullptr);
    EXPECT_TRUE(DecodeAheadLastCounts().written);
    EXPECT_EQ(Slurp(orderFile()), "corvella image-order 1\nphoto.jpg\n");
    // Names asked after set-up are not part of it.
    testgame::hooks().init = [] { ImageAdd("photo.jpg"); };
    testgame::hooks().frame = [] { ImageAdd("rgba.png"); };
    options_.decodeAhead = true;
    options_.frames = 2;
    EXPECT_EQ(RunProgram(options_), 0);
    EXPECT_EQ(Slurp(orderFile()), "corvella image-order 1\nphoto.jpg\n");
}

TEST_F(DecodeAheadTest, ARunThatDoesNotAskKeepsNoOrder) {
    SetUpRun(false, kAll, nullptr);
    EXPECT_FALSE(fs::exists(dataFolder()));
    EXPECT_EQ(DecodeAheadLastCounts().listed, 0);
    EXPECT_FALSE(DecodeAheadLastCounts().written);
}

TEST_F(DecodeAheadTest, ADamagedOrderIsIgnoredAndWrittenAnew) {
    const std::string first = "corvella image-order 1\n";
    const std::string longName(kImageNameSize, 'n');
    std::string tooMany = first;
    for (int i = 0; i < kMaxImages; ++i)
        tooMany += "n" + std::to_string(i) + ".png\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another first line", "corvella image-order 2\nrgb.png\n"},
        {"no first line", "rgb.png\nphoto.jpg\n"},
        {"the last line cut short", first + "rgb.png\nphoto.j"},
        {"an empty line", first + "rgb.png\n\nphoto.jpg\n"},
        {"a carriage return", first + "rgb.png\r\nphoto.jpg\r\n"},
        {"a zero byte", first + std::string("rgb.png\0\n", 9)},
        {"a name too long", first + longName + "\n"},
        {"a name twice", first + "rgb.png\nphoto.jpg\nrgb.png\n"},
        {"more names than the table holds", tooMany},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"larger than any order", first + std::string(kImageOrderMaxBytes, 'x') + "\n"},
    };
    DecodeAheadSetWaitForWorker(true);
    const Outcome plain = SetUpRun(false, kAll, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(fs::path(orderFile()).parent_path());
        std::ofstream(orderFile(), std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(SetUpRun(true, kAll, nullptr), plain);
        EXPECT_EQ(DecodeAheadLastCounts().listed, 0);
        EXPECT_EQ(DecodeAheadLastCounts().decoded, 0);
        EXPECT_TRUE(DecodeAheadLastCounts().written);
        EXPECT_EQ(Slurp(orderFile()), ImageOrderText(kAll));
    }
}

TEST_F(DecodeAheadTest, AKeptOrderNeverReadsOutsideTheAssets) {
    // A picture beside the program and one in the user's folder, named by
    // ways out of the Assets folder; neither may be read ahead.
    WriteFile("outside.png", EncodeRgbPng(1, 1, {0}));
    fs::create_directories(fs::path(orderFile()).parent_path());
    std::ofstream(orderFile(), std::ios::binary)
        << "corvella image-order 1\n../outside.png\n/" + programDir().substr(1) + "outside.png\nrgb.png\n";
    DecodeAheadSetWaitForWorker(true);
    const Outcome ahead = SetUpRun(true, {"../outside.png", "rgb.png"}, nullptr);
    EXPECT_EQ(DecodeAheadLastCounts().listed, 1);
    EXPECT_EQ(DecodeAheadLastCounts().decoded, 1);
    EXPECT_EQ(ahead, SetUpRun(false, {"../outside.png", "rgb.png"}, nullptr));
    EXPECT_EQ(ahead.pictures[0].handle, 0);
}

TEST(ImageOrderTest, TextAndParsingAgree) {
    const struct {
        std::vector<std::string> names;
        std::string text;
        std::vector<std::string> parsed;
    } cases[] = {
        {{}, "corvella image-order 1\n", {}},
        {{"a.png"}, "corvella image-order 1\na.png\n", {"a.png"}},
        {{"b.png", "a.png", "b.png"}, "corvella image-order 1\nb.png\na.png\n", {"b.png", "a.png"}},
        {{"", "line\nend.png", "cr\r.png", std::string(kImageNameSize, 'x'), "ok.png"},
         "corvella image-order 1\nok.png\n",
         {"ok.png"}},
        {{std::string(kImageNameSize - 1, 'y')},
         "corvella image-order 1\n" + std::string(kImageNameSize - 1, 'y') + "\n",
         {std::string(kImageNameSize - 1, 'y')}},
    };
    for (const auto& c : cases) {
        const std::string text = ImageOrderText(c.names);
        EXPECT_EQ(text, c.text);
        std::vector<std::string> parsed = {"left over"};
        EXPECT_TRUE(ImageOrderParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &parsed));
        EXPECT_EQ(parsed, c.parsed);
    }
}

} // namespace
