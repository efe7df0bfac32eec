// The pointing finger on its three clocks: fades on scaled game time, press and release on unscaled
// time, pauses on real time; Stop before the fade ends, a target that moves, one that is destroyed.
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/tutorial/TutorialFinger.h"

using namespace engine;

namespace {

class Finger : public testing::Test {
protected:
    Finger() {
        auto& canvas = CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        SceneObject& o = CreateObject("Finger", &canvas);
        ui::EnsureRect(o);
        group = &o.AddComponent<ui::CanvasGroup>();
        group->SetAlpha(0);
        hand = &CreateObject("Hand", &o);
        hand->SetActive(false);
        finger = &o.AddComponent<TutorialFinger>();
        finger->hand = Ref<SceneObject>(*hand);
        target = &CreateObject("Target", &canvas);
        ui::EnsureRect(*target);
        target->GetTransform().SetPosition(Vector3(300, 700, 0));
    }

    float Scale() const { return finger->Transform().LocalScale().x; }
    Vector3 Where() const { return finger->Transform().Position(); }
    void Play() { finger->Play(Ref<SceneObject>(*target)); }
    // Runs until the condition holds; the simulated seconds it took.
    double Until(const std::function<bool()>& condition, double timeout = 5) {
        const double start = Time::RealtimeSinceStartup();
        EXPECT_TRUE(host.RunUntil(condition, timeout));
        return Time::RealtimeSinceStartup() - start;
    }

    HeadlessHost host{HeadlessHost::Options{.screenWidth = 1080, .screenHeight = 1920}};
    ui::CanvasGroup* group = nullptr;
    SceneObject* hand = nullptr;
    TutorialFinger* finger = nullptr;
    SceneObject* target = nullptr;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(Finger, FadesInOverTheTargetThenLoopsPressPauseReleasePauseInOnePointFourSeconds) {
    Play();
    EXPECT_EQ(Where(), Vector3(300, 700, 0));
    host.StepFrames(1);
    EXPECT_FALSE(hand->ActiveSelf()) << "the tap loop starts once the fade has ended";
    EXPECT_NEAR(Until([&] { return group->Alpha() >= 1; }), 0.1, 2 * kFrame);
    EXPECT_TRUE(hand->ActiveSelf());
    // Press 0.5 s, pause 0.2 s, release 0.5 s, pause 0.2 s, each plus at most a frame of granularity.
    EXPECT_NEAR(Until([&] { return Scale() <= finger->fingerDownScale; }), 0.5, 2 * kFrame);
    const double rest = Until([&] { return Scale() >= finger->fingerUpScale; });
    const double cycle = 0.5 + rest + Until([&] { return Scale() < finger->fingerUpScale; });
    EXPECT_GE(cycle, 1.4);
    EXPECT_LE(cycle, 1.4 + 5 * kFrame);
}

TEST_F(Finger, AtGameTimeScaleZeroStillPressesAndReleasesButTheFadeStalls) {
    Play();
    Until([&] { return group->Alpha() >= 1; });
    Time::SetTimeScale(0);
    Until([&] { return Scale() <= finger->fingerDownScale; }, 1);
    Until([&] { return Scale() >= finger->fingerUpScale; }, 1);
    finger->Stop();
    EXPECT_FALSE(hand->ActiveSelf());
    host.RunFor(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "the fade out waits for game time";
    Time::SetTimeScale(1);
    Until([&] { return group->Alpha() <= 0; }, 1);
}

TEST_F(Finger, StopBeforeTheFadeEndsNeverStartsTheLoopAndFadesOutFromWhereItWas) {
    Play();
    host.StepFrames(3);
    const float reached = group->Alpha();
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 1);
    finger->Stop();
    EXPECT_FLOAT_EQ(group->Alpha(), reached) << "a fade shows its start first";
    host.StepFrames(1);
    EXPECT_LT(group->Alpha(), reached);
    host.RunFor(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 1) << "no press ever ran";
    EXPECT_FALSE(finger->Target());
}

TEST_F(Finger, FollowsAMovedTargetFromTheNextCycleAndEndsQuietlyWhenItIsDestroyed) {
    Play();
    Until([&] { return group->Alpha() >= 1; });
    target->GetTransform().SetPosition(Vector3(500, 900, 0));
    host.RunFor(1.2);
    EXPECT_EQ(Where(), Vector3(300, 700, 0)) << "not during a cycle";
    host.RunFor(0.3);
    EXPECT_EQ(Where(), Vector3(500, 900, 0));

    LogCapture log;
    Destroy(*target);
    host.RunFor(3);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_EQ(Where(), Vector3(500, 900, 0));
    EXPECT_FLOAT_EQ(Scale(), finger->fingerUpScale) << "the loop ended with its cycle";
}

TEST_F(Finger, WithAFadeOfZeroTheLoopStartsInTheSameFrame) {
    finger->fadeDuration = 0;
    Play();
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(hand->ActiveSelf());
}

TEST_F(Finger, AfterStopTheDragLoopRunsWithTheHandOff) {
    SceneObject& end = CreateObject("End", target->Parent());
    ui::EnsureRect(end);
    end.GetTransform().SetPosition(Vector3(300, 300, 0));
    finger->lerpSpeed = 0.5f;
    finger->Stop();
    finger->Play(Ref<SceneObject>(*target), Ref<SceneObject>(end));
    Until([&] { return Where().y <= 300.5f; }, 3);
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
