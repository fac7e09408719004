// Screen checks for scripts: "expect FILE.png" compares the window's picture
// (the one "shot" writes) with a golden PNG. A game's CI can then be a list
// of scripts and golden pictures, with no C++ test code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvella {

// What a comparison of two pictures found. Pixels that lie inside one
// picture only (the sizes differ) count as differing.
struct PictureDifference {
    int width = 0, height = 0;   // the union of both sizes
    int64_t pixels = 0;          // differing pixels
    int left = 0, top = 0;       // bounding box of the differing pixels,
    int right = -1, bottom = -1; // inclusive; right < left when none differ
};

// A top-down picture of blue, green, red bytes, rows of `stride` bytes: 3
// bytes a pixel, or 4 with a spare byte after them (the window's pixels).
struct BgrView {
    const uint8_t* bits;
    int width, height, stride;
    int pixelBytes = 3;
};

// Compares actual with expected. When diff is given and a pixel differs, it
// receives a top-down BGR picture of the union size (stride width * 3): the
// expected picture dimmed to grey, every differing pixel in magenta.
PictureDifference ComparePictures(const BgrView& actual, const BgrView& expected, std::vector<uint8_t>* diff);

// Why a golden picture cannot be compared with, or empty when it can: the
// file must be a regular file holding a PNG picture.
std::string GoldenProblem(const std::string& path);

// The names written beside a golden on a difference: "title.png" gives
// "title.actual.png" and "title.diff.png".
std::string ActualPictureName(const std::string& golden);
std::string DiffPictureName(const std::string& golden);

enum class ExpectOutcome {
    Same,        // the pictures are equal
    Differs,     // they differ; the line is said and both pictures written
    Written,     // update mode: the golden was written
    WriteFailed, // a picture could not be written (said)
};

// Checks the window picture against the golden at path, or writes the
// picture as the golden when update is set.
ExpectOutcome ExpectPicture(const std::string& path, const BgrView& window, bool update);

} // namespace corvella
