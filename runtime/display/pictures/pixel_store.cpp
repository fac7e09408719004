// The pixel store: small buffers from the heap; large ones bumped out of
// 32 MB blocks (huge-page backed where the system can), each block freed
// when its last buffer goes; very large ones in a block of their own.
// Pictures are made at start-up and rarely freed, so a block never reuses
// the room of a freed buffer before the whole block is empty; the pages of
// a freed buffer go back to the system at once, so that room costs address
// space, not memory.
#include "pixel_store.h"

#include "platform/pixel_memory.h"

#include <mutex>

namespace corvella {
namespace {

// Below this a buffer is cheaper on the heap (a few pages at most).
constexpr size_t kSmallBuffer = 32 * 1024;
constexpr size_t kBlockSize = 16 * kPixelBlockAlign;
// Above this a buffer takes a block of its own, sized to it.
constexpr size_t kOwnBlock = kBlockSize / 4;
constexpr size_t kAlign = 64;
constexpr int kMaxBlocks = 64;

struct Block {
    uint8_t* base;
    size_t size, used;
    int live;
};

// Pictures may be decoded on more than one thread.
std::mutex g_lock;
Block g_blocks[kMaxBlocks];
int g_blockCount = 0;
int g_current = -1; // the block new buffers are bumped from, or -1

int FindBlock(const void* memory) {
    const uint8_t* p = static_cast<const uint8_t*>(memory);
    for (int i = 0; i < g_blockCount; ++i)
        if (p >= g_blocks[i].base && p < g_blocks[i].base + g_blocks[i].size) return i;
    return -1;
}

// Takes a block from the system; false when it refuses or the table is full.
int NewBlock(size_t size) {
    if (g_blockCount == kMaxBlocks) return -1;
    void* base = PixelBlockReserve(size);
    if (!base) return -1;
    g_blocks[g_blockCount] = Block{static_cast<uint8_t*>(base), size, 0, 0};
    return g_blockCount++;
}

void DropBlock(int i) {
    PixelBlockRelease(g_blocks[i].base, g_blocks[i].size);
    const int last = --g_blockCount;
    g_blocks[i] = g_blocks[last];
    if (g_current == i)
        g_current = -1;
    else if (g_current == last)
        g_current = i;
}

// A buffer from a block, or null when no block can be had.
void* FromBlock(size_t bytes) {
    const size_t size = (bytes + kAlign - 1) & ~(kAlign - 1);
    int i;
    if (size > kOwnBlock) {
        i = NewBlock((size + kPixelBlockAlign - 1) & ~(kPixelBlockAlign - 1));
    } else {
        i = g_current;
        // A full block stays until its last buffer is freed.
        if (i < 0 || g_blocks[i].size - g_blocks[i].used < size) i = g_current = NewBlock(kBlockSize);
    }
    if (i < 0) return nullptr;
    Block& b = g_blocks[i];
    uint8_t* memory = b.base + b.used;
    b.used += size;
    ++b.live;
    return memory;
}

} // namespace

void* PixelStoreAllocate(size_t bytes) {
    if (bytes >= kSmallBuffer) {
        std::lock_guard<std::mutex> hold(g_lock);
        if (void* memory = FromBlock(bytes)) return memory;
    }
    // Small buffers, and any the blocks cannot give, come from the heap.
    return ::operator new (bytes, std::align_val_t{kAlign});
}

void PixelStoreFree(void* memory, size_t bytes) {
    if (!memory) return;
    if (bytes >= kSmallBuffer) {
        std::lock_guard<std::mutex> hold(g_lock);
        if (const int i = FindBlock(memory); i >= 0) {
            Block& b = g_blocks[i];
            if (--b.live > 0) {
                PixelBlockDiscard(memory, bytes);
            } else if (i == g_current) {
                // The block is empty: it serves again from its start.
                PixelBlockDiscard(b.base, b.used);
                b.used = 0;
            } else {
                DropBlock(i);
            }
            return;
        }
    }
    ::operator delete (memory, std::align_val_t{kAlign});
}

PixelStoreState PixelStoreStateNow() {
    std::lock_guard<std::mutex> hold(g_lock);
    PixelStoreState s{g_blockCount, 0, 0};
    for (int i = 0; i < g_blockCount; ++i) {
        s.blockBytes += static_cast<int64_t>(g_blocks[i].size);
        s.liveBuffers += g_blocks[i].live;
    }
    return s;
}

} // namespace corvella
