// F6 reloads the pictures and sounds whose files changed on disk, in place,
// through the real key path: a script's "key F6" on the headless backend.
#include "corvella.h"
#include "host/host.h"
#include "picture_files.h"
#include "runtime_fixture.h"
#include "sound/sound_record.h"
#include "sound/sound_table.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace corvella;

namespace {

std::string Png2x2(uint32_t rgb) { return picturefiles::EncodeRgbPng(2, 2, std::vector<uint32_t>(4, rgb)); }

// A .snd file: the marker 1, the count of ADPCM bytes, the bytes.
std::string Snd(const std::string& adpcm) {
    const int32_t header[2] = {1, static_cast<int32_t>(adpcm.size())};
    return std::string(reinterpret_cast<const char*>(header), sizeof header) + adpcm;
}

std::vector<int16_t> Samples(int sound) {
    const SoundRecord* record = SoundTableRecord(sound);
    if (!record) return {};
    const int16_t* s = reinterpret_cast<const int16_t*>(SoundRecordData(record));
    return std::vector<int16_t>(s, s + SoundRecordBytes(record) / 2);
}

class AssetReloadTest : public RuntimeTest {
  protected:
    // A game that shows Picture.png at (10, 20) and loads beep.snd; F6 is
    // pressed before frame 5 and again before frame 7.
    void StartGame() {
        WriteFile("Assets/Picture.png", Png2x2(0xff0000));
        WriteFile("Assets/Other.png", Png2x2(0x00ff00));
        WriteFile("Assets/beep.snd", Snd(std::string("\x77\x80", 2)));
        WriteFile("reload.txt", "5 key F6\n7 key F6\n");
        testgame::hooks().init = [this] {
            image_ = ImageAdd("Picture.png");
            other_ = ImageAdd("Other.png");
            view_ = ViewAdd(image_, 10, 20);
            sound_ = SoundAdd("beep.snd");
        };
        options_.scriptPath = programDir() + "reload.txt";
        Start();
        RunUntilFrame(4);
        ASSERT_EQ(ScreenPixel(10, 20), 0xff0000u);
        oldSamples_ = Samples(sound_);
        ASSERT_FALSE(oldSamples_.empty());
        EXPECT_EQ(TakeDiagnostics(), "");
    }
    int image_ = 0, other_ = 0, view_ = 0, sound_ = 0;
    std::vector<int16_t> oldSamples_;
};

// The changed picture shows at once where its view stood, under the same
// handle; the unchanged picture and the changed sound are counted apart.
TEST_F(AssetReloadTest, F6ShowsTheChangedPictureUnderTheSameHandleAndReloadsTheSound) {
    StartGame();
    WriteFile("Assets/Picture.png", picturefiles::EncodeRgbPng(3, 2, std::vector<uint32_t>(6, 0x0000ff)));
    WriteFile("Assets/beep.snd", Snd(std::string("\x11\x22\x33", 3)));
    RunUntilFrame(5);
    EXPECT_EQ(TakeDiagnostics(), "corvella: reloaded 1 changed picture and 1 changed sound\n");
    EXPECT_EQ(ScreenPixel(10, 20), 0x0000ffu);
    // The view takes the new picture's size where it stands.
    EXPECT_EQ(ScreenPixel(12, 21), 0x0000ffu);
    EXPECT_EQ(ViewGetx(view_), 10);
    EXPECT_EQ(ViewGety(view_), 20);
    EXPECT_EQ(ImageGetWidth(image_), 3);
    EXPECT_EQ(ImageAdd("Picture.png"), image_);
    EXPECT_EQ(ImageGetWidth(other_), 2);
    EXPECT_NE(Samples(sound_), oldSamples_);
    EXPECT_EQ(Samples(sound_).size(), 6u);
    // Nothing changed since: the second F6 reloads nothing.
    RunUntilFrame(7);
    EXPECT_EQ(TakeDiagnostics(), "corvella: reloaded 0 changed pictures and 0 changed sounds\n");
    EXPECT_EQ(ScreenPixel(10, 20), 0x0000ffu);
    EXPECT_EQ(Finish(), 0);
}

// A file that no longer loads keeps the old content and says why, at every
// F6 until it is mended.
TEST_F(AssetReloadTest, F6KeepsTheOldPixelsOfAPictureThatNoLongerDecodes) {
    StartGame();
    const std::string broken = picturefiles::BreakPngCrc(Png2x2(0x0000ff), "IDAT");
    WriteFile("Assets/Picture.png", broken);
    WriteFile("Assets/beep.snd", "not a sound");
    RunUntilFrame(5);
    const std::string kept =
        "ImageReload - cannot decode the changed file, the old picture stays: " + programDir() +
        "Assets/Picture.png\n"
        "Adpcm - invalid SND file format: beep.snd\n"
        "SoundReload - cannot load the changed file, the old sound stays: " +
        programDir() +
        "Assets/beep.snd\n"
        "corvella: reloaded 0 changed pictures and 0 changed sounds\n";
    EXPECT_EQ(TakeDiagnostics(), kept);
    EXPECT_EQ(ScreenPixel(10, 20), 0xff0000u);
    EXPECT_EQ(ImageGetWidth(image_), 2);
    EXPECT_EQ(Samples(sound_), oldSamples_);
    // Mended before the second F6: the picture now changes.
    WriteFile("Assets/Picture.png", Png2x2(0x00ffff));
    RunUntilFrame(7);
    const std::string lines = TakeDiagnostics();
    EXPECT_EQ(lines.substr(lines.find("corvella:")),
              "corvella: reloaded 1 changed picture and 0 changed sounds\n");
    EXPECT_EQ(ScreenPixel(10, 20), 0x00ffffu);
    EXPECT_EQ(Finish(), 0);
}

// A picture file that is gone keeps its pixels too.
TEST_F(AssetReloadTest, F6KeepsAPictureWhoseFileIsGone) {
    StartGame();
    ASSERT_EQ(std::remove((programDir() + "Assets/Picture.png").c_str()), 0);
    RunUntilFrame(5);
    EXPECT_EQ(TakeDiagnostics(), "ImageReload - File not found, the old picture stays: " + programDir() +
                                     "Assets/Picture.png\n"
                                     "corvella: reloaded 0 changed pictures and 0 changed sounds\n");
    EXPECT_EQ(ScreenPixel(10, 20), 0xff0000u);
    EXPECT_EQ(Finish(), 0);
}

} // namespace
