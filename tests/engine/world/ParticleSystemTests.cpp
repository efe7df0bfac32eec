#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Time.h"
#include "engine/world/ParticleSystem.h"

using namespace engine;

namespace {

// A burst of 10 dots living 0.5 s in a 1 s cycle, at 60 frames a second.
class Burst : public testing::Test {
protected:
    Burst() {
        effect = &CreateObject("Effect").AddComponent<ParticleSystem>();
        effect->Config().burstCount = 10;
        effect->Config().lifetime = 0.5f;
        effect->Config().duration = 1;
    }
    HeadlessHost host;
    ParticleSystem* effect = nullptr;
};

TEST_F(Burst, PlayEmitsAtOnceAndEndsAfterItsCycleOnceTheDotsAreGone) {
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->Particles().size(), 10u);
    host.RunFor(0.25);
    ASSERT_EQ(effect->Particles().size(), 10u);
    const auto& dot = effect->Particles().front();
    EXPECT_GT(dot.position.Magnitude(), 0.2f) << "dots fly out";
    EXPECT_LT(dot.color.a, 1.0f) << "and fade";
    host.RunFor(0.3);
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_TRUE(effect->IsPlaying()) << "the cycle lasts 1 s";
    host.RunFor(0.5);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(Burst, ClearRemovesTheDotsAndStopLetsThemLiveOut) {
    effect->Play();
    effect->Clear();
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_TRUE(effect->IsPlaying());

    effect->Config().loop = true;
    effect->Stop();
    effect->Play();
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive()) << "stopping ends emission, not the dots already out";
    host.RunFor(1.5);
    EXPECT_TRUE(effect->Particles().empty()) << "a stopped loop emits no more";
    effect->Play();
    effect->Stop(true, true);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(Burst, LoopingEmitsEveryCycleAndPauseWithTimeScale) {
    effect->Config().loop = true;
    effect->Play();
    host.RunFor(1.0);
    EXPECT_EQ(effect->Particles().size(), 10u) << "the first burst has died; the second is out";
    Time::SetTimeScale(0);
    const Vector2 before = effect->Particles().front().position;
    host.RunFor(1.0);
    EXPECT_EQ(effect->Particles().front().position, before);
}

TEST_F(Burst, HiddenEffectDoesNotPlayAndHidingClearsIt) {
    effect->Play();
    effect->Object().SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    effect->Object().SetActive(true);
    host.RunFor(0.1);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(Burst, PlayStopAndClearReachActiveChildren) {
    auto& child = CreateObject("Spark", &effect->Object()).AddComponent<ParticleSystem>();
    effect->Play();
    EXPECT_TRUE(child.IsPlaying());
    effect->Clear();
    EXPECT_TRUE(child.Particles().empty());
    effect->Stop();
    EXPECT_FALSE(child.IsPlaying());
    effect->Play(false);
    EXPECT_FALSE(child.IsPlaying());
}

}  // namespace
