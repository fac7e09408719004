// Pixel blocks: anonymous mappings, marked for transparent huge pages where
// the kernel knows them.
#include "../pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace corvella {

void* PixelBlockReserve(size_t bytes) {
    // The mapping is made one alignment larger and trimmed, so the block
    // starts on a huge-page boundary and the kernel can back it whole.
    const size_t span = bytes + kPixelBlockAlign;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kPixelBlockAlign - 1) & ~(uintptr_t{kPixelBlockAlign} - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + span, blockEnd = aligned + bytes;
    if (end > blockEnd) munmap(reinterpret_cast<void*>(blockEnd), end - blockEnd);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only a hint: a kernel without huge pages leaves the block as it is.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

void PixelBlockRelease(void* block, size_t bytes) {
    if (block) munmap(block, bytes);
}

void PixelBlockDiscard(void* from, size_t bytes) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(page - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

} // namespace corvella
