/*
 * Exercises the object pool and its controller: when pools are built, how copies are handed out
 * and returned, and which requests are refused. Each pool keeps a free list and a list of items in
 * use; taking an item reads the free list from the front, and disabling one appends it at the
 * back. Free entries may be stale, so they are checked when taken and dropped if the item is in
 * use or destroyed. Fixture helpers turn both lists into child indices so that tests can compare
 * whole states.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/pool/PoolController.h"

using namespace engine;
using namespace Kelo::Pool;

namespace {

class Blip : public IPoolItemBase {};

// Each call makes a separate template, even for a name used before; the test of clashing names
// relies on that.
TemplateRef<IPoolItemBase> BlipTemplate(const std::string& name) {
    return MakeTemplate(name, [](SceneObject& root) { root.AddComponent<Blip>(); });
}

class Pools : public testing::Test {
protected:
    PoolController& MakeController(PoolInitializeEnum method, std::vector<TemplateRef<IPoolItemBase>> items) {
        ConstructionScope scene;
        auto& c = CreateObject("Pools").AddComponent<PoolController>();
        // Method and items are set while the scope is still open; with OnWake the pools are
        // expected to exist as soon as this function returns.
        c.initializeMethod = method;
        c.SetPoolItems(std::move(items));
        return c;
    }
    // Free-list entries and items in use, as indices of the pool's children (-1 for anything else).
    static std::vector<int> Indices(const Pool& pool, const std::vector<Ref<IPoolItemBase>>& list) {
        std::vector<int> out;
        for (const auto& r : list) {
            // Remains -1 for an empty reference or an object that is not a child of this pool.
            int found = -1;
            for (std::size_t i = 0; i < pool.Object().ChildCount(); ++i)
                if (r && &pool.Object().Child(i) == &r->Object()) found = static_cast<int>(i);
            // One output per entry in list order, so an item listed twice shows up twice.
            out.push_back(found);
        }
        return out;
    }
    std::vector<int> Free(const Pool& p) { return Indices(p, p.item); }
    std::vector<int> InUse(const Pool& p) { return Indices(p, p.usingItems); }
    // Dereferences the lookup directly, so the index must be that of a living child carrying an
    // item.
    static IPoolItemBase& Item(const Pool& p, std::size_t i) { return *p.Object().Child(i).GetComponent<IPoolItemBase>(); }

    HeadlessHost host;
    LogCapture log;
    TemplateRef<IPoolItemBase> blast = BlipTemplate("Blast");
};

using Ints = std::vector<int>;

TEST_F(Pools, NewPoolIsAChildOfTheControllerHoldingTenFreeInactiveCopies) {
    auto& controller = MakeController(PoolInitializeEnum::OnWake, {blast});
    SceneObject* holder = controller.Object().FindChild("Pool__Blast");
    ASSERT_NE(holder, nullptr);
    Pool& pool = controller.GetPool(0);
    EXPECT_EQ(&pool.Object(), holder);
    ASSERT_EQ(holder->ChildCount(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_FALSE(holder->Child(i).ActiveSelf());
        EXPECT_FALSE(Item(pool, i).isUsing);
    }
    EXPECT_EQ(Free(pool), (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    IPoolItemBase& first = controller.GetPoolItem(0);
    EXPECT_EQ(&first, &Item(pool, 0)) << "the oldest copy";
    EXPECT_TRUE(first.Object().ActiveSelf());
    EXPECT_TRUE(first.isUsing);
    EXPECT_EQ(InUse(pool), (Ints{0}));
    // Asking by template finds the pool already built for index 0; ten children afterwards show
    // that no second batch was added.
    EXPECT_EQ(&controller.GetPool(blast), &pool) << "by template: the same pool, not refilled";
    EXPECT_EQ(holder->ChildCount(), 10u);
}

TEST_F(Pools, FreeListStateMachine) {
    auto& controller = MakeController(PoolInitializeEnum::Script, {blast});
    Pool& pool = controller.GetPool(0);

    // Past the pool's length: an eleventh copy, whose free entry stays behind as a stale one.
    for (int i = 0; i < 11; ++i) controller.GetPoolItem(0);
    EXPECT_EQ(pool.Object().ChildCount(), 11u);
    EXPECT_EQ(Free(pool), (Ints{10}));
    EXPECT_EQ(InUse(pool), (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Entry 10 is in use and is dropped, the list runs out, and child 11 is made, leaving its own
    // stale entry behind.
    IPoolItemBase& twelfth = pool.GetItem();
    EXPECT_EQ(&twelfth, &Item(pool, 11)) << "the stale entry was skipped";
    EXPECT_EQ(Free(pool), (Ints{11}));

    // Disabled twice: listed twice; the first entry hands it out, the second is dropped while in use.
    pool.ReleaseAllItems();
    pool.item.clear();
    IPoolItemBase& x = Item(pool, 3);
    x.Disable();
    x.Disable();
    EXPECT_EQ(Free(pool), (Ints{3, 3}));
    EXPECT_EQ(&pool.GetItem(), &x);
    // Children 0 to 11 exist by now, so the new copy is number 12.
    IPoolItemBase& made = pool.GetItem();
    EXPECT_EQ(&made, &Item(pool, 12)) << "second entry dropped, a new copy made";
    EXPECT_EQ(InUse(pool), (Ints{3, 12}));

    // ... and handed out again when released by then.
    x.Disable();
    x.Disable();
    EXPECT_EQ(&pool.GetItem(), &x);
    x.Disable();
    EXPECT_EQ(&pool.GetItem(), &x);
    // Item 3 now follows 12, since each release removes it and each handout appends it.
    EXPECT_EQ(InUse(pool), (Ints{12, 3}));
}

TEST_F(Pools, ReleaseAllItemsFreesEveryItemInUse) {
    auto& controller = MakeController(PoolInitializeEnum::OnWake, {blast});
    Pool& pool = controller.GetPool(0);
    for (int i = 0; i < 3; ++i) pool.GetItem();
    controller.ReleaseAllItemsInPools();
    EXPECT_TRUE(pool.usingItems.empty());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Item(pool, i).isUsing);
        EXPECT_FALSE(Item(pool, i).Object().ActiveSelf());
    }
    // The released items 0, 1, 2 queue behind the seven never taken, so they are reused last.
    EXPECT_EQ(Free(pool), (Ints{3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
}

TEST_F(Pools, DestroyedItemsAreSkippedAndPurged) {
    auto& controller = MakeController(PoolInitializeEnum::OnWake, {blast});
    Pool& pool = controller.GetPool(0);
    IPoolItemBase& kept = pool.GetItem();
    IPoolItemBase& cleared = pool.GetItem();  // an egg cleared from the board is destroyed, not returned
    Destroy(cleared.Object());
    Destroy(Item(pool, 2).Object());
    // Runs a frame so that both destructions have taken effect before the next request.
    host.StepFrames(1);
    // The children close up after the destruction, so index 1 now names a later copy than the one
    // cleared above.
    EXPECT_EQ(&pool.GetItem(), &Item(pool, 1)) << "the destroyed free item is skipped";
    pool.ReleaseAllItems();
    EXPECT_TRUE(pool.usingItems.empty());
    EXPECT_FALSE(kept.isUsing);
    // A reference tests false once its object is gone, so no dead entry may be left in the free
    // list.
    for (const auto& r : pool.item) EXPECT_TRUE(r);
}

TEST_F(Pools, InitializeMethodDecidesWhenThePoolsAreBuilt) {
    auto& onWake = MakeController(PoolInitializeEnum::OnWake, {blast});
    EXPECT_NE(onWake.Object().FindChild("Pool__Blast"), nullptr);
    // Each controller is destroyed, and a frame run, before the next is made, so only one exists
    // at a time.
    Destroy(onWake.Object());
    host.StepFrames(1);

    auto& onFirst = MakeController(PoolInitializeEnum::OnFirstFrame, {blast});
    EXPECT_EQ(onFirst.Object().ChildCount(), 0u);
    host.StepFrames(1);
    EXPECT_NE(onFirst.Object().FindChild("Pool__Blast"), nullptr);
    Destroy(onFirst.Object());
    host.StepFrames(1);

    auto& script = MakeController(PoolInitializeEnum::Script, {blast});
    host.StepFrames(2);
    EXPECT_EQ(script.Object().ChildCount(), 0u);
    // With Script nothing is built by waking or by frames; the first request builds the pool.
    script.GetPoolItem(blast);
    EXPECT_NE(script.Object().FindChild("Pool__Blast"), nullptr);
}

TEST_F(Pools, ControllerSurvivesSceneLoads) {
    auto& controller = MakeController(PoolInitializeEnum::OnWake, {blast});
    EXPECT_EQ(&controller.Object().OwnerScene(), &Runtime::Current().KeptScene());
}

// Pools are found by a key made from the template's name, so two templates called Blast would
// share one. The first keeps its pool, while the later one is refused at build time and on each
// request.
TEST_F(Pools, TwoTemplatesWithOneNameAreRefusedNamingBoth) {
    auto impostor = BlipTemplate("Blast");
    auto& controller = MakeController(PoolInitializeEnum::OnWake, {blast, BlipTemplate("Fire"), impostor});
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Blast\" (PoolItems[0]) and \"Blast\" (PoolItems[2])"), std::string::npos) << errors[0];
    EXPECT_NE(controller.Object().FindChild("Pool__Fire"), nullptr) << "the others are still built";
    EXPECT_THROW(controller.GetPool(2), std::logic_error);
    // A third template of that name, not in the list at all, is refused as well.
    EXPECT_THROW(controller.GetPoolItem(BlipTemplate("Blast")), std::logic_error);
    EXPECT_EQ(controller.GetPool(0).Object().ChildCount(), 10u);
}

TEST_F(Pools, BadIndexOrAForeignObjectUnderThePoolsKeyThrows) {
    auto& controller = MakeController(PoolInitializeEnum::Script, {blast});
    try {
        controller.GetPool(5);
        FAIL();
    } catch (const RangeError& e) {
        // The message has to contain the index asked for, 5, and a 1, which is also the number of
        // items in the list.
        EXPECT_NE(std::string(e.what()).find('5'), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find('1'), std::string::npos) << e.what();
    }
    EXPECT_THROW(controller.GetPool(-1), RangeError);
    // Carries the name the Fire pool would use but has no Pool component. The request must throw,
    // not build a second object of that name.
    CreateObject("Pool__Fire");
    EXPECT_THROW(controller.GetPool(BlipTemplate("Fire")), MissingObjectError);
}

TEST_F(Pools, DisableWithoutAPoolThrows) {
    // Made by hand and not by a pool, so there is nowhere to return it to.
    auto& loose = CreateObject("loose").AddComponent<Blip>();
    EXPECT_THROW(loose.Disable(), MissingObjectError);
}

}  // namespace
