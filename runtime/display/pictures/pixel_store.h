// Memory for decoded pictures. A game's start-up decodes tens of megabytes
// of pictures; taken from the heap a page at a time, each 4 KB page costs a
// fault, and a vector zero-fills every byte before the decoder writes it
// again. Here large buffers come out of big blocks that the system backs
// with huge pages where it can, and a buffer grown by resize() is left
// unwritten for its owner to fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace corvella {

// Memory for `bytes`, 64-byte aligned; throws std::bad_alloc like new.
void* PixelStoreAllocate(size_t bytes);
// Gives back memory from PixelStoreAllocate, with the size it was asked for.
void PixelStoreFree(void* memory, size_t bytes);

// What the pixel store holds now, for tests: big blocks taken from the
// system, and buffers living in them.
struct PixelStoreState {
    int blocks;
    int64_t blockBytes;
    int liveBuffers;
};
PixelStoreState PixelStoreStateNow();

// A vector allocator over the pixel store. Elements a vector adds without a
// value (resize(n)) are left uninitialised; assign(n, v) and copies write
// their values as usual.
template <typename T> struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U> PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(PixelStoreAllocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { PixelStoreFree(p, n * sizeof(T)); }
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
    template <typename U> bool operator==(const PixelAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const PixelAllocator<U>&) const { return false; }
};

// The bytes of a picture's rows or alpha plane.
using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

} // namespace corvella
