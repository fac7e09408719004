// The fixed limits of the runtime, in one place. Every table is a static array
// of this many entries, entry 0 included: handles run from 1 to size - 1.
#pragma once

namespace corvella {

// A runtime string holds at most 99 characters and its terminator.
constexpr int kStrSize = 100;

// Room for a folder or file path. The desktop's paths are much longer than a
// phone's, so this is the system's path limit rather than a phone-sized buffer.
constexpr int kPathSize = 4096;

constexpr int kMaxImages = 1000;
constexpr int kMaxViews = 2000;
constexpr int kMaxTouches = 1000;
constexpr int kMaxButtons = 1000;
constexpr int kMaxFonts = 10;
constexpr int kMaxTexts = 2000;
constexpr int kMaxNativeFonts = 100;
constexpr int kMaxTextWins = 2000;
constexpr int kMaxEdits = 100;
constexpr int kMaxSounds = 2500;
constexpr int kMaxTimers = 50;
constexpr int kMaxFiles = 30;
constexpr int kMaxBitmaps = 10;
constexpr int kMaxDrawSurfaces = 10;

// The memory that decoded pictures, the turned copies of views and the
// bitmaps' buffers may keep in all; a picture, a turn or a bitmap that would
// go beyond it is refused.
constexpr long long kPictureMemory = 512LL * 1024 * 1024;

} // namespace corvella
