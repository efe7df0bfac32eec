#include "engine/core/BlockCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"

using namespace engine;

namespace {

TEST(BlockCache, AFreedBlockIsHandedOutAgainOnlyForItsOwnSizeClass) {
    for (std::size_t size = blocks::kGranule; size < blocks::kLargest; size += blocks::kGranule) {
        SCOPED_TRACE(size);
        void* a = blocks::Take(size - 3);
        const std::size_t before = blocks::KeptCount(size);
        blocks::Give(a, size - 3);
        EXPECT_EQ(blocks::KeptCount(size), before + 1) << "sizes round up to their class";
        void* larger = blocks::Take(size + 1);
        EXPECT_NE(larger, a);
        void* again = blocks::Take(size);
        EXPECT_EQ(again, a);
        std::memset(again, 0xab, size);  // the whole rounded size is usable
        blocks::Give(again, size);
        blocks::Give(larger, size + 1);
    }
}

TEST(BlockCache, KeepsABoundedNumberOfBlocksAndPassesLargeOnesThrough) {
    constexpr std::size_t size = 496;
    constexpr std::size_t cap = blocks::kKeptPerClass / size;
    std::vector<void*> taken;
    for (std::size_t i = 0; i < cap + 10; ++i) taken.push_back(blocks::Take(size));
    for (void* p : taken) blocks::Give(p, size);
    EXPECT_EQ(blocks::KeptCount(size), cap);

    void* large = blocks::Take(blocks::kLargest + 1);
    blocks::Give(large, blocks::kLargest + 1);
    EXPECT_EQ(blocks::KeptCount(blocks::kLargest + 1), 0u);
}

TEST(BlockCache, ABlockFreedOnAnotherThreadIsKeptThere) {
    void* p = blocks::Take(80);
    std::size_t keptThere = 0;
    std::thread([&] {
        const std::size_t before = blocks::KeptCount(80);
        blocks::Give(p, 80);
        keptThere = blocks::KeptCount(80) - before;
    }).join();  // the thread's cache frees its blocks as the thread ends
    EXPECT_EQ(keptThere, 1u);
}

TEST(BlockCache, AHandleToARemovedObjectStaysDeadWhenANewObjectTakesItsMemory) {
    HeadlessHost host;
    SceneObject& first = CreateObject("first");
    Ref<SceneObject> old(first);
    SceneObject* address = &first;
    Destroy(first);
    host.StepFrames(1);
    SceneObject& second = CreateObject("second");
    EXPECT_EQ(&second, address) << "the freed object's block is reused";
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == Ref<SceneObject>(second));
    EXPECT_EQ(Ref<SceneObject>(second)->Name(), "second");
}

}  // namespace
