// The image store: a fixed table of decoded pictures indexed by image handle.
// Entry 0 is the built-in 10 x 10 red square. The public calls (ImageAdd,
// ImageSetImage, ImageGet*) are in corvella.h; other folders use these.
#pragma once

#include "core/limits.h"
#include "picture.h"

#include <cstddef>
#include <cstdint>

namespace corvella {

constexpr int kImageNameSize = 108; // a stored name: at most 107 characters and a zero

// Set-up: empties the table, decodes built-in image 0 and makes the count 1.
void ImageStoreInit();
// Program start and tests: empties the table (count 0) and frees every picture.
void ImageStoreReset();

// Builds the full path of a name under the Assets folder: the module folder
// as the system gave it, then "Assets/", then the name. The text is always
// made (for the message); false when the name or the path is too long to
// use, or when the name would leave the Assets folder (the rule of every
// file call).
bool ImageAssetPath(const char* name, char* path, size_t size);

int ImageCount();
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

// The memory of decoded pictures, turned copies and bitmaps: what the table
// holds, the budget for it all (kPictureMemory; tests lower it) and the room
// left.
int64_t ImageStoreBytes();
int64_t PictureMemoryBudget();
void PictureMemorySetBudget(int64_t bytes); // until the next ImageStoreReset
int64_t PictureMemoryRoom();

// The screen buffer as a drawing target and the screen as a clip rectangle.
DrawTarget ScreenTarget();
ClipRect ScreenClip();

} // namespace corvella
