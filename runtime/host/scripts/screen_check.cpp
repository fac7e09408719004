#include "screen_check.h"

#include "core/diag.h"
#include "core/game_files.h"
#include "core/png_writer.h"
#include "display/codecs/picture_load.h"

#include <algorithm>

namespace corvella {
namespace {

// A golden is a window picture: a few megabytes at most. Anything far larger
// is not one, and is refused before it is read.
constexpr size_t kMaxGoldenSize = 64u << 20;

// Reads and decodes a golden into a top-down buffer of the window's pixels,
// of its own size. Palette, grey and alpha pictures are drawn over black, the
// way the screen would show them.
std::string LoadGolden(const std::string& path, std::vector<uint8_t>* bgrx, int* width, int* height) {
    std::vector<uint8_t> bytes;
    switch (ReadRegularFileWhy(path.c_str(), kMaxGoldenSize, &bytes)) {
    case FileRefusal::None: break;
    case FileRefusal::Missing: return "the expected picture " + path + " does not exist";
    case FileRefusal::NotRegular: return "the expected picture " + path + " is not a regular file";
    case FileRefusal::TooLarge: return "the expected picture " + path + " is larger than 64 MB";
    case FileRefusal::ReadError: return "cannot read the expected picture " + path;
    }
    Picture p;
    if (!PictureDecode(bytes.data(), bytes.size(), ImageFormat::Png, &p))
        return "the expected picture " + path + " is not a PNG picture";
    if (bgrx) {
        bgrx->assign(static_cast<size_t>(p.width) * p.height * 4, 0);
        PictureDraw(p, DrawTarget{bgrx->data(), p.width, p.height, p.width * 4}, 0, 0, -1, -1, nullptr);
        *width = p.width;
        *height = p.height;
    }
    return "";
}

// Writes a picture over what is at path; says why when it cannot. A pipe or
// anything else but a regular file is refused at once, never waited on.
bool WriteView(const std::string& path, const BgrView& v, const char* what) {
    const PngFileResult result =
        WritePngFile(path.c_str(), v.bits, v.width, v.height, v.stride,
                     v.pixelBytes == 4 ? PngPixels::Bgrx : PngPixels::Bgr, PngFileMode::Replace);
    if (result == PngFileResult::Written) return true;
    DiagSay("cannot write the %s %s%s", what, path.c_str(),
            result == PngFileResult::NotRegular ? ": not a regular file" : "");
    return false;
}

// The pictures of an earlier difference go once the window matches its
// golden again, so that only a failing check leaves them beside it.
void RemoveFailurePictures(const std::string& golden) {
    for (const std::string& name : {ActualPictureName(golden), DiffPictureName(golden)})
        if (FolderAccessOf(name.c_str()) == FolderAccess::NotFolder) DeleteRegularFile(name.c_str());
}

std::string Stem(const std::string& golden) {
    const std::string suffix = ".png";
    if (golden.size() > suffix.size() &&
        golden.compare(golden.size() - suffix.size(), suffix.size(), suffix) == 0)
        return golden.substr(0, golden.size() - suffix.size());
    return golden;
}

} // namespace

PictureDifference ComparePictures(const BgrView& actual, const BgrView& expected,
                                  std::vector<uint8_t>* diff) {
    PictureDifference d;
    d.width = std::max(actual.width, expected.width);
    d.height = std::max(actual.height, expected.height);
    d.left = d.width;
    d.top = d.height;
    auto pixel = [](const BgrView& v, int x, int y) -> const uint8_t* {
        if (x >= v.width || y >= v.height) return nullptr;
        return v.bits + static_cast<size_t>(y) * v.stride + static_cast<size_t>(x) * v.pixelBytes;
    };
    std::vector<uint8_t> picture;
    if (diff) picture.resize(static_cast<size_t>(d.width) * d.height * 3);
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            const uint8_t* a = pixel(actual, x, y);
            const uint8_t* e = pixel(expected, x, y);
            const bool same = a && e && a[0] == e[0] && a[1] == e[1] && a[2] == e[2];
            uint8_t* out = diff ? picture.data() + (static_cast<size_t>(y) * d.width + x) * 3 : nullptr;
            if (same) {
                // The unchanged picture stays recognisable but quiet, so the
                // magenta of the differences stands out.
                if (out) out[0] = out[1] = out[2] = static_cast<uint8_t>(64 + (e[0] + e[1] + e[2]) / 12);
                continue;
            }
            ++d.pixels;
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
            if (out) {
                out[0] = 255; // blue
                out[1] = 0;   // green
                out[2] = 255; // red
            }
        }
    }
    if (d.pixels == 0) {
        d.left = d.top = 0;
    } else if (diff) {
        *diff = std::move(picture);
    }
    return d;
}

std::string GoldenProblem(const std::string& path) { return LoadGolden(path, nullptr, nullptr, nullptr); }

std::string ActualPictureName(const std::string& golden) { return Stem(golden) + ".actual.png"; }
std::string DiffPictureName(const std::string& golden) { return Stem(golden) + ".diff.png"; }

ExpectOutcome ExpectPicture(const std::string& path, const BgrView& window, bool update) {
    if (update) {
        if (!WriteView(path, window, "expected picture")) return ExpectOutcome::WriteFailed;
        DiagSay("wrote the expected picture %s", path.c_str());
        RemoveFailurePictures(path);
        return ExpectOutcome::Written;
    }
    std::vector<uint8_t> golden;
    int width = 0, height = 0;
    std::string problem = LoadGolden(path, &golden, &width, &height);
    if (!problem.empty()) {
        // Checked when the script was read; the file changed since.
        DiagSay("expect %s: %s", path.c_str(), problem.c_str());
        return ExpectOutcome::Differs;
    }
    std::vector<uint8_t> diff;
    PictureDifference d = ComparePictures(window, BgrView{golden.data(), width, height, width * 4, 4}, &diff);
    if (d.pixels == 0) {
        RemoveFailurePictures(path);
        return ExpectOutcome::Same;
    }

    const std::string actualName = ActualPictureName(path), diffName = DiffPictureName(path);
    std::string sizes;
    if (width != window.width || height != window.height)
        sizes = "the window is " + std::to_string(window.width) + " x " + std::to_string(window.height) +
                ", the expected picture " + std::to_string(width) + " x " + std::to_string(height) + "; ";
    DiagSay("expect %s: %s%lld %s, within x %d..%d, y %d..%d; wrote %s and %s", path.c_str(), sizes.c_str(),
            static_cast<long long>(d.pixels), d.pixels == 1 ? "pixel differs" : "pixels differ", d.left,
            d.right, d.top, d.bottom, actualName.c_str(), diffName.c_str());
    const bool actualWritten = WriteView(actualName, window, "picture");
    const bool diffWritten =
        WriteView(diffName, BgrView{diff.data(), d.width, d.height, d.width * 3}, "picture");
    return actualWritten && diffWritten ? ExpectOutcome::Differs : ExpectOutcome::WriteFailed;
}

} // namespace corvella
