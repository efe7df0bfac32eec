// The designer's move, turn and grow components on a bare headless runtime.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "presentation/screens/KeAnim.h"

using namespace engine;

namespace {

class KeAnims : public testing::Test {
protected:
    void Run(double seconds) { host.StepFrames(static_cast<int>(std::lround(seconds * 60))); }
    // An object made inactive, so the component is set up before its first enable.
    template <class T>
    T& Make() {
        SceneObject& o = CreateObject("animated");
        o.SetActive(false);
        return o.AddComponent<T>();
    }
    HeadlessHost host;
    std::vector<std::string> ends;
};

TEST_F(KeAnims, ScaleWithItsDefaultsGrowsFromNothingWhenEnabled) {
    auto& scale = Make<KeScale>();
    scale.onComplete.AddListener([this] { ends.push_back("complete"); });
    scale.SetOnEnd([this] { ends.push_back("end"); });
    scale.Object().SetActive(true);
    EXPECT_FLOAT_EQ(scale.Transform().LocalScale().x, 0);
    Run(0.25);
    EXPECT_GT(scale.Transform().LocalScale().x, 0.1f);
    EXPECT_LT(scale.Transform().LocalScale().x, 0.9f);
    Run(0.3);
    EXPECT_FLOAT_EQ(scale.Transform().LocalScale().x, 1);
    EXPECT_EQ(ends, (std::vector<std::string>{"complete", "end"}));
}

TEST_F(KeAnims, MoveWithoutATargetDoesNothingWhenEnabled) {
    auto& move = Make<KeMove>();
    move.onComplete.AddListener([this] { ends.push_back("complete"); });
    move.Object().SetActive(true);
    Run(1);
    EXPECT_TRUE(ends.empty());
    EXPECT_FLOAT_EQ(move.Transform().Position().x, 0);
}

TEST_F(KeAnims, ASpeedBasedMoveTakesDistanceOverSpeed) {
    auto& move = Make<KeMove>();
    SceneObject& goal = CreateObject("goal");
    goal.GetTransform().SetLocalPosition({10, 0, 0});
    move.target = Ref<SceneObject>(goal);
    move.speedBased = true;
    move.duration = 2;
    move.onComplete.AddListener([this] { ends.push_back("complete"); });
    move.Object().SetActive(true);
    Run(4.9);
    EXPECT_TRUE(ends.empty());
    Run(0.2);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_NEAR(move.Transform().Position().x, 10, 1e-4);
}

TEST_F(KeAnims, MoveToAGivenTransformRaisesOnlyOnComplete) {
    auto& move = Make<KeMove>();
    move.animType = KeAnimType::Script;
    move.onComplete.AddListener([this] { ends.push_back("complete"); });
    move.SetOnEnd([this] { ends.push_back("end"); });
    move.Object().SetActive(true);
    SceneObject& other = CreateObject("other");
    other.GetTransform().SetLocalPosition({0, 3, 0});
    move.Play(other.GetTransform());
    Run(0.6);
    EXPECT_EQ(ends, (std::vector<std::string>{"complete"}));
    EXPECT_NEAR(move.Transform().Position().y, 3, 1e-4);
    move.target = Ref<SceneObject>(other);
    move.Play();
    Run(0.6);
    EXPECT_EQ(ends, (std::vector<std::string>{"complete", "complete", "end"}));
}

TEST_F(KeAnims, AnEndlessTurnLoopsAndNeverCompletes) {
    auto& rotate = Make<KeRotate>();
    rotate.cycle = -1;
    rotate.endValue = {0, 0, 90};
    rotate.onComplete.AddListener([this] { ends.push_back("complete"); });
    rotate.Object().SetActive(true);
    EXPECT_TRUE(rotate.IsLooping());
    Run(5);
    EXPECT_TRUE(ends.empty());
    KeMove move;
    EXPECT_FALSE(move.IsLooping());
}

TEST_F(KeAnims, ATurnPlayedAgainStartsOverFromTheIdentity) {
    auto& rotate = Make<KeRotate>();
    rotate.animType = KeAnimType::Script;
    rotate.endValue = {0, 0, 90};
    rotate.onComplete.AddListener([this] { ends.push_back("complete"); });
    rotate.Object().SetActive(true);
    rotate.Play();
    Run(0.25);
    rotate.Play();
    EXPECT_NEAR(rotate.Transform().LocalEulerAngles().z, 0, 1e-3);
    Run(0.6);
    EXPECT_EQ(ends.size(), 1u) << "the first turn was stopped, not completed";
    EXPECT_NEAR(rotate.Transform().LocalEulerAngles().z, 90, 1e-2);
}

}  // namespace
