// The image store's table and its public calls.
#include "image_store.h"

#include "display/startup/decode_ahead.h"

#include "core/damage.h"
#include "core/diag.h"
#include "core/file_digest.h"
#include "core/game_files.h"
#include "core/geometry.h"
#include "core/paths.h"
#include "core/screen.h"
#include "corvella.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace corvella {
namespace {

struct ImageSlot {
    Picture picture;
    char name[kImageNameSize] = {};
    // The file's bytes as loaded, for the developer's reload.
    FileDigest digest;
};

// The table starts as zero bytes that the program's start does not write:
// its pages are touched only as pictures are added. So its constructor makes
// no entry (a constant one cannot, where the standard library's vector has
// no constant constructor); each entry is made when the table first reaches
// it (UseSlots). It is never destroyed: the system takes the pictures'
// memory back when the program ends, and a destructor run over a thousand
// entries would touch every page of it.
union ImageTable {
    ImageSlot slots[kMaxImages];
    ImageTable() {}
    ~ImageTable() {}
};
ImageTable g_table;
ImageSlot (&g_images)[kMaxImages] = g_table.slots;
int g_imageCount = 0;
// Entries from here on have never held a picture or a name.
int g_slotsUsed = 0;
// Entries from here on have never been made.
int g_slotsMade = 0;

// The table reaches entry count - 1: entries not made yet are made empty.
void UseSlots(int count) {
    for (; g_slotsMade < count; ++g_slotsMade)
        new (&g_images[g_slotsMade]) ImageSlot();
    g_slotsUsed = std::max(g_slotsUsed, count);
}
// What registered to hear of a replaced picture (the views, at their reset):
// kept across resets, since a family registers the same function again.
constexpr int kMostListeners = 4;
ImageReplacedListener g_listeners[kMostListeners];
int g_listenerCount = 0;

// The built-in image 0: a 10 x 10 PNG, 8-bit RGB, every pixel pure red.
const uint8_t kRedSquarePng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x0a, 0x08, 0x02,
                                 0x00, 0x00, 0x00, 0x02, 0x50, 0x58, 0xea, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44,
                                 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x80, 0x07, 0x31, 0x8c, 0x4a,
                                 0x63, 0x43, 0x00, 0xb7, 0xca, 0x63, 0x9d, 0xd6, 0xd5, 0xef, 0x74, 0x00, 0x00,
                                 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

bool Valid(int image) { return image >= 0 && image < g_imageCount; }

// Every call that takes a handle checks it first (core/diag.h).
bool Exists(const char* call, int image) {
    return DiagHandleValid(Valid(image), call, "image does not exist");
}

// The handle from 1 on whose stored name is `name`, or 0. Built-in pictures
// have no name and never match.
int FindByName(const char* name) {
    if (!*name) return 0;
    for (int h = 1; h < g_imageCount; ++h)
        if (std::strcmp(g_images[h].name, name) == 0) return h;
    return 0;
}

void StoreName(ImageSlot& slot, const char* name) { std::snprintf(slot.name, sizeof slot.name, "%s", name); }

// The bytes of the picture file ImageAdd is loading. One buffer serves every
// load, so a set-up that reads hundreds of files does not take fresh memory
// (and its page faults) from the system for each; one grown for an unusually
// large file is given back after it.
std::vector<uint8_t> g_fileBytes;
constexpr size_t kKeptFileBuffer = 1 << 20;

// Reads and decodes the picture file of a name for ImageAdd, taking the
// picture decoded ahead for it when that was decoded from the same bytes.
bool LoadAsset(const char* name, const char* path, Picture* out, FileDigest* digest) {
    DecodeAheadNote(name);
    bool loaded = false;
    if (PictureReadFile(path, &g_fileBytes)) {
        // A picture that would take the pictures beyond their memory budget
        // is refused like a file that cannot be read.
        const int64_t room = PictureMemoryRoom();
        loaded = DecodeAheadTake(name, path, g_fileBytes, room, out) ||
                 PictureDecodeFile(path, g_fileBytes, out, room);
        if (loaded) *digest = DigestOfBytes(g_fileBytes.data(), g_fileBytes.size());
    }
    if (g_fileBytes.capacity() > kKeptFileBuffer) std::vector<uint8_t>().swap(g_fileBytes);
    return loaded;
}

void TellReplaced(int image) {
    for (int i = 0; i < g_listenerCount; ++i)
        g_listeners[i](image);
}

// What reloading one picture came to.
enum class Reload { Same, Replaced, Kept };

// Reloads the picture of a loaded name when its file's bytes changed. A
// file that is gone or no longer decodes leaves the old picture in place,
// with one line that says why.
Reload ReloadSlot(int image) {
    ImageSlot& slot = g_images[image];
    char path[kPathSize];
    if (!slot.name[0] || !ImageAssetPath(slot.name, path, sizeof path)) return Reload::Same;
    Reload result = Reload::Kept;
    if (!PictureReadFile(path, &g_fileBytes)) {
        DebugPrint("ImageReload - File not found, the old picture stays: %s\n", path);
    } else {
        const FileDigest digest = DigestOfBytes(g_fileBytes.data(), g_fileBytes.size());
        Picture fresh;
        // The old picture's memory is given back when the new one takes its
        // place, so it counts as room.
        const int64_t room = PictureMemoryRoom() + PictureBytes(slot.picture);
        if (SameDigest(digest, slot.digest)) {
            result = Reload::Same;
        } else if (!PictureDecodeFile(path, g_fileBytes, &fresh, room)) {
            DebugPrint("ImageReload - cannot decode the changed file, the old picture stays: %s\n", path);
        } else {
            slot.picture = std::move(fresh);
            slot.digest = digest;
            result = Reload::Replaced;
        }
    }
    if (g_fileBytes.capacity() > kKeptFileBuffer) std::vector<uint8_t>().swap(g_fileBytes);
    return result;
}

} // namespace

void ImageStoreReset() {
    for (int h = 0; h < g_slotsUsed; ++h) {
        g_images[h].picture.clear();
        g_images[h].name[0] = '\0';
        g_images[h].digest = FileDigest{};
    }
    g_slotsUsed = 0;
    g_imageCount = 0;
    PictureMemorySetBudget(kPictureMemory);
    PictureMemoryRegisterHolder(ImageStoreBytes);
}

int64_t ImageStoreBytes() {
    int64_t bytes = 0;
    for (int h = 0; h < g_imageCount; ++h)
        bytes += PictureBytes(g_images[h].picture);
    return bytes;
}

void ImageRegisterReplacedListener(ImageReplacedListener listener) {
    for (int i = 0; i < g_listenerCount; ++i)
        if (g_listeners[i] == listener) return;
    if (g_listenerCount < kMostListeners) g_listeners[g_listenerCount++] = listener;
}

int ImageStoreReload() {
    int replaced = 0;
    for (int h = 1; h < g_imageCount; ++h) {
        if (ReloadSlot(h) != Reload::Replaced) continue;
        // The views take the new picture where they stand, and whatever
        // tracks the screen's changes hears of it as of ImageSetImage.
        TellReplaced(h);
        ++replaced;
    }
    return replaced;
}

void ImageStoreInit() {
    ImageStoreReset();
    // A failure to decode a built-in picture is not reported.
    ImageLoadMemory(0, kRedSquarePng, sizeof kRedSquarePng, ImageFormat::Png);
    g_imageCount = 1;
}

int ImageCount() { return g_imageCount; }

Picture* ImagePicture(int image) { return Valid(image) ? &g_images[image].picture : nullptr; }

bool ImageLoadMemory(int slot, const uint8_t* bytes, size_t size, ImageFormat format) {
    if (slot < 0 || slot >= kMaxImages) return false;
    UseSlots(slot + 1);
    return PictureDecode(bytes, size, format, &g_images[slot].picture);
}

int ImageAddBuiltIn(const uint8_t* bytes, size_t size, ImageFormat format) {
    if (g_imageCount >= kMaxImages) return -1;
    int h = g_imageCount++;
    UseSlots(g_imageCount);
    g_images[h].name[0] = '\0';
    ImageLoadMemory(h, bytes, size, format);
    return h;
}

DrawTarget ScreenTarget() {
    OffscreenBuffer& screen = ScreenBuffer();
    return DrawTarget{screen.bits, screen.width, screen.height, screen.stride};
}

ClipRect ScreenClip() {
    const DeviceGeometry& d = Geometry();
    ClipRect clip{0, 0, d.screenWidth, d.screenHeight};
    // While the composition redraws part of the screen, only that part.
    DamageRect part;
    if (ComposeClip(&part)) {
        clip.left = std::max(clip.left, part.left);
        clip.top = std::max(clip.top, part.top);
        clip.right = std::min(clip.right, part.right);
        clip.bottom = std::min(clip.bottom, part.bottom);
    }
    return clip;
}

void ImageDraw(int image, int x, int y, int width, int height) {
    if (!Valid(image)) return;
    ClipRect clip = ScreenClip();
    PictureDraw(g_images[image].picture, ScreenTarget(), x, y, width, height, &clip);
}

bool ImageCovers(int image, int x, int y, int width, int height, ClipRect* box) {
    if (!Valid(image)) return false;
    ClipRect clip = ScreenClip();
    return PictureCovers(g_images[image].picture, ScreenTarget(), x, y, width, height, &clip, box);
}

void ImageRotate(int image, int degrees, Picture* target) {
    if (!Valid(image) || !target) return;
    PictureRotate(g_images[image].picture, degrees, target);
}

} // namespace corvella

using namespace corvella;

int ImageAdd(const char* name) {
    if (g_imageCount >= kMaxImages) {
        DebugPrint("ImageAdd - Maximum number of images exceeded\n");
        return 0;
    }
    if (!name) name = "";
    if (int h = FindByName(name)) return h;

    // The entry is taken before loading and given back if the load fails.
    int h = g_imageCount++;
    UseSlots(g_imageCount);
    char path[kPathSize];
    bool usable = ImageAssetPath(name, path, sizeof path);
    if (!usable || !LoadAsset(name, path, &g_images[h].picture, &g_images[h].digest)) {
        --g_imageCount;
        DebugPrint("ImageAdd - File not found: %s\n", path);
        return 0;
    }
    StoreName(g_images[h], name);
    return h;
}

int ImageSetImage(int image, const char* name) {
    if (!Valid(image)) {
        DebugPrint("ImageSetImage - Invalid image handle: %d\n", image);
        return 0;
    }
    if (!name) name = "";
    if (FindByName(name)) {
        DebugPrint("ImageSetImage - error image already loaded: %s\n", name);
        return 0;
    }
    char path[kPathSize];
    bool usable = ImageAssetPath(name, path, sizeof path);
    // The old picture goes first: on failure the entry is left empty (its
    // views draw nothing) and keeps its old name.
    ImageSlot& slot = g_images[image];
    slot.picture.clear();
    slot.digest = FileDigest{};
    bool loaded = false;
    if (usable && PictureReadFile(path, &g_fileBytes)) {
        loaded = PictureDecodeFile(path, g_fileBytes, &slot.picture, PictureMemoryRoom());
        if (loaded) slot.digest = DigestOfBytes(g_fileBytes.data(), g_fileBytes.size());
    }
    if (g_fileBytes.capacity() > kKeptFileBuffer) std::vector<uint8_t>().swap(g_fileBytes);
    if (!loaded) {
        DebugPrint("ImageSetImage - File not found: %s\n", path);
        return 0;
    }
    TellReplaced(image);
    StoreName(slot, name);
    return image;
}

int ImageGetWidth(int image) {
    if (!Exists("ImageGetWidth", image)) return 0;
    return g_images[image].picture.width;
}

int ImageGetHeight(int image) {
    if (!Exists("ImageGetHeight", image)) return 0;
    return g_images[image].picture.height;
}

unsigned char* ImageGetBits(int image) {
    if (!Exists("ImageGetBits", image)) return nullptr;
    PixelBytes& bits = g_images[image].picture.bits;
    return bits.empty() ? nullptr : bits.data();
}

unsigned char* ImageGetAlpha(int image) {
    if (!Exists("ImageGetAlpha", image)) return nullptr;
    PixelBytes& alpha = g_images[image].picture.alpha;
    return alpha.empty() ? nullptr : alpha.data();
}
