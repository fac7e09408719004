// Large blocks of memory for decoded pixels, straight from the system: the
// pages of a new block read as zero without being written, and where the
// system offers huge pages the block asks for them, so that tens of
// megabytes of pictures cost tens of page faults instead of thousands.
#pragma once

#include <cstddef>

namespace corvella {

// The size blocks are best asked for in: a huge page (2 MB on x86-64).
constexpr size_t kPixelBlockAlign = size_t{2} << 20;

// A block of `bytes` (a multiple of kPixelBlockAlign), aligned to
// kPixelBlockAlign, whose bytes read as zero; null when the system refuses.
void* PixelBlockReserve(size_t bytes);
// Gives a block from PixelBlockReserve back to the system.
void PixelBlockRelease(void* block, size_t bytes);
// Lets the system take back the memory of the whole pages in
// [from, from + bytes) of a block; what they hold afterwards is undefined.
void PixelBlockDiscard(void* from, size_t bytes);

} // namespace corvella
