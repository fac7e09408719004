// Screen checks in scripts: "expect FILE.png" compares the window's picture
// with a golden PNG, says where they differ, leaves the actual picture and a
// difference picture beside the golden and ends the run with exit code 4.
#include "core/geometry.h"
#include "corvella.h"
#include "host/options.h"
#include "host/scripts/screen_check.h"
#include "host/scripts/script.h"
#include "picture_files.h"
#include "runtime_fixture.h"

#include <filesystem>
#include <vector>

using namespace corvella;

namespace {

// None of the pictures built in these tests uses this colour, so a magenta pixel in a difference
// picture can only be a mark.
constexpr uint32_t kMagenta = 0xFF00FF;

// Top-down BGR bytes of a 0xRRGGBB array.
std::vector<uint8_t> Bgr(const std::vector<uint32_t>& rgb) {
    std::vector<uint8_t> out;
    // The lowest byte goes first, so 0x102030 becomes 30 20 10. Rows follow each other without
    // padding, which makes a row of three pixels 9 bytes long.
    for (uint32_t c : rgb) {
        out.push_back(c & 255);
        out.push_back((c >> 8) & 255);
        out.push_back((c >> 16) & 255);
    }
    return out;
}

TEST(ComparePicturesTest, CountsAndBoundsTheDifferingPixels) {
    // Three pixels wide and two high: index 5 is x 2, y 1, since 5 % 3 is 2 and 5 / 3 is 1.
    const std::vector<uint32_t> base = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000000};
    // The bounds include their last column and row, so a single pixel has left equal to right.
    // Equal pictures give 0, 0, -1, -1, an empty box whose right lies before its left. In the last
    // case the golden has a third row that the actual picture lacks: its three pixels all count,
    // giving x 0..2 and y 2..2.
    struct Case {
        const char* name;
        std::vector<uint32_t> expected;
        int expectedHeight;
        int64_t pixels;
        int left, top, right, bottom;
    } cases[] = {
        {"equal", base, 2, 0, 0, 0, -1, -1},
        {"one pixel, lowest bit of blue",
         {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000001},
         2,
         1,
         2,
         1,
         2,
         1},
        {"opposite corners", {0x112030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010000}, 2, 2, 0, 0, 2, 1},
        {"a row more in the golden",
         {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000000, 1, 2, 3},
         3,
         3,
         0,
         2,
         2,
         2},
    };
    const std::vector<uint8_t> actual = Bgr(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> expected = Bgr(c.expected);
        std::vector<uint8_t> diff;
        // The actual picture stays 3 x 2 while the golden's height varies; 9 is the length of a
        // row in bytes.
        PictureDifference d = ComparePictures(BgrView{actual.data(), 3, 2, 9},
                                              BgrView{expected.data(), 3, c.expectedHeight, 9}, &diff);
        EXPECT_EQ(d.width, 3);
        // The result covers the taller of the two pictures, here the golden's height in each case.
        EXPECT_EQ(d.height, c.expectedHeight);
        EXPECT_EQ(d.pixels, c.pixels);
        EXPECT_EQ(d.left, c.left);
        EXPECT_EQ(d.top, c.top);
        EXPECT_EQ(d.right, c.right);
        EXPECT_EQ(d.bottom, c.bottom);
        if (c.pixels == 0) {
            EXPECT_TRUE(diff.empty()) << "no difference picture for equal pictures";
            continue;
        }
        // Magenta marks exactly the differing pixels.
        ASSERT_EQ(diff.size(), static_cast<size_t>(3 * c.expectedHeight * 3));
        int64_t magenta = 0;
        for (size_t i = 0; i < diff.size(); i += 3) {
            // Puts the B, G, R bytes back into 0xRRGGBB order so that they can be compared with
            // kMagenta.
            uint32_t rgb = static_cast<uint32_t>(diff[i + 2]) << 16 | diff[i + 1] << 8 | diff[i];
            if (rgb == kMagenta) ++magenta;
        }
        // Only the number of marks is checked here; their place is checked by the one-pixel test
        // further down.
        EXPECT_EQ(magenta, c.pixels);
    }
}

// The suffix goes in front of .png and the folder is kept. A name without an extension gets the
// suffix and .png added.
TEST(ComparePicturesTest, NamesBesideTheGolden) {
    EXPECT_EQ(ActualPictureName("out/title.png"), "out/title.actual.png");
    EXPECT_EQ(DiffPictureName("out/title.png"), "out/title.diff.png");
    EXPECT_EQ(ActualPictureName("title"), "title.actual.png");
}

TEST(ScreenCheckOptionsTest, UpdateExpectedAndTheExpectVerbAreRead) {
    std::vector<const char*> args = {"game", "--update-expected"};
    CommandLine cl;
    std::string error;
    ASSERT_EQ(ParseOptions(2, const_cast<char**>(args.data()), &cl, &error), OptionsResult::Run);
    // The flag on its own is a valid command line; it needs neither a script nor a value.
    EXPECT_TRUE(cl.run.updateExpected);

    std::vector<ScriptEvent> ev;
    ASSERT_TRUE(ParseScript("7 expect title.png\n", "s.txt", &ev, &error)) << error;
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].verb, ScriptVerb::Expect);
    EXPECT_EQ(ev[0].frame, 7);
    EXPECT_EQ(ev[0].file, "title.png");
    // A file name is required, and the error has the same form as the one for "shot".
    EXPECT_FALSE(ParseScript("7 expect\n", "s.txt", &ev, &error));
    EXPECT_EQ(error, "s.txt:1: \"expect\" takes one file name");
}

// The game shows the red square at (10, 20) of the screen for every run.
class ExpectRunTest : public RuntimeTest {
  protected:
    // The view is added in init, so each run draws the same picture and a golden written by one
    // run can serve the next. The frame hook captures this and is therefore valid only while the
    // fixture lives.
    void SetUp() override {
        RuntimeTest::SetUp();
        testgame::hooks().init = [] { ViewAdd(0, 10, 20); };
        testgame::hooks().frame = [this] { ++frames_; };
        golden_ = programDir() + "title.png";
    }
    // Replaces script.txt, plays it for five frames and returns the exit code. An expect line for
    // frame 6 or later is therefore out of reach. The counter is reset first, so frames_ tells
    // about the latest run only.
    int Run(const std::string& script, bool update = false) {
        WriteFile("script.txt", script);
        RunOptions o;
        o.scriptPath = programDir() + "script.txt";
        o.frames = 5;
        o.updateExpected = update;
        frames_ = 0;
        return RunProgram(o);
    }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    int frames_ = 0;
    // Scripts name the golden by this path in the program folder, and the messages repeat it as it
    // was written.
    std::string golden_;
};

TEST_F(ExpectRunTest, EqualPicturePassesSilently) {
    // The golden comes from the game's own window, so no stored picture has to be kept in step
    // with the drawing.
    ASSERT_EQ(Run("3 expect " + golden_ + "\n", true), 0);
    EXPECT_EQ(TakeDiagnostics(), "corvella: wrote the expected picture " + golden_ + "\n")
        << "--update-expected says what it wrote";
    ASSERT_TRUE(Exists(golden_)) << "--update-expected writes the golden";

    // The pictures of an earlier failure go once the check passes again.
    WriteFile("title.actual.png", "stale");
    // The content does not matter; the files only have to exist so that their removal can be seen.
    WriteFile("title.diff.png", "stale");
    EXPECT_EQ(Run("3 expect " + golden_ + "\n"), 0);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_FALSE(Exists(programDir() + "title.actual.png"));
    EXPECT_FALSE(Exists(programDir() + "title.diff.png"));
}

// An expect line after the run's last frame (or after the program ended)
// compared nothing: each is named, and the run fails as a difference would.
TEST_F(ExpectRunTest, ExpectLinesTheRunNeverReachesFailIt) {
    // The golden must exist before the comparing pass below, or that run would be refused at the
    // start and never reach its last frame.
    ASSERT_EQ(Run("3 expect " + golden_ + "\n", true), 0);
    // Takes away the "wrote" line so that the loop sees only the messages of its own runs.
    TakeDiagnostics();
    const std::string script = programDir() + "script.txt";
    const std::string late =
        "3 expect " + golden_ + "\n# later\n6 expect " + golden_ + "\n9 expect " + golden_ + "\n";
    // Writing goldens does not excuse a line that was never reached, so both modes must fail.
    for (bool update : {false, true}) {
        SCOPED_TRACE(update ? "--update-expected" : "comparing");
        EXPECT_EQ(Run(late, update), kExitScreenDiffers);
        EXPECT_EQ(frames_, 5);
        std::string said = TakeDiagnostics();
        // In update mode the line for frame 3 reports its write first. Cutting that off leaves the
        // same text to expect in both modes.
        if (update) {
            const std::string wrote = "corvella: wrote the expected picture " + golden_ + "\n";
            ASSERT_EQ(said.compare(0, wrote.size(), wrote), 0) << said;
            said = said.substr(wrote.size());
        }
        EXPECT_EQ(said,
                  "corvella: " + script +
                      ":3: the run ended after frame 5, before this expect line of frame 6 could compare " +
                      golden_ + "\ncorvella: " + script +
                      ":4: the run ended after frame 5, before this expect line of frame 9 could compare " +
                      golden_ + "\n");
    }
    // A game that ends itself (Esc) before an expect line fails the same way.
    EXPECT_EQ(Run("2 char 27\n3 expect " + golden_ + "\n"), kExitScreenDiffers);
    // Code 27 is Esc. It arrives in frame 2 and ends the program there, so the message counts only
    // frame 1 as run. The expect line is now the second line of the script.
    EXPECT_EQ(TakeDiagnostics(), "corvella: " + script +
                                     ":2: the run ended after frame 1, before this expect line of frame 3 "
                                     "could compare " +
                                     golden_ + "\n");
}

TEST_F(ExpectRunTest, OnePixelDifferenceIsOneLineTwoPicturesAndExitCodeFour) {
    ASSERT_EQ(Run("3 expect " + golden_ + "\n", true), 0);
    EXPECT_EQ(TakeDiagnostics(), "corvella: wrote the expected picture " + golden_ + "\n");
    int w = 0, h = 0;
    // The golden just written is the window's picture, so this copy stands for the window in the
    // checks below.
    std::vector<uint32_t> window = picturefiles::ReadRgbPng(golden_, &w, &h);
    // The changed pixel is at x 91, so the picture must be wider than that for it to lie in row
    // 57.
    ASSERT_GT(w, 100);
    std::vector<uint32_t> golden = window;
    // Row times width plus column finds the pixel at x 91, y 57. Flipping the lowest bit of blue
    // is the smallest possible change, so this also shows that the comparison allows no tolerance.
    golden[static_cast<size_t>(57) * w + 91] ^= 0x000001;
    WriteFile("title.png", picturefiles::EncodeRgbPng(w, h, golden));

    EXPECT_EQ(Run("3 expect " + golden_ + "\n"), kExitScreenDiffers);
    EXPECT_EQ(frames_, 5) << "the run goes on to its end; the exit code tells";
    const std::string actual = programDir() + "title.actual.png", diff = programDir() + "title.diff.png";
    // One pixel takes the singular "differs", and the ranges include both ends, so 91..91 is one
    // column.
    EXPECT_EQ(TakeDiagnostics(), "corvella: expect " + golden_ +
                                     ": 1 pixel differs, within x 91..91, y 57..57; wrote " + actual +
                                     " and " + diff + "\n");
    int aw = 0, ah = 0, dw = 0, dh = 0;
    EXPECT_EQ(picturefiles::ReadRgbPng(actual, &aw, &ah), window) << "the actual picture is the window's";
    std::vector<uint32_t> marks = picturefiles::ReadRgbPng(diff, &dw, &dh);
    // The sizes must match before the loop, which works out positions in the difference picture
    // from w.
    ASSERT_EQ(dw, w);
    ASSERT_EQ(dh, h);
    // The two tests must agree for each pixel, so the loop catches both a missing mark at 91, 57
    // and a stray mark elsewhere.
    for (size_t i = 0; i < marks.size(); ++i)
        if ((marks[i] == kMagenta) != (i == static_cast<size_t>(57) * w + 91))
            ADD_FAILURE() << "magenta marks pixel " << i % w << ", " << i / w;
}

TEST_F(ExpectRunTest, GoldenOfAnotherSizeCountsTheWholeUnion) {
    // A real PNG, though tiny, so it passes the check made before the run and fails only when it
    // is compared.
    WriteFile("title.png", picturefiles::EncodeRgbPng(2, 1, {0, 0}));
    ASSERT_EQ(Run("3 expect " + golden_ + "\n"), kExitScreenDiffers);
    const DeviceGeometry& d = Geometry();
    const std::string line = TakeDiagnostics();
    const std::string sizes = "the window is " + std::to_string(d.skinWidth) + " x " +
                              std::to_string(d.skinHeight) + ", the expected picture 2 x 1; ";
    // Only parts of the line are looked for, because the number of differing pixels depends on
    // whether the two black pixels happen to match the window.
    EXPECT_NE(line.find(": " + sizes), std::string::npos) << line;
    // Window pixels outside the 2 x 1 golden count as different, so the range runs to the window's
    // last column, skinWidth - 1.
    EXPECT_NE(line.find("within x 0.." + std::to_string(d.skinWidth - 1)), std::string::npos) << line;
}

TEST_F(ExpectRunTest, MissingOrNonPngGoldenStopsTheRunBeforeItStarts) {
    // A folder with a .png name exists but cannot serve as a picture, so it gets a message of its
    // own.
    std::filesystem::create_directories(programDir() + "folder.png");
    WriteFile("text.png", "this is not a picture\n");
    // A valid JPEG under a .png name: the content decides, not the extension.
    WriteFile("photo.png", picturefiles::EncodeJpeg(4, 4, std::vector<uint32_t>(16, 0x336699), false, 90));
    const std::string dir = programDir();
    struct Case {
        std::string file, problem;
    } cases[] = {
        {dir + "missing.png", "the expected picture " + dir + "missing.png does not exist"},
        {dir + "folder.png", "the expected picture " + dir + "folder.png is not a regular file"},
        {dir + "text.png", "the expected picture " + dir + "text.png is not a PNG picture"},
        {dir + "photo.png", "the expected picture " + dir + "photo.png is not a PNG picture"},
    };
    // The flag outlives the loop: the hook still runs in the last run below.
    bool initRan = false;
    testgame::hooks().init = [&] { initRan = true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case so that the check below speaks of this run alone.
        initRan = false;
        EXPECT_EQ(Run("# checks\n4 expect " + c.file + "\n"), kExitUsage);
        EXPECT_EQ(TakeDiagnostics(),
                  "corvella: " + dir + "script.txt:2: " + c.problem + " (--update-expected writes it)\n");
        EXPECT_FALSE(initRan);
    }
    // --update-expected writes the missing golden instead of refusing it.
    EXPECT_EQ(Run("4 expect " + dir + "missing.png\n", true), 0);
    // The loop left the flag false, so true here proves that this run got as far as init.
    EXPECT_TRUE(initRan);
    EXPECT_TRUE(Exists(dir + "missing.png"));
}

} // namespace
