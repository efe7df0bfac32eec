#include <memory>

#include "TweenFixture.h"

namespace tween_test {
namespace {

// ---- timing: by duration and by speed ----

struct TimingCase {
    const char* name;
    bool speedBased;
    float durationOrSpeed;
    Vector3 end;
    double seconds;
};

class TweenTiming : public TweenFixture, public testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, LandsOnTheEndExactlyWhenItsTimeIsUp) {
    const auto& c = GetParam();
    auto t = LocalMoveTo(transform, c.end, c.durationOrSpeed, Ease::Linear).SetSpeedBased(c.speedBased);
    host.StepFrames(Frames(c.seconds / 2));
    ExpectNear(transform.LocalPosition(), c.end * 0.5f);
    EXPECT_DOUBLE_EQ(t.Duration(), c.seconds);
    host.StepFrames(Frames(c.seconds / 2) - 1);
    EXPECT_TRUE(t.IsActive()) << "one frame early";
    host.StepFrames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(transform.LocalPosition(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenTiming,
                         testing::Values(TimingCase{"Duration5s", false, 5, {10, 0, 0}, 5},
                                         TimingCase{"Distance10AtSpeed2", true, 2, {10, 0, 0}, 5},
                                         TimingCase{"Distance5InTwoAxesAtSpeed2", true, 2, {3, 4, 0}, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, SpeedBasedDurationIsMeasuredWhenTheTweenStarts) {
    auto t = LocalMoveTo(transform, {10, 0, 0}, 2).SetSpeedBased().SetDelay(1);
    RunSeconds(0.5);
    transform.SetLocalPosition({6, 0, 0});  // during the delay: 4 units are left
    RunSeconds(0.6);
    EXPECT_DOUBLE_EQ(t.Duration(), 2.0);
}

TEST_F(TweenTiming, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    LocalMoveTo(transform, {10, 0, 0}, 1, Ease::Linear).SetDelay(0.5f);
    RunSeconds(0.25);
    transform.SetLocalPosition({4, 0, 0});
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(X(), 4) << "still waiting";
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 7, 1e-4);
}

TEST_F(TweenTiming, ScaledTweensStallAtTimeScaleZeroAndUnscaledOnesDoNot) {
    auto& other = CreateObject("unscaled").GetTransform();
    auto scaled = LocalMoveTo(transform, {1, 0, 0}, 1);
    auto unscaled = LocalMoveTo(other, {1, 0, 0}, 1).SetUnscaledTime();
    Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(other.LocalPosition(), Vector3(1, 0, 0));
    Time::SetTimeScale(1);
    RunSeconds(1);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TweenTiming, BadNumbersAreLoggedAndTheTweenEndsAtOnce) {
    LogCapture log;
    auto negative = LocalMoveTo(transform, {1, 0, 0}, -1);
    auto notANumber = ScaleTo(transform, 2.0f, std::nanf(""));
    auto noSpeed = LocalRotateTo(transform, {0, 0, 90}, 0).SetSpeedBased();
    host.StepFrames(1);
    for (const Tween* t : {&negative, &notANumber, &noSpeed}) EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
    EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 2));
}

// ---- loops ----

struct LoopCase {
    LoopType type;
    float atQuarter, atOneAndAQuarter, atEnd;
};

std::string LoopName(LoopType type) {
    switch (type) {
        case LoopType::Restart: return "Restart";
        case LoopType::Yoyo: return "Yoyo";
        case LoopType::Incremental: return "Incremental";
    }
    return "?";
}

class TweenLoops : public TweenFixture, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, SecondPlayFollowsTheLoopType) {
    const auto& c = GetParam();
    std::optional<bool> ended;
    auto running = AwaitInto(LocalMoveTo(transform, {10, 0, 0}, 1, Ease::Linear).SetLoops(2, c.type), ended);
    RunSeconds(0.25);
    EXPECT_NEAR(X(), c.atQuarter, 1e-4);
    RunSeconds(1);
    EXPECT_NEAR(X(), c.atOneAndAQuarter, 1e-4);
    RunSeconds(0.75);
    EXPECT_FLOAT_EQ(X(), c.atEnd);
    EXPECT_EQ(ended, true);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         testing::Values(LoopCase{LoopType::Restart, 2.5f, 2.5f, 10},
                                         LoopCase{LoopType::Yoyo, 2.5f, 7.5f, 0},
                                         LoopCase{LoopType::Incremental, 2.5f, 12.5f, 20}),
                         [](const auto& info) { return LoopName(info.param.type); });

TEST_F(TweenLoops, EndlessLoopsNeverComplete) {
    bool completed = false;
    auto t = LocalMoveTo(transform, {10, 0, 0}, 0.5f, Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    RunSeconds(10.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(X(), 5, 1e-3) << "play 20 runs forwards again";
}

// ---- ends: completion, kills, destroyed targets ----

class TweenEnds : public TweenFixture {
protected:
    Tween Watched(Tween t) {
        return t.OnComplete([this] { calls.push_back("complete"); }).OnKill([this] { calls.push_back("kill"); });
    }
    std::vector<std::string> calls;
    std::optional<bool> ended;
};

using Calls = std::vector<std::string>;

TEST_F(TweenEnds, CompletionRunsTheCompletionThenTheKillCallbackAndResumesTheAwaiter) {
    auto running = AwaitInto(Watched(LocalMoveTo(transform, {1, 0, 0}, 0.5f)), ended);
    RunSeconds(0.5);
    EXPECT_EQ(calls, (Calls{"complete", "kill"}));
    EXPECT_EQ(ended, true);
    EXPECT_TRUE(running.IsDone());
}

TEST_F(TweenEnds, KillWithoutCompletionStopsWhereItStandsWithoutTheCompletionCallback) {
    auto t = Watched(LocalMoveTo(transform, {10, 0, 0}, 1, Ease::Linear));
    auto running = AwaitInto(t, ended);
    RunSeconds(0.5);
    t.Kill();
    EXPECT_EQ(calls, (Calls{"kill"}));
    EXPECT_EQ(ended, false) << "the awaiter resumes, and nothing is thrown into it";
    RunSeconds(1);
    EXPECT_NEAR(X(), 5, 1e-4);
}

TEST_F(TweenEnds, KillWithCompletionJumpsToTheEndOfTheLastPlay) {
    auto t = Watched(LocalMoveTo(transform, {10, 0, 0}, 1).SetLoops(3, LoopType::Incremental));
    auto running = AwaitInto(t, ended);
    RunSeconds(0.5);
    t.Kill(true);
    EXPECT_EQ(calls, (Calls{"complete", "kill"}));
    EXPECT_EQ(ended, true);
    EXPECT_FLOAT_EQ(X(), 30);
}

TEST_F(TweenEnds, CompletingAnEndlessTweenEndsItAtTheEndOfItsCurrentPlay) {
    auto t = LocalMoveTo(transform, {10, 0, 0}, 1).SetLoops(-1, LoopType::Incremental);
    RunSeconds(2.5);
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(X(), 30);
}

TEST_F(TweenEnds, DestroyedTargetEndsTheTweenSilently) {
    LogCapture log;
    auto running = AwaitInto(Watched(LocalMoveTo(transform, {10, 0, 0}, 1)), ended);
    auto& delayed = CreateObject("delayed");
    std::optional<bool> delayedEnded;
    auto waiting = AwaitInto(LocalMoveTo(delayed.GetTransform(), {1, 0, 0}, 1).SetDelay(5), delayedEnded);
    RunSeconds(0.5);
    Destroy(object);
    Destroy(delayed);
    host.StepFrames(2);
    EXPECT_EQ(calls, (Calls{"kill"})) << "no completion for a lost target";
    EXPECT_EQ(ended, false);
    EXPECT_EQ(delayedEnded, false) << "a target lost during the delay ends the tween too";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);
}

TEST_F(TweenEnds, KillingOneTargetsTweensLeavesOtherTargetsRunning) {
    auto& other = CreateObject("other").GetTransform();
    auto move = Watched(LocalMoveTo(transform, {10, 0, 0}, 1));
    auto scale = ScaleTo(transform, 3.0f, 1);
    auto untouched = LocalMoveTo(other, {10, 0, 0}, 1, Ease::Linear);
    RunSeconds(0.5);
    EXPECT_EQ(TweenCount(transform), 2);
    EXPECT_EQ(KillTweensOf(transform), 2);
    EXPECT_EQ(calls, (Calls{"kill"}));
    EXPECT_FALSE(IsTweening(transform));
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_NEAR(other.LocalPosition().x, 5, 1e-4);
    RunSeconds(0.5);
    EXPECT_EQ(other.LocalPosition(), Vector3(10, 0, 0));
    EXPECT_TRUE(untouched.IsComplete());
}

TEST_F(TweenEnds, KillingATargetWithCompletionLandsEveryTweenOnItsEnd) {
    Watched(LocalMoveTo(transform, {10, 0, 0}, 1));
    ScaleTo(transform, 3.0f, 1);
    RunSeconds(0.2);
    KillTweensOf(transform, true);
    EXPECT_EQ(calls, (Calls{"complete", "kill"}));
    EXPECT_EQ(transform.LocalPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(transform.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenEnds, CallbacksMayKillAndStartTweens) {
    // The landing squash of a fall: a completion that starts the next tween on the same target.
    Tween next;
    LocalMoveTo(transform, {0, -3, 0}, 0.5f).OnComplete([&] {
        KillTweensOf(transform);
        next = ScaleYTo(transform, 0.8f, 0.2f).SetLoops(2, LoopType::Yoyo);
    });
    RunSeconds(0.5);
    ASSERT_TRUE(next.IsActive());
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.8f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 1.0f);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenEnds, AFailingSetterEndsItsTweenWithALoggedError) {
    LogCapture log;
    auto failing = FloatTo(
        object, [] { return 0.0f; }, [](float) { throw MissingObjectError("The camera has been destroyed."); }, 1,
        1);
    auto fine = LocalMoveTo(transform, {1, 0, 0}, 1);
    host.StepFrames(1);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(fine.IsActive()) << "the frame goes on";
    EXPECT_TRUE(log.Contains("The camera has been destroyed."));
}

// ---- awaiting ----

class TweenAwaiting : public TweenFixture {};

Task<> PopThenMark(Transform& t, bool& done) {
    co_await ScaleTo(t, 0.9f, 0.5f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    done = true;
}

TEST_F(TweenAwaiting, ARoutineResumesInTheFrameTheTweenCompletes) {
    bool done = false;
    auto routine = PopThenMark(transform, done);
    host.StepFrames(Frames(0.5) - 1);
    EXPECT_FALSE(done);
    host.StepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(transform.LocalScale(), Vector3(0.9f, 0.9f, 0.9f));
}

Task<> AwaitWithToken(Tween t, CancellationToken token, bool& cancelled) {
    try {
        co_await t.WithCancellation(token);
    } catch (const CancelledError&) {
        cancelled = true;
    }
}

TEST_F(TweenAwaiting, AFiredTokenEndsTheWaitButNotTheTween) {
    CancellationSource source;
    bool cancelled = false;
    auto t = LocalMoveTo(transform, {1, 0, 0}, 1);
    auto routine = AwaitWithToken(t, source.Token(), cancelled);
    RunSeconds(0.5);
    source.Cancel();
    host.StepFrames(1);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenAwaiting, EmptyAndEndedHandlesEndTheWaitAtOnce) {
    std::optional<bool> empty, ended;
    auto a = AwaitInto(Tween(), empty);
    EXPECT_EQ(empty, false);
    auto t = LocalMoveTo(transform, {1, 0, 0}, 0);
    host.StepFrames(1);
    auto b = AwaitInto(t, ended);
    EXPECT_EQ(ended, true);
}

struct Sentinel {
    bool& destroyed;
    ~Sentinel() { destroyed = true; }
};

Task<> SpinForEver(Transform& t, bool& unwound, int& kills) {
    Sentinel s{unwound};
    while (true) co_await LocalRotateTo(t, {0, 0, 180}, 0.25f).OnKill([&kills] { ++kills; });
}

TEST(TweenShutdown, EndingTheRuntimeUnwindsRoutinesThatAwaitTweens) {
    bool unwound = false;
    int kills = 0;
    {
        HeadlessHost host;
        auto routine = SpinForEver(CreateObject("fan").GetTransform(), unwound, kills);
        host.StepFrames(60);
        EXPECT_EQ(kills, 4) << "plays follow each other without a gap; the fifth is running";
        routine.Forget();
    }
    EXPECT_TRUE(unwound);
    EXPECT_EQ(kills, 4) << "no callbacks while the runtime ends";
}

// ---- rewind and restart ----

class TweenReplay : public TweenFixture {};

TEST_F(TweenReplay, RestartGoesBackToTheStartAndRunsTheWholeDurationAgain) {
    auto t = LocalMoveTo(transform, {10, 0, 0}, 1, Ease::Linear).SetDelay(0.5f);
    RunSeconds(1);
    EXPECT_NEAR(X(), 5, 1e-4);
    t.Restart();
    EXPECT_FLOAT_EQ(X(), 0);
    RunSeconds(1);
    EXPECT_NEAR(X(), 5, 1e-4) << "the delay runs again";
    RunSeconds(0.5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenReplay, RewindPausesAtTheStartUntilPlayed) {
    auto t = LocalMoveTo(transform, {10, 0, 0}, 1, Ease::Linear);
    RunSeconds(0.5);
    t.Rewind();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    RunSeconds(0.25);
    EXPECT_NEAR(X(), 2.5, 1e-4);
}

TEST_F(TweenReplay, ATweenKeptAfterCompletionCanBeRestartedAndAwaitedAgain) {
    int completions = 0;
    auto t = ScaleTo(transform, 0.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    std::optional<bool> first, second;
    auto a = AwaitInto(t, first);
    RunSeconds(0.5);
    EXPECT_EQ(first, true);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(transform.LocalScale(), Vector3::One());
    auto b = AwaitInto(t, second);
    EXPECT_FALSE(second.has_value());
    RunSeconds(0.5);
    EXPECT_EQ(second, true);
    EXPECT_EQ(completions, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace tween_test
