// The image store: image 0, the name rules, every message, the table limit,
// the layout of ImageGetBits and ImageGetAlpha, and damaged files.
#include "display_support.h"
#include "support/runtime_fixture.h"
#include "support/test_system.h"

#include "corvella.h"
#include "display/image_store.h"
#include "display/views.h"
#include "host/device.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace corvella;
using namespace displaytest;

namespace {

class ImageStoreTest : public RuntimeTest {
  protected:
    std::string assets() const { return programDir() + "Assets/"; }
    std::string notFound(const char* call, const std::string& name) const {
        return std::string(call) + " - File not found: " + assets() + name + "\n";
    }
    void WritePng(const std::string& name, int w, int h, uint32_t rgb) {
        WriteFile("Assets/" + name, EncodeRgbPng(w, h, std::vector<uint32_t>(size_t(w) * h, rgb)));
    }
};

TEST_F(ImageStoreTest, ImageZeroIsTheRedSquare) {
    Start();
    EXPECT_EQ(ImageCount(), 1);
    EXPECT_EQ(ImageGetWidth(0), 10);
    EXPECT_EQ(ImageGetHeight(0), 10);
    const unsigned char* bits = ImageGetBits(0);
    ASSERT_NE(bits, nullptr);
    // 10 pixels of 3 bytes padded to 32-byte rows; blue, green, red.
    for (int row = 0; row < 10; ++row)
        for (int x = 0; x < 10; ++x) {
            const unsigned char* p = bits + row * 32 + x * 3;
            ASSERT_EQ(p[0], 0);
            ASSERT_EQ(p[1], 0);
            ASSERT_EQ(p[2], 255);
        }
    EXPECT_EQ(ImageGetAlpha(0), nullptr);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ImageStoreTest, NamesAreMatchedExactlyAndFilesReadOnce) {
    WritePng("a.png", 2, 2, 0x00FF00);
    Start();
    int a = ImageAdd("a.png");
    EXPECT_EQ(a, 1);
    // The file is read only once: gone now, the name still finds the picture.
    std::filesystem::remove(assets() + "a.png");
    EXPECT_EQ(ImageAdd("a.png"), a);
    EXPECT_EQ(TakeDiagnostics(), "");
    WritePng("a.png", 3, 3, 0x00FF00);
    int b = ImageAdd("./a.png"); // another name, another load
    EXPECT_EQ(b, 2);
    EXPECT_EQ(ImageGetWidth(b), 3);
    EXPECT_EQ(ImageGetWidth(a), 2);
#ifdef _WIN32
    // Windows' file names ignore case: "A.png" is another name to the store,
    // and so another load, but the same file to the system.
    int upper = ImageAdd("A.png");
    EXPECT_EQ(upper, 3);
    EXPECT_EQ(ImageGetWidth(upper), 3);
    EXPECT_EQ(TakeDiagnostics(), "");
#else
    EXPECT_EQ(ImageAdd("A.png"), 0); // names are case-sensitive
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", "A.png"));
#endif
}

TEST_F(ImageStoreTest, SuffixAndContentRecognition) {
    std::string png = EncodeRgbPng(4, 1, {1, 2, 3, 4});
    WriteFile("Assets/Title.PNG", png);
    WriteFile("Assets/fake.jpg", png);
    WriteFile("Assets/noext", png);
    WriteFile("Assets/photo.jpg", EncodeJpeg(16, 8, std::vector<uint32_t>(128, 0x808080), false, 90));
    Start();
    for (const char* name : {"Title.PNG", "fake.jpg", "noext", "photo.jpg"}) {
        int h = ImageAdd(name);
        EXPECT_NE(h, 0) << name;
        EXPECT_GT(ImageGetWidth(h), 0) << name;
    }
    EXPECT_EQ(ImageGetAlpha(ImageAdd("photo.jpg")), nullptr);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ImageStoreTest, BitsArePaddedRowsBottomFirstAndAlphaStartsBottomLeft) {
    // 3 x 2 RGB: 9 bytes of pixels and 3 of padding per row.
    WriteFile("Assets/rgb.png",
              EncodeRgbPng(3, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}));
    PngRecipe rgba;
    rgba.colorType = 6;
    rgba.width = 2;
    rgba.height = 2;
    rgba.samples = {1, 1, 1, 10, 2, 2, 2, 20, 3, 3, 3, 30, 4, 4, 4, 40};
    WriteFile("Assets/rgba.png", EncodePng(rgba));
    Start();
    int h = ImageAdd("rgb.png");
    const unsigned char* bits = ImageGetBits(h);
    ASSERT_NE(bits, nullptr);
    const unsigned char bottomThenTop[24] = {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
                                             0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bits, bottomThenTop, sizeof bottomThenTop), 0);
    EXPECT_EQ(ImageGetAlpha(h), nullptr);
    int a = ImageAdd("rgba.png");
    const unsigned char* alpha = ImageGetAlpha(a);
    ASSERT_NE(alpha, nullptr);
    // width x height bytes, bottom row first: the first belongs to the bottom-left pixel.
    EXPECT_EQ(alpha[0], 30);
    EXPECT_EQ(alpha[1], 40);
    EXPECT_EQ(alpha[2], 10);
    EXPECT_EQ(alpha[3], 20);
}

TEST_F(ImageStoreTest, InvalidHandlesInQueries) {
    Start();
    for (int bad : {-1, 1, 999, 1000, -2147483647 - 1}) {
        EXPECT_EQ(ImageGetWidth(bad), 0);
        EXPECT_EQ(ImageGetHeight(bad), 0);
        EXPECT_EQ(ImageGetBits(bad), nullptr);
        EXPECT_EQ(ImageGetAlpha(bad), nullptr);
        EXPECT_EQ(TakeDiagnostics(),
                  "ImageGetWidth - image does not exist\nImageGetHeight - image does not exist\n"
                  "ImageGetBits - image does not exist\nImageGetAlpha - image does not exist\n")
            << bad;
    }
}

TEST_F(ImageStoreTest, SetImageRules) {
    WritePng("a.png", 2, 2, 0x00FF00);
    WritePng("b.png", 5, 4, 0x0000FF);
    Start();
    int a = ImageAdd("a.png");
    ASSERT_EQ(a, 1);
    struct Case {
        int image;
        const char* name;
        int result;
        std::string message;
    } cases[] = {
        {-1, "b.png", 0, "ImageSetImage - Invalid image handle: -1\n"},
        {2, "b.png", 0, "ImageSetImage - Invalid image handle: 2\n"},
        {a, "a.png", 0, "ImageSetImage - error image already loaded: a.png\n"}, // the target itself
        {0, "a.png", 0, "ImageSetImage - error image already loaded: a.png\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageSetImage(c.image, c.name), c.result);
        EXPECT_EQ(TakeDiagnostics(), c.message);
    }
    EXPECT_EQ(ImageGetWidth(a), 2); // nothing changed

    // A failed replacement leaves the entry empty with its old name.
    EXPECT_EQ(ImageSetImage(a, "missing.png"), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageSetImage", "missing.png"));
    EXPECT_EQ(ImageGetWidth(a), 0);
    EXPECT_EQ(ImageGetBits(a), nullptr);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(ImageAdd("a.png"), a);
    // A later replacement fills it again and takes the new name.
    EXPECT_EQ(ImageSetImage(a, "b.png"), a);
    EXPECT_EQ(ImageGetWidth(a), 5);
    EXPECT_EQ(ImageGetHeight(a), 4);
    EXPECT_EQ(ImageAdd("b.png"), a);
    EXPECT_EQ(ImageCount(), 2);

    // Image 0, the red square, can be replaced too.
    WritePng("c.png", 7, 1, 0x123456);
    EXPECT_EQ(ImageSetImage(0, "c.png"), 0);
    EXPECT_EQ(ImageGetWidth(0), 7);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ImageStoreTest, TableLimitComesFirst) {
    std::string png = EncodeRgbPng(1, 1, {0x112233});
    for (int i = 1; i < 1000; ++i)
        WriteFile("Assets/p/" + std::to_string(i) + ".png", png);
    Start();
    for (int i = 1; i < 1000; ++i)
        ASSERT_EQ(ImageAdd(("p/" + std::to_string(i) + ".png").c_str()), i);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(ImageAdd("p/1000.png"), 0);
    EXPECT_EQ(ImageAdd("p/1.png"), 0); // even a name already loaded
    EXPECT_EQ(TakeDiagnostics(),
              "ImageAdd - Maximum number of images exceeded\nImageAdd - Maximum number of images exceeded\n");
    EXPECT_EQ(ImageAddBuiltIn(nullptr, 0, ImageFormat::Png), -1);
}

TEST_F(ImageStoreTest, FailedAddGivesTheEntryBack) {
    WritePng("ok.png", 1, 1, 0);
    Start();
    EXPECT_EQ(ImageAdd("missing.png"), 0);
    EXPECT_EQ(ImageCount(), 1);
    EXPECT_EQ(ImageAdd("ok.png"), 1);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", "missing.png"));
}

TEST_F(ImageStoreTest, LongNamesAreRefusedAsNotFound) {
    std::string longest(103, 'n');
    longest += ".png"; // 107 characters: the longest name that can be kept
    std::string tooLong = "n" + longest;
    WritePng(longest, 1, 2, 0);
    WritePng(tooLong, 1, 2, 0);
    Start();
    int h = ImageAdd(longest.c_str());
    EXPECT_EQ(h, 1);
    EXPECT_EQ(ImageAdd(longest.c_str()), h);
    EXPECT_EQ(ImageAdd(tooLong.c_str()), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", tooLong));
    EXPECT_EQ(ImageSetImage(h, tooLong.c_str()), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageSetImage", tooLong));
    EXPECT_EQ(ImageGetWidth(h), 0);
}

// Every call that takes a picture name follows the file calls' rule: a name
// never leaves Assets/ (no "..", nothing absolute). The pictures outside are
// real, so a call that broke the rule would load them.
TEST_F(ImageStoreTest, NamesCannotLeaveTheAssetsFolder) {
    WriteFile("secret.png", EncodeRgbPng(3, 3, std::vector<uint32_t>(9, 0x123456)));
    WriteFile("b1.png", EncodeRgbPng(3, 3, std::vector<uint32_t>(9, 0x123456)));
    WriteFile("b2.png", EncodeRgbPng(3, 3, std::vector<uint32_t>(9, 0x123456)));
    WriteFile("font/F065.png", EncodeRgbPng(3, 3, std::vector<uint32_t>(9, 0x123456)));
    WritePng("ok.png", 2, 2, 0);
    Start();
    const std::string outside = "../secret.png";
    const std::string absolute = programDir() + "secret.png";
    // The call, what it returns (the views show image 0, 10 pixels wide), and
    // the first picture name it asks the image store for.
    struct Case {
        std::function<int()> make;
        int result;
        std::string name;
    } cases[] = {
        {[&] { return ImageAdd(outside.c_str()); }, 0, outside},
        {[&] { return ImageAdd(absolute.c_str()); }, 0, absolute},
        {[&] { return ImageAdd("Images/../../secret.png"); }, 0, "Images/../../secret.png"},
        {[&] { return ViewGetWidth(ViewAddFile(outside.c_str(), 0, 0)); }, 10, outside},
        {[&] { return ViewGetWidth(ViewAddTouch(outside.c_str(), 0, 0, nullptr, 1)); }, 10, outside},
        {[&] { return ButtonAdd("../b", 0, 0, nullptr, 0) > 0 ? 1 : 0; }, 1, "../b1.png"},
        {[&] { return FontAdd("../font") > 0 ? 1 : 0; }, 1, "../font/F032.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make(), c.result);
        std::string diag = TakeDiagnostics();
        EXPECT_EQ(diag.substr(0, diag.find('\n') + 1), notFound("ImageAdd", c.name));
    }
    EXPECT_EQ(ImageSetImage(ImageAdd("ok.png"), outside.c_str()), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageSetImage", outside));
    EXPECT_EQ(ImageCount(), 2) << "only ok.png was loaded";
}

// Only regular files are read: a named pipe in a picture's place is refused
// at once instead of blocking the frame, and so is a folder.
TEST_F(ImageStoreTest, OnlyRegularFilesAreRead) {
    std::filesystem::create_directories(assets() + "folder.png");
#ifdef _WIN32
    // Windows has no pipes in a folder; its devices are there instead, in
    // every folder under their reserved names, with any extension.
    const std::string special = "NUL.png";
    ASSERT_TRUE(testsys::IsCharacterDevice(assets() + special));
#else
    const std::string special = "pipe.png";
    ASSERT_EQ(mkfifo((assets() + special).c_str(), 0600), 0);
#endif
    Start();
    EXPECT_EQ(ImageAdd(special.c_str()), 0);
    EXPECT_EQ(ImageAdd("folder.png"), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", special) + notFound("ImageAdd", "folder.png"));
    EXPECT_EQ(ImageCount(), 1);
}

// Decoded pictures and the views' turned copies share one memory budget; a
// picture or a turn beyond it is refused with the call's message. The budget
// is lowered here to 100,000 bytes so that small pictures reach it.
TEST_F(ImageStoreTest, PicturesAndTurnedCopiesKeepWithinOneMemoryBudget) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        WritePng(name, 100, 100, 0x808080);
    WritePng("small.png", 50, 50, 0x808080);
    Start();
    EXPECT_EQ(PictureMemoryBudget(), kPictureMemory);
    PictureMemorySetBudget(100000);
    // Image 0 holds 320 bytes; a 100 x 100 picture keeps 30,000 and may need
    // 40,000 (with an alpha plane).
    int a = ImageAdd("a.png");
    EXPECT_GT(a, 0);
    EXPECT_GT(ImageAdd("b.png"), 0);
    EXPECT_EQ(ImageAdd("c.png"), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", "c.png"));
    int small = ImageAdd("small.png");
    EXPECT_GT(small, 0);
    EXPECT_EQ(ImageStoreBytes(), 320 + 2 * 30000 + 7600);

    // Turning a.png by 33 degrees needs a copy of 141 x 141 pixels: too much.
    int big = ViewAdd(a, 0, 0);
    EXPECT_EQ(ViewSetRotate(big, 33), 0);
    EXPECT_EQ(TakeDiagnostics(), "ViewSetRotate - not enough picture memory to turn the view\n");
    int turned = ViewAdd(small, 100, 100);
    EXPECT_EQ(ViewSetRotate(turned, 33), turned);
    RunUntilFrame(1);
    EXPECT_GT(ViewsPictureBytes(), 0);
    EXPECT_LE(ImageStoreBytes() + ViewsPictureBytes(), 100000);
    EXPECT_EQ(TakeDiagnostics(), "");

    // A view is turned again within the room its own copy leaves.
    EXPECT_EQ(ViewSetRotate(turned, 45), turned);
    RunUntilFrame(2);
    EXPECT_LE(ImageStoreBytes() + ViewsPictureBytes(), 100000);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(ImageStoreTest, PathsLongerThanTheSystemLimitAreRefused) {
    // A program folder deep enough that folder + "Assets/" + name does not
    // fit in kPathSize: refused as not found, never cut to another path.
    std::string deep = programDir();
    while (deep.size() < 4080)
        deep += "dddddddddd/";
    options_.programPath = deep + "game";
    Start();
    EXPECT_EQ(ImageAdd("abcdefghijklmnopqrstuvwxyz.png"), 0);
    std::string diag = TakeDiagnostics();
    EXPECT_EQ(diag.rfind("ImageAdd - File not found: " + programDir(), 0), 0u) << diag;
    EXPECT_EQ(ImageCount(), 1);
}

TEST_F(ImageStoreTest, DamagedFilesAreNotFound) {
    std::vector<uint32_t> pixels(64 * 48);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    const std::string png = EncodeRgbPng(64, 48, pixels);
    const std::string jpeg = EncodeJpeg(64, 48, pixels, false, 90);
    std::string corrupt = png;
    size_t idat = corrupt.find("IDAT");
    for (size_t i = idat + 6; i < idat + 40; ++i)
        corrupt[i] = char(0xA5);
    // The CRC of the corrupt IDAT made right again, so only the data is wrong.
    {
        uint32_t length = (uint32_t(uint8_t(corrupt[idat - 4])) << 24) |
                          (uint32_t(uint8_t(corrupt[idat - 3])) << 16) |
                          (uint32_t(uint8_t(corrupt[idat - 2])) << 8) | uint8_t(corrupt[idat - 1]);
        uint32_t crc = 0xFFFFFFFF;
        for (size_t i = idat; i < idat + 4 + length; ++i) {
            crc ^= uint8_t(corrupt[i]);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        crc ^= 0xFFFFFFFF;
        for (int k = 0; k < 4; ++k)
            corrupt[idat + 4 + length + k] = char(crc >> (24 - 8 * k));
    }
    std::string huge = png;
    for (int i = 0; i < 4; ++i)
        huge[16 + i] = huge[20 + i] = char(i == 1 ? 0x01 : i == 2 ? 0x86 : i == 3 ? 0xA0 : 0);
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 8;
    tga[14] = 8;
    tga[16] = 24;
    std::string tgaShort = tga + std::string(100, '\x40'); // 64 * 3 bytes needed
    std::string tgaRle = tga;
    tgaRle[2] = 10;
    tgaRle += std::string("\x85\x01\x02", 3); // a run packet missing its pixel
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"signature.png", png.substr(0, 8)},
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"corrupt.png", corrupt},
        {"badcrc.png", BreakPngCrc(png, "IDAT")},
        {"badheader.png", BreakPngCrc(png, "IHDR")},
        {"huge.png", huge},
        {"early.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"headonly.jpg", jpeg.substr(0, 200)},
        {"empty.jpg", ""},
        {"short.tga", tgaShort},
        {"rle.tga", tgaRle},
        {"header.tga", tga.substr(0, 10)},
        {"text.png", "this is not a picture"},
        {"zeros.bin", std::string(4096, '\0')},
    };
    for (const Case& c : cases)
        WriteFile(std::string("Assets/") + c.name, c.bytes);
    Start();
    for (const Case& c : cases) {
        EXPECT_EQ(ImageAdd(c.name), 0) << c.name;
        EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", c.name));
        EXPECT_EQ(ImageCount(), 1) << c.name;
    }
    EXPECT_EQ(ImageAdd("folder-does-not-exist/x.png"), 0);
    EXPECT_EQ(TakeDiagnostics(), notFound("ImageAdd", "folder-does-not-exist/x.png"));
}

TEST_F(ImageStoreTest, ImageDrawIsClippedToTheScreenOfTheOrientation) {
    WritePng("w.png", 10, 10, 0xFFFFFF);
    Start();
    int h = ImageAdd("w.png");
    // Portrait: the screen is 320 wide inside a 480-wide buffer.
    ImageDraw(h, 315, 0, -1, -1);
    EXPECT_EQ(ScreenPixel(319, 5), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(320, 5), 0u);
    ImageDraw(h, 0, 475, -1, -1);
    EXPECT_EQ(ScreenPixel(5, 479), 0xFFFFFFu);
    OrientationSetLandscape();
    ImageDraw(h, 100, 315, -1, -1);
    EXPECT_EQ(ScreenPixel(105, 319), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(105, 320), 0u);
    ImageDraw(999, 0, 0, -1, -1); // an invalid handle draws nothing
    EXPECT_EQ(ScreenPixel(0, 0), 0u);
}

} // namespace
