#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;
using namespace engine::tween;

namespace {

class EveryEase : public testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroAndLandsOnOne) {
    const Ease ease = GetParam();
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "progress before the start clamps";
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "progress past the end clamps";
    const float mid = Evaluate(ease, 0.5f);
    EXPECT_TRUE(std::isfinite(mid)) << EaseName(ease);
}

INSTANTIATE_TEST_SUITE_P(All, EveryEase, testing::ValuesIn(kAllEases),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

class KnownEaseValue : public testing::TestWithParam<MidCase> {};

TEST_P(KnownEaseValue, MatchesTheEquation) {
    const auto [ease, t, expected] = GetParam();
    EXPECT_NEAR(Evaluate(ease, t), expected, 1e-4f) << EaseName(ease) << " at " << t;
}

INSTANTIATE_TEST_SUITE_P(Table, KnownEaseValue,
                         testing::Values(MidCase{Ease::Linear, 0.3f, 0.3f}, MidCase{Ease::InQuad, 0.5f, 0.25f},
                                         MidCase{Ease::OutQuad, 0.5f, 0.75f}, MidCase{Ease::InOutSine, 0.5f, 0.5f},
                                         MidCase{Ease::InCubic, 0.5f, 0.125f},
                                         MidCase{Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
                                         // OutBack overshoots past the end before it settles.
                                         MidCase{Ease::OutBack, 0.8f, 1.0f + 0.2f * 0.2f * (-0.2f * 2.70158f + 1.70158f)}),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(Easing, DefaultsToTheDefaultEaseAndEvaluatesACurveAsIs) {
    EXPECT_FLOAT_EQ(Easing().Evaluate(0.5f), Evaluate(kDefaultEase, 0.5f));
    const Easing curve(AnimationCurve{{0, 0, 0, 0}, {1, 2, 0, 0}});
    EXPECT_TRUE(curve.IsCurve());
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f) << "a curve's values are not normalised";
}

}  // namespace
