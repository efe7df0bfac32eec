/*
 * Checks that a pooled particle effect plays when handed out and goes back to its pool once its
 * duration has passed in game time. The return is done by a routine started with each play, so the
 * tests count frames: 60 make one second, and the item comes back on the 61st. Pausing the clock,
 * an early disable and destruction each meet that routine halfway.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/pool/ParticlePoolItem.h"
#include "framework/pool/PoolController.h"

using namespace engine;
using namespace Kelo::Pool;

namespace {

class ParticleItems : public testing::Test {
protected:
    ParticleItems() {
        // Reads the fixture's member when it runs; members are initialised before the constructor
        // body, so the value is already set.
        auto effect = MakeTemplate("Sparkle", [this](SceneObject& root) {
            auto& item = root.AddComponent<ParticlePoolItem>();
            item.particleItem = root.AddComponent<ParticleSystem>();
            item.stopOnDisable = stopOnDisable;
        });
        ConstructionScope scene;
        auto& controller = CreateObject("Pools").AddComponent<PoolController>();
        controller.SetPoolItems({effect});
        controller.defaultPoolLength = 1;  // a released item is the next one handed out
        pools = controller;
    }
    ParticlePoolItem& Get() { return dynamic_cast<ParticlePoolItem&>(pools->GetPoolItem(0)); }

    HeadlessHost host;
    LogCapture log;
    bool stopOnDisable = true;
    Ref<PoolController> pools;
};

TEST_F(ParticleItems, PlaysAndReturnsOneFrameAfterItsDuration) {
    ParticlePoolItem& item = Get();
    EXPECT_TRUE(item.isUsing);
    EXPECT_TRUE(item.particleItem->IsPlaying());
    host.StepFrames(60);  // 1 s of game time
    EXPECT_TRUE(item.isUsing);
    host.StepFrames(1);
    EXPECT_FALSE(item.isUsing);
    EXPECT_FALSE(item.Object().ActiveSelf());
    EXPECT_TRUE(pools->GetPool(0).usingItems.empty());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// At normal speed 600 frames would be ten seconds, far beyond the duration.
TEST_F(ParticleItems, NeverReturnsWhileTheGameClockStands) {
    ParticlePoolItem& item = Get();
    Time::SetTimeScale(0);
    host.StepFrames(600);
    EXPECT_TRUE(item.isUsing);
}

// The first play's routine survives the early disable. After 30 + 31 = 61 frames it ends and takes
// the item back, although the second play is only 31 frames old.
TEST_F(ParticleItems, FirstPlaysEndStillDisablesAnItemHandedOutAgain) {
    ParticlePoolItem& item = Get();
    host.StepFrames(30);
    item.Disable();
    EXPECT_FALSE(item.particleItem->IsPlaying()) << "stopped on disable";
    EXPECT_EQ(&Get(), &item);
    host.StepFrames(31);  // the first play's second and its extra frame are over
    EXPECT_FALSE(item.isUsing);
    // Now the second play's own end has passed as well; finding the item already returned must
    // cause no error.
    host.StepFrames(30);
    EXPECT_FALSE(item.isUsing);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(ParticleItems, DestroyedWhilePlayingEndsItsRoutineQuietly) {
    ParticlePoolItem& item = Get();
    Destroy(item.Object());
    // Past frame 61, when the routine would have touched the destroyed item.
    host.StepFrames(70);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
