#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Starts a wait from inside frame `startFrame` (in OnFrame, before the update phase) and notes the frame
// in which the routine resumed.
class WaitStarter : public Component {
public:
    WaitStarter(std::int64_t startFrame, std::function<WaitAwaiter()> wait)
        : _startFrame(startFrame), _wait(std::move(wait)) {}
    std::int64_t resumedIn = -1;

protected:
    void OnFrame() override {
        if (Time::FrameCount() == _startFrame) Run().Forget(*this);
    }

private:
    Task<> Run() {
        co_await _wait();
        resumedIn = Time::FrameCount();
    }
    std::int64_t _startFrame;
    std::function<WaitAwaiter()> _wait;
};

constexpr std::int64_t kNever = -1;

struct WaitCase {
    const char* name;
    double step;
    float timeScale;
    std::function<WaitAwaiter()> wait;
    std::int64_t framesAfterStart;  // resumes in frame k + this, or kNever
};

class WaitTiming : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, ResumesInTheFirstFrameWhereTheCountedTimeReachesTheWait) {
    const WaitCase& c = GetParam();
    HeadlessHost host(HeadlessHost::Options{.step = c.step});
    Time::SetTimeScale(c.timeScale);
    constexpr std::int64_t k = 3;
    auto& starter = CreateObject("starter").AddComponent<WaitStarter>(k, c.wait);
    host.StepFrames(40);
    EXPECT_EQ(starter.resumedIn, c.framesAfterStart == kNever ? -1 : k + c.framesAfterStart);
}

// A frame of 1/60 s adds 16.67 ms: 100 ms are reached with the 6th frame after the start.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitTiming,
    testing::Values(WaitCase{"Delay100ms", 1.0 / 60, 1, [] { return Delay(100ms); }, 6},
                    WaitCase{"Delay100msAtHalfSpeed", 1.0 / 60, 0.5f, [] { return Delay(100ms); }, 12},
                    WaitCase{"Delay100msIn30msFrames", 0.03, 1, [] { return Delay(100ms); }, 4},
                    WaitCase{"Delay0", 1.0 / 60, 1, [] { return Delay(0ms); }, 1},
                    WaitCase{"Seconds0", 1.0 / 60, 1, [] { return WaitSeconds(0); }, 1},
                    WaitCase{"SecondsRoundDownToZero", 1.0 / 60, 1, [] { return WaitSeconds(0.0004); }, 1},
                    WaitCase{"SecondsRoundUpTo17ms", 1.0 / 60, 1, [] { return WaitSeconds(0.0166); }, 2},
                    WaitCase{"SecondsNaNIsNoWait", 1.0 / 60, 1, [] { return WaitSeconds(std::nan("")); }, 1},
                    WaitCase{"SecondsInfinityNeverEnds", 1.0 / 60, 1,
                             [] { return WaitSeconds(std::numeric_limits<double>::infinity()); }, kNever},
                    WaitCase{"UnscaledIgnoresHalfSpeed", 1.0 / 60, 0.5f,
                             [] { return Delay(100ms, ClockKind::Unscaled); }, 6},
                    WaitCase{"RealIgnoresHalfSpeed", 1.0 / 60, 0.5f, [] { return Delay(100ms, ClockKind::Real); }, 6},
                    WaitCase{"UnscaledRunsAtTimeScale0", 1.0 / 60, 0,
                             [] { return Delay(100ms, ClockKind::Unscaled); }, 6},
                    WaitCase{"RealRunsAtTimeScale0", 1.0 / 60, 0, [] { return Delay(100ms, ClockKind::Real); }, 6},
                    WaitCase{"ScaledStallsAtTimeScale0", 1.0 / 60, 0, [] { return Delay(100ms); }, kNever},
                    WaitCase{"NextFrame", 1.0 / 60, 1, [] { return NextFrame(); }, 1},
                    WaitCase{"YieldBeforeTheUpdatePhaseResumesThisFrame", 1.0 / 60, 1, [] { return Yield(); }, 0},
                    WaitCase{"WaitUntilTrueTestsFromThisUpdatePhase", 1.0 / 60, 1,
                             [] { return WaitUntil([] { return true; }); }, 0},
                    WaitCase{"WaitWhileUntilFrame10", 1.0 / 60, 1,
                             [] { return WaitWhile([] { return Time::FrameCount() < 10; }); }, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// A routine that is resumed in the update phase and waits again is looked at from the next frame on.
TEST(Waits, YieldAndNextFrameFromTheUpdatePhaseResumeInTheNextFrame) {
    HeadlessHost host;
    std::vector<std::int64_t> frames;
    auto routine = [&]() -> Task<> {
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
        co_await Yield();
        frames.push_back(Time::FrameCount());
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
        co_await Delay(0ms);
        frames.push_back(Time::FrameCount());
    };
    Task<> t = routine();
    host.StepFrames(6);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(t.IsDone());
}

TEST(Waits, TimeScaleZeroStallsAScaledDelayUntilTimeRunsAgain) {
    HeadlessHost host;
    bool resumed = false;
    auto routine = [&]() -> Task<> {
        co_await Delay(100ms);
        resumed = true;
    };
    Task<> t = routine();
    host.StepFrames(3);  // 50 ms counted
    Time::SetTimeScale(0);
    host.StepFrames(600);
    EXPECT_FALSE(resumed);
    Time::SetTimeScale(1);
    host.StepFrames(2);
    EXPECT_FALSE(resumed);
    host.StepFrames(1);
    EXPECT_TRUE(resumed);
}

Task<int> AfterFrames(int frames, int value, bool fail = false) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (fail) throw std::runtime_error("failed after " + std::to_string(frames));
    co_return value;
}

Task<> Discard(Task<int> t) { co_await std::move(t); }

TEST(WhenAll, EndsWithTheLastTask) {
    HeadlessHost host;
    std::int64_t endedIn = -1;
    auto routine = [&]() -> Task<> {
        co_await WhenAll(Discard(AfterFrames(1, 0)), Discard(AfterFrames(4, 0)), Discard(AfterFrames(2, 0)));
        endedIn = Time::FrameCount();
    };
    Task<> t = routine();
    host.StepFrames(10);
    EXPECT_EQ(endedIn, 4);
}

TEST(WhenAll, WaitsForAllThenRethrowsTheFirstFault) {
    HeadlessHost host;
    std::int64_t endedIn = -1;
    std::string caught;
    auto routine = [&]() -> Task<> {
        try {
            co_await WhenAll(Discard(AfterFrames(3, 0, true)), Discard(AfterFrames(1, 0, true)),
                             Discard(AfterFrames(5, 0)));
        } catch (const std::exception& e) {
            caught = e.what();
        }
        endedIn = Time::FrameCount();
    };
    Task<> t = routine();
    host.StepFrames(10);
    EXPECT_EQ(endedIn, 5);
    EXPECT_EQ(caught, "failed after 3") << "the first in list order";
}

TEST(Awaiting, AFaultInAnAwaitedTaskReachesItsAwaiter) {
    HeadlessHost host;
    LogCapture log;
    std::string caught;
    auto routine = [&]() -> Task<> {
        try {
            co_await AfterFrames(2, 0, true);
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    routine().Forget();
    host.StepFrames(3);
    EXPECT_EQ(caught, "failed after 2");
    EXPECT_TRUE(log.Lines().empty()) << "a handled fault is not logged";
}

TEST(Awaiting, ASecondAwaiterOfOneTaskFailsInsteadOfHangingTheFirst) {
    HeadlessHost host;
    Task<int> shared = AfterFrames(2, 7);
    int first = 0;
    std::string second;
    auto awaitFirst = [&]() -> Task<> { first = co_await shared; };
    auto awaitSecond = [&]() -> Task<> {
        try {
            co_await shared;
        } catch (const std::logic_error& e) {
            second = e.what();
        }
    };
    Task<> a = awaitFirst();
    Task<> b = awaitSecond();
    host.StepFrames(3);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, "A task can be awaited only once.");
    EXPECT_TRUE(a.IsDone() && b.IsDone());
}

TEST(Awaiting, ValuesAndContinuationsFlowThrough) {
    HeadlessHost host;
    int result = 0;
    auto routine = [&]() -> Task<> {
        const int a = co_await AfterFrames(1, 20);
        result = co_await ContinueWith(AfterFrames(2, a), [](int v) { return v + 1; });
        co_await ContinueWith(Task<>::Completed(), [&] { result *= 2; });
    };
    Task<> t = routine();
    host.StepFrames(4);
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(result, 42);
}

TEST(Awaiting, AnEagerTaskRunsUpToItsFirstWaitAtOnce) {
    HeadlessHost host;
    std::vector<std::string> steps;
    auto routine = [&]() -> Task<> {
        steps.push_back("start");
        co_await NextFrame();
        steps.push_back("resumed");
    };
    Task<> t = routine();
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    host.StepFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "resumed"}));
}

TEST(Awaiting, APredicateThatThrowsEndsTheWaitingRoutineWithItsFault) {
    HeadlessHost host;
    LogCapture log;
    auto routine = []() -> Task<> {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
    };
    routine().Forget("predicate test");
    host.StepFrames(1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "bad predicate");
    EXPECT_EQ(log.Lines()[0].context, "predicate test");
}

// ---- cancellation ----

class Sleeper : public Component {};

Task<> SleepLong(CancellationToken token, bool& ended) {
    try {
        co_await Delay(std::chrono::hours(1), token);
    } catch (const CancelledError&) {
        ended = true;
        throw;
    }
}

struct TokenCase {
    const char* name;
    bool inactiveNeverWoken;
};

class DestroyToken : public testing::TestWithParam<TokenCase> {};

TEST_P(DestroyToken, CancelsAWaitingRoutineQuietlyWhenTheObjectIsDestroyed) {
    HeadlessHost host;
    LogCapture log;
    auto& object = CreateObject("sleeper");
    if (GetParam().inactiveNeverWoken) object.SetActive(false);
    auto& sleeper = object.AddComponent<Sleeper>();
    EXPECT_EQ(sleeper.IsWoken(), !GetParam().inactiveNeverWoken);
    bool ended = false;
    SleepLong(sleeper.DestroyToken(), ended).Forget(sleeper);
    host.StepFrames(2);
    EXPECT_FALSE(ended);
    Destroy(object);
    host.StepFrames(1);  // removed at the end of this frame
    EXPECT_FALSE(ended);
    host.StepFrames(1);  // the cancellation is seen in the next update phase
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.Lines().empty()) << "a cancelled routine ends quietly";
}

INSTANTIATE_TEST_SUITE_P(Table, DestroyToken,
                         testing::Values(TokenCase{"ActiveObject", false}, TokenCase{"InactiveNeverWoken", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cancellation, AnAwaiterSeesCancelledErrorAndAForgottenOneStaysQuiet) {
    HeadlessHost host;
    LogCapture log;
    CancellationSource source;
    bool ended = false;
    bool sawCancel = false;
    auto awaiter = [&]() -> Task<> {
        try {
            co_await SleepLong(source.Token(), ended);
        } catch (const CancelledError&) {
            sawCancel = true;
        }
    };
    Task<> watched = awaiter();
    SleepLong(source.Token(), ended).Forget();
    host.StepFrames(1);
    source.Cancel();
    host.StepFrames(1);
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Cancellation, AnAlreadyCancelledTokenEndsTheWaitAtOnce) {
    HeadlessHost host;
    CancellationSource source;
    source.Cancel();
    bool ended = false;
    Task<> t = SleepLong(source.Token(), ended);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(t.IsFaulted());
}

}  // namespace
