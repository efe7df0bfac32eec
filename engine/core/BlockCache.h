#pragma once
// A per-thread cache of freed small blocks, in front of the global allocator, for the objects that every
// scene object build makes and every removal frees: the objects, their components and their lifelines.
// Refill frames build and remove whole square trees, a few hundred blocks each, far more than the C
// library's own per-thread cache holds. Blocks keep their size class; a block may be freed on another
// thread than the one that took it.
#include <cstddef>
#include <new>

namespace engine::blocks {

// Sizes are rounded up to 16 bytes; larger than kLargest bytes goes straight to the global allocator.
inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargest = 512;
// Bytes each size class keeps at most; a free beyond it goes back to the global allocator.
inline constexpr std::size_t kKeptPerClass = 64 * 1024;

void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;
// Blocks of this size class that this thread keeps ready (for tests).
std::size_t KeptCount(std::size_t size) noexcept;

// For allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= kGranule);
        return static_cast<T*>(Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::blocks
