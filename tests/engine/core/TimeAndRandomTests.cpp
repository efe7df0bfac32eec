#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(Time, ScaledUnscaledAndRealClocksFromTheFixedStep) {
    HeadlessHost host;
    host.StepFrames(60);
    EXPECT_NEAR(Time::Now(), 1.0, 1e-9);
    Time::SetTimeScale(0.5f);
    host.StepFrames(60);
    EXPECT_NEAR(Time::Now(), 1.5, 1e-9);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
    EXPECT_EQ(Time::FrameCount(), 120);
}

TEST(Time, TimeScaleZeroStopsGameTimeOnly) {
    HeadlessHost host;
    host.StepFrames(6);
    Time::SetTimeScale(0);
    host.StepFrames(60);
    EXPECT_NEAR(Time::Now(), 0.1, 1e-9);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.1, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.1, 1e-9);
}

TEST(Time, ANegativeOrNonFiniteScalePausesInsteadOfBreakingTheClock) {
    HeadlessHost host;
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::TimeScale(), 0.0f) << bad;
    }
    host.StepFrames(3);
    EXPECT_EQ(Time::Now(), 0.0);
}

TEST(Random, AFixedSeedGivesAFixedSequence) {
    Random::InitState(42);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73}));
    Random::InitState(42);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -0.250919759f);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), 0.593086004f);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), 0.901428699f);
    Random::InitState(7);
    std::vector<int> negative;
    for (int i = 0; i < 5; ++i) negative.push_back(Random::Range(-3, 4));
    EXPECT_EQ(negative, (std::vector<int>{-3, -2, 2, -1, 0}));
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        const float f = Random::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
}

TEST(Application, FrameRateTargetAndPlatformFlags) {
    EXPECT_FALSE(Application::IsPlaying());
    HeadlessHost host;
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_EQ(Application::TargetFrameRate(), -1) << "no target until one is set";
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(host.GetRuntime().TargetFrameRate(), 60);
}

}  // namespace
