#include "engine/core/BlockCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"

using namespace engine;

namespace {

// Each case's size class starts empty: sizes no other test of this program uses much.
TEST(BlockCache, AFreedBlockIsHandedOutAgainOnlyForItsOwnSizeClass) {
    void* a = blocks::Take(100);  // class 112
    const std::size_t before = blocks::KeptCount(112);
    blocks::Give(a, 100);
    EXPECT_EQ(blocks::KeptCount(112), before + 1);
    EXPECT_EQ(blocks::KeptCount(100), before + 1) << "100 and 112 share a class";

    void* other = blocks::Take(120);  // class 128
    EXPECT_NE(other, a);
    void* again = blocks::Take(112);
    EXPECT_EQ(again, a);
    EXPECT_EQ(blocks::KeptCount(112), before);
    std::memset(again, 0xab, 112);  // the whole rounded size is usable
    blocks::Give(again, 112);
    blocks::Give(other, 120);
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
