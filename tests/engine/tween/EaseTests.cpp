#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseFlash.h"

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

struct FlashCase {
    float u, flashes, decay, expected;
    const char* what;
};

class FlashPoint : public testing::TestWithParam<FlashCase> {};

TEST_P(FlashPoint, VisitsTheEndAndSwingsBackAsTheSettingsSay) {
    const auto [u, flashes, decay, expected, what] = GetParam();
    EXPECT_NEAR(Flash(u, flashes, decay), expected, 1e-4f) << what;
}

// Three visits are five strokes: rises end at 1/5, 3/5 and 1, swings back turn at 2/5 and 4/5, whose
// middles lie at times 0.3 and 0.7.
INSTANTIATE_TEST_SUITE_P(
    Table, FlashPoint,
    testing::Values(FlashCase{1.0f / 3, kDefaultFlashes, 0, 1, "the default count rounds to two visits: the first"},
                    FlashCase{2.0f / 3, kDefaultFlashes, 0, 0, "without decay the swing goes back to the start"},
                    FlashCase{1.0f / 6, kDefaultFlashes, 0, 0.5f, "half way up the first rise"},
                    FlashCase{0.5f, 1, 0, 0.5f, "one visit is a single rise"},
                    FlashCase{0.5f, 0.2f, 0, 0.5f, "a count below one still visits once"},
                    FlashCase{2.0f / 5, 3, 1, 0.3f, "decay 1: the first swing goes back 0.7"},
                    FlashCase{4.0f / 5, 3, 1, 0.7f, "decay 1: the second only 0.3"},
                    FlashCase{2.0f / 5, 3, -1, 0.7f, "decay -1: the first swing goes back 0.3"},
                    FlashCase{4.0f / 5, 3, -1, 0.3f, "decay -1: the second 0.7"},
                    FlashCase{4.0f / 5, 3, 5, 0.7f, "a decay past 1 counts as 1"},
                    FlashCase{3.0f / 5, 3, 1, 1, "every rise reaches the end"}));

TEST(FlashEases, LandOnTheEndWithoutAJumpAndFlashOnTheirOwnClock) {
    for (Ease ease : {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash})
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1.0f, 1e-3f) << EaseName(ease) << " jumps onto its end";
    // Two visits: the first comes early on a decelerating clock, late on an accelerating one.
    const float outFirst = 1 - std::sqrt(2.0f / 3), inFirst = std::sqrt(1.0f / 3);
    EXPECT_NEAR(Evaluate(Ease::OutFlash, outFirst), 1.0f, 1e-4f);
    EXPECT_NEAR(Evaluate(Ease::InFlash, inFirst), 1.0f, 1e-4f);
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.5f), 0.5f, 1e-4f) << "the middle of the swing back";
    EXPECT_LT(Evaluate(Ease::OutFlash, 1 - std::sqrt(1.0f / 3)), 1e-4f) << "back at the start between the visits";
}

TEST(Easing, DefaultsToTheDefaultEaseAndEvaluatesACurveAsIs) {
    EXPECT_FLOAT_EQ(Easing().Evaluate(0.5f), Evaluate(kDefaultEase, 0.5f));
    const Easing curve(AnimationCurve{{0, 0, 0, 0}, {1, 2, 0, 0}});
    EXPECT_TRUE(curve.IsCurve());
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f) << "a curve's values are not normalised";
}

}  // namespace
