// The one PNG writer of the project: screenshots, the art generator and the
// tests' picture comparisons all encode through it. No time stamp or other
// varying chunk is written and the settings are fixed, so the bytes depend on
// the pixels alone.
#pragma once

#include <cstdint>
#include <vector>

namespace corvella {

// How the rows of the pixels given are laid out: blue, green, red bytes
// (pictures); blue, green, red and a spare byte that is not written (the
// screen buffers); red, green, blue; or red, green, blue, alpha (straight).
enum class PngPixels { Bgr, Bgrx, Rgb, Rgba };

// Encodes top-down rows of `stride` bytes. Compression 0..9; 9 gives the
// smallest files. Empty when the picture has no pixels or libpng fails.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int stride, PngPixels layout,
                               int compression = 6);

// How a picture file is written. Replace: the file is made, or its content
// replaced as one step, so a failed write keeps what was there. New: the
// file is made only where nothing has the name yet, and is never left
// behind half-written. Either way only a regular file is ever written: a
// named pipe, a device or a folder in its place is refused at once.
enum class PngFileMode { Replace, New };
enum class PngFileResult { Written, NotRegular, NameTaken, Failed };

// Encodes top-down rows as WritePngBgr and WritePngBgrx do and writes them
// to path.
PngFileResult WritePngFile(const char* path, const uint8_t* pixels, int width, int height, int stride,
                           PngPixels layout, PngFileMode mode);

// Writes a 24-bit top-down picture (blue, green, red) as a PNG file,
// replacing what was there.
bool WritePngBgr(const char* path, const uint8_t* bgr, int width, int height, int stride);
// Writes a 32-bit top-down picture (blue, green, red, spare) as the same
// 24-bit PNG file.
bool WritePngBgrx(const char* path, const uint8_t* bgrx, int width, int height, int stride);

} // namespace corvella
