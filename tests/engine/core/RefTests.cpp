#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"

using namespace engine;

namespace {

TEST(Ref, EqualsTheSameLiveTargetAndCountsADeadOneAsNone) {
    HeadlessHost host;
    SceneObject& a = CreateObject("a");
    SceneObject& b = CreateObject("b");
    SceneObject& c = CreateObject("c");
    const Ref<SceneObject> ra(a), ra2(&a), rb(b), rc(c), none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_FALSE(ra == none);
    EXPECT_FALSE(none == ra);
    Destroy(b);
    Destroy(c);
    host.StepFrames(1);
    EXPECT_TRUE(rb == none) << "a removed target counts as none";
    EXPECT_TRUE(none == rb);
    EXPECT_TRUE(rb == rc) << "two removed targets are both none";
    EXPECT_FALSE(rb == ra);
    EXPECT_FALSE(ra == rb);
}

}  // namespace
