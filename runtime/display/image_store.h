// The image store: a fixed table of decoded pictures indexed by image handle.
// Entry 0 is the built-in 10 x 10 red square. The public calls (ImageAdd,
// ImageSetImage, ImageGet*) are in corvella.h; other folders use these.
#pragma once

#include "core/asset_path.h"
#include "core/limits.h"
#include "display/codecs/picture_load.h"
#include "display/pictures/picture_budget.h"

#include <cstddef>
#include <cstdint>

namespace corvella {

// Set-up: empties the table, decodes built-in image 0 and makes the count 1.
void ImageStoreInit();
// Program start and tests: empties the table (count 0) and frees every picture.
void ImageStoreReset();

int ImageCount();
// The developer's reload: every picture loaded from a file whose bytes
// changed since is decoded again in place (same handle, its views told as by
// ImageSetImage); one that is gone or no longer decodes keeps its old pixels
// and says why. Returns how many pictures were replaced.
int ImageStoreReload();
// The picture of a handle, or null when the handle is not valid.
Picture* ImagePicture(int image);
// Decodes bytes held in memory into a table entry (0 <= slot < kMaxImages).
bool ImageLoadMemory(int slot, const uint8_t* bytes, size_t size, ImageFormat format);
// Appends a built-in picture (no name) in the next entry; its handle, or -1
// when the table is full.
int ImageAddBuiltIn(const uint8_t* bytes, size_t size, ImageFormat format);

// Draws an image into the screen buffer with its top-left corner at (x, y),
// scaled to width x height, clipped to the screen of the current orientation.
void ImageDraw(int image, int x, int y, int width, int height);
// Whether ImageDraw with the same arguments writes every pixel of a
// non-empty rectangle of the screen buffer whatever it held; that rectangle
// goes to box.
bool ImageCovers(int image, int x, int y, int width, int height, ClipRect* box);
// Replaces target with the picture of image turned by degrees; an invalid
// handle or an empty picture leaves target as it was.
void ImageRotate(int image, int degrees, Picture* target);

// The bytes of the table's pictures; the image store registers it with the
// picture memory budget (picture_budget.h) at its reset.
int64_t ImageStoreBytes();
// The families that show images register to hear that ImageSetImage gave an
// image a new picture (the views take its size).
using ImageReplacedListener = void (*)(int image);
void ImageRegisterReplacedListener(ImageReplacedListener listener);

// The screen buffer as a drawing target and the screen as a clip rectangle.
DrawTarget ScreenTarget();
ClipRect ScreenClip();

} // namespace corvella
