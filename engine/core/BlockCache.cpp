#include "engine/core/BlockCache.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block stays poisoned, so a use after its free is still reported.
#define EGG_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define EGG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define EGG_POISON(p, n) ((void)(p), (void)(n))
#define EGG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::blocks {
namespace {

constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

struct Cache {
    std::array<SizeClass, kClasses> classes{};
    ~Cache();
};

// Set when this thread's cache is gone: frees from later destructors go to the global allocator.
thread_local bool t_closed = false;
thread_local Cache t_cache;

Cache::~Cache() {
    t_closed = true;
    for (std::size_t i = 0; i < kClasses; ++i) {
        SizeClass& c = classes[i];
        const std::size_t bytes = (i + 1) * kGranule;
        while (c.head) {
            FreeBlock* block = c.head;
            EGG_UNPOISON(block, bytes);
            c.head = block->next;
            ::operator delete(block, bytes);
        }
        c.count = 0;
    }
}

constexpr std::size_t Rounded(std::size_t size) {
    return size == 0 ? kGranule : (size + kGranule - 1) / kGranule * kGranule;
}

// The class that keeps blocks of these rounded bytes, or null where they go straight to the global allocator.
SizeClass* ClassFor(std::size_t bytes) {
    if (bytes > kLargest || t_closed) return nullptr;
    return &t_cache.classes[bytes / kGranule - 1];
}

}  // namespace

void* Take(std::size_t size) {
    const std::size_t bytes = Rounded(size);
    SizeClass* c = ClassFor(bytes);
    if (!c || !c->head) return ::operator new(bytes);
    FreeBlock* block = c->head;
    EGG_UNPOISON(block, bytes);
    c->head = block->next;
    --c->count;
    return block;
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t bytes = Rounded(size);
    SizeClass* c = ClassFor(bytes);
    if (!c || (c->count + 1) * bytes > kKeptPerClass) return ::operator delete(block, bytes);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = c->head;
    EGG_POISON(block, bytes);
    c->head = free;
    ++c->count;
}

std::size_t KeptCount(std::size_t size) noexcept {
    const SizeClass* c = ClassFor(Rounded(size));
    return c ? c->count : 0;
}

}  // namespace engine::blocks
