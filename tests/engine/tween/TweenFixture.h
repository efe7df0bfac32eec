#pragma once
// A headless runtime with one object to animate, stepped at the fixed 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

using namespace engine;
using namespace engine::tween;

class TweenFixture : public testing::Test {
protected:
    // Frames of the fixed step in the given seconds.
    static int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }
    void RunSeconds(double seconds) { host.StepFrames(Frames(seconds)); }
    float X() const { return transform.LocalPosition().x; }

    HeadlessHost host;
    SceneObject& object = CreateObject("animated");
    Transform& transform = object.GetTransform();
};

// Records how an awaited tween ended: true for a completion, false for a kill.
inline Task<> AwaitInto(Tween tween, std::optional<bool>& ended) { ended = co_await tween; }

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

}  // namespace tween_test
