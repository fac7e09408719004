// Pixel blocks: committed pages straight from the system, which hands them
// out zeroed, aligned to the block size so that the blocks line up as they
// do on other systems.
#include "../pixel_memory.h"

#include <windows.h>

#include <cstdint>

namespace corvella {

void* PixelBlockReserve(size_t bytes) {
    // The system aligns a reservation to 64 KB only. A span one alignment
    // larger shows where an aligned block fits; it is given back and the
    // block is taken there. Another thread may take that place between the
    // two calls, so the search is repeated a few times.
    for (int attempt = 0; attempt < 8; ++attempt) {
        void* raw = VirtualAlloc(nullptr, bytes + kPixelBlockAlign, MEM_RESERVE, PAGE_NOACCESS);
        if (!raw) return nullptr;
        const uintptr_t aligned =
            (reinterpret_cast<uintptr_t>(raw) + kPixelBlockAlign - 1) & ~(uintptr_t{kPixelBlockAlign} - 1);
        VirtualFree(raw, 0, MEM_RELEASE);
        void* block =
            VirtualAlloc(reinterpret_cast<void*>(aligned), bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (block) return block;
    }
    return nullptr;
}

void PixelBlockRelease(void* block, size_t) {
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}

void PixelBlockDiscard(void* from, size_t bytes) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    const uintptr_t page = info.dwPageSize;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(page - 1);
    // The pages stay the block's; the system may drop what they hold.
    if (end > start) VirtualAlloc(reinterpret_cast<void*>(start), end - start, MEM_RESET, PAGE_READWRITE);
}

} // namespace corvella
