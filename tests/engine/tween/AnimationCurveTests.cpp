#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

namespace {

TEST(AnimationCurve, PassesThroughItsKeysAndHoldsTheEndValuesOutsideThem) {
    const AnimationCurve curve{{0, 1, 0, 3}, {0.5f, 4, -2, 1}, {2, -1, 0.5f, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), -1);
}

struct HermiteCase {
    const char* name;
    Keyframe a, b;
    float t;
    float expected;
};

class HermiteSegment : public testing::TestWithParam<HermiteCase> {};

TEST_P(HermiteSegment, GivesTheKnownValue) {
    const auto& c = GetParam();
    EXPECT_NEAR(AnimationCurve({c.a, c.b}).Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

// Values worked by hand from h00 v0 + h10 Δt m0 + h01 v1 + h11 Δt m1.
INSTANTIATE_TEST_SUITE_P(
    Table, HermiteSegment,
    testing::Values(HermiteCase{"flat tangents give smoothstep", {0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},
                    // s = 0.5 over a span of 2: 0.125 × 2 × 2 + 0.5 × 1; tangents scale with the span.
                    HermiteCase{"out tangent over a long span", {0, 0, 0, 2}, {2, 1, 0, 0}, 1.0f, 1.0f},
                    HermiteCase{"in tangent", {0, 0, 0, 0}, {1, 1, 4, 0}, 0.5f, 0.5f - 0.125f * 4},
                    HermiteCase{"linear tangents stay on the line", {1, 2, 0, 3}, {3, 8, 3, 0}, 1.5f, 3.5f}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AnimationCurve, AnInfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, DegenerateCurvesStayDefined) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ((AnimationCurve{{0.3f, 7, 0, 0}}.Evaluate(0.9f)), 7);
    const AnimationCurve twoAtOnce{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 3, 0, 0}};
    EXPECT_TRUE(std::isfinite(twoAtOnce.Evaluate(0.999f)));
    EXPECT_FLOAT_EQ(twoAtOnce.Evaluate(1), 3);
    EXPECT_FLOAT_EQ((AnimationCurve{{0, 0, 0, 0}}.Evaluate(std::numeric_limits<float>::quiet_NaN())), 0);
}

TEST(AnimationCurve, KeysKeepTimeOrderAndAKeyAtTheSameTimeReplaces) {
    AnimationCurve curve{{1, 10, 0, 0}, {0, 0, 0, 0}};
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0);
    curve.AddKey({0.5f, 3, 0, 0});
    curve.AddKey({0.5f, 4, 0, 0});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4);
    const auto line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

}  // namespace
