#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Counts live routine frames, so a test can see that every frame has unwound.
struct FrameProbe {
    static inline int alive = 0;
    FrameProbe() { ++alive; }
    ~FrameProbe() { --alive; }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
};

class Target : public Component {};

class User : public Component {
public:
    Ref<Target> target;
    Task<> UseAfterFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        target->Object().SetName("touched");
    }
};

class FrameCounter : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

TEST(MissingObject, EndsOnlyTheRoutineThatUsedTheDeadRefAndIsLogged) {
    HeadlessHost host;
    LogCapture log;
    auto& targetObject = CreateObject("target");
    auto& user = CreateObject("user").AddComponent<User>();
    user.target = targetObject.AddComponent<Target>();
    auto& counter = CreateObject("counter").AddComponent<FrameCounter>();
    bool otherFinished = false;
    auto other = [&]() -> Task<> {
        co_await NextFrame();
        co_await NextFrame();
        otherFinished = true;
    };
    user.UseAfterFrames(2).Forget(user);
    other().Forget();
    Destroy(targetObject);
    host.StepFrames(3);
    EXPECT_FALSE(user.target);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "The Target has been destroyed or was never set.");
    EXPECT_EQ(log.Lines()[0].context, "user (User)");
    EXPECT_TRUE(otherFinished);
    EXPECT_EQ(counter.frames, 3) << "the frames after the fault run";
}

// ---- a routine whose object is removed while it waits ----

class Walker : public Component {
public:
    static inline int walked = 0;
    int steps = 0;
    Task<> Walk(bool touchObjectAfterwards) {
        FrameProbe probe;
        co_await Delay(100ms);
        walked = ++steps;  // the component's own fields stay usable
        if (touchObjectAfterwards) Transform().SetLocalPosition({1, 2});
    }
};

TEST(RemovedWhileWaiting, AMemberRoutineGoesOnAndFailsCleanlyOnTheObject) {
    HeadlessHost host;
    LogCapture log;
    auto& walker = CreateObject("walker").AddComponent<Walker>();
    Ref<Walker> ref(walker);
    walker.Walk(true).Forget(walker);
    Destroy(walker.Object());
    host.StepFrames(1);
    EXPECT_FALSE(ref) << "removed: refs test false";
    EXPECT_EQ(host.GetRuntime().RemovedButPinnedCount(), 1u) << "kept in memory for the waiting routine";
    Walker::walked = 0;
    host.StepFrames(6);
    EXPECT_EQ(Walker::walked, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "The Walker on walker has been destroyed.");
    EXPECT_EQ(log.Lines()[0].context, "walker (Walker)");
    host.StepFrames(1);
    EXPECT_EQ(host.GetRuntime().RemovedButPinnedCount(), 0u);
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST(RemovedWhileWaiting, ARoutineThatLeavesTheObjectAloneEndsQuietly) {
    HeadlessHost host;
    LogCapture log;
    auto& walker = CreateObject("walker").AddComponent<Walker>();
    walker.Walk(false).Forget(walker);
    Destroy(walker.Object());
    host.StepFrames(8);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(host.GetRuntime().RemovedButPinnedCount(), 0u);
}

// ---- routines of a component ----

class Runner : public Component {
public:
    std::vector<std::string> notes;
    void Begin(std::string label, int frames) {
        StartRoutine([this, label, frames](CancellationToken token) -> Task<> {
            FrameProbe probe;
            for (int i = 0; i < frames; ++i) co_await NextFrame(token);
            notes.push_back(label + " done");  // captures outlive the call that started the routine
        });
    }
};

class ComponentRoutines : public testing::Test {
protected:
    HeadlessHost host;
    LogCapture log;
    SceneObject& object = CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(ComponentRoutines, RunToTheirEndWithTheirCaptures) {
    runner.Begin("a", 2);
    runner.Begin("b", 1);
    host.StepFrames(3);
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"b done", "a done"}));
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(ComponentRoutines, StopAllRoutinesEndsThemQuietlyAndLaterOnesRun) {
    runner.Begin("a", 3);
    runner.Begin("b", 3);
    host.StepFrames(1);
    runner.StopAllRoutines();
    runner.Begin("c", 1);
    host.StepFrames(4);
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"c done"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(ComponentRoutines, DeactivationStopsThemAndReactivationDoesNotRestartThem) {
    runner.Begin("a", 3);
    host.StepFrames(1);
    object.SetActive(false);
    object.SetActive(true);
    host.StepFrames(4);
    EXPECT_TRUE(runner.notes.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ComponentRoutines, DestructionStopsThem) {
    runner.Begin("a", 3);
    Destroy(object);
    host.StepFrames(5);
    EXPECT_EQ(FrameProbe::alive, 0);
    EXPECT_EQ(host.GetRuntime().RemovedButPinnedCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ComponentRoutines, CannotStartOnAnInactiveObject) {
    object.SetActive(false);
    runner.Begin("a", 0);
    host.StepFrames(1);
    EXPECT_TRUE(runner.notes.empty());
    EXPECT_TRUE(log.Contains("could not be started because the object runner is inactive"));
}

// ---- forgotten routines ----

Task<> FailAfter(int frames, bool unknown = false) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (unknown) throw 42;
    throw std::runtime_error("broke after " + std::to_string(frames));
}

TEST(Forgotten, AFaultGoesToTheErrorLogWithTheContext) {
    HeadlessHost host;
    LogCapture log;
    FailAfter(1).Forget("scorer");
    FailAfter(0, true).Forget();
    host.StepFrames(1);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].message, "A routine failed with an unknown error.");
    EXPECT_EQ(log.Lines()[1].message, "broke after 1");
    EXPECT_EQ(log.Lines()[1].context, "scorer");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
}

TEST(Forgotten, ATaskDroppedWithoutAwaitCountsAsForgotten) {
    HeadlessHost host;
    LogCapture log;
    { Task<> pending = FailAfter(1); }  // dropped while it waits
    {
        Task<> failed = FailAfter(0);  // dropped after its fault
        EXPECT_TRUE(failed.IsFaulted());
        EXPECT_EQ(log.Lines().size(), 0u) << "not reported while somebody could still await it";
    }
    EXPECT_EQ(log.Count("broke after 0"), 1);
    host.StepFrames(1);
    EXPECT_EQ(log.Count("broke after 1"), 1);
}

// ---- repeating calls ----

struct RepeatCase {
    const char* name;
    double delay, period;
    std::vector<std::int64_t> expectedFrames;  // the first calls
};

class Repeating : public testing::TestWithParam<RepeatCase> {};

TEST_P(Repeating, FirstCallAfterTheDelayThenEveryPeriodAtMostOncePerFrame) {
    const RepeatCase& c = GetParam();
    HeadlessHost host;
    auto& owner = CreateObject("owner").AddComponent<Target>();
    std::vector<std::int64_t> frames;
    owner.InvokeRepeating([&] { frames.push_back(Time::FrameCount()); }, c.delay, c.period);
    host.RunUntil([&] { return frames.size() >= c.expectedFrames.size(); }, 5);
    EXPECT_EQ(frames, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Table, Repeating,
                         testing::Values(RepeatCase{"HalfSecondThenQuarter", 0.5, 0.25, {30, 45, 60, 75}},
                                         RepeatCase{"NoDelayNoPeriod", 0, 0, {1, 2, 3}},
                                         RepeatCase{"PeriodBelowAFrame", 0.1, 0.001, {6, 7, 8}},
                                         RepeatCase{"WholeSeconds", 1, 1, {60, 120}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RepeatingCalls, StopWithCancelInvokeWithTheOwnerAndStallAtTimeScale0) {
    HeadlessHost host;
    LogCapture log;
    auto& a = CreateObject("a").AddComponent<Target>();
    auto& b = CreateObject("b").AddComponent<Target>();
    int aCalls = 0, bCalls = 0;
    a.InvokeRepeating([&] { ++aCalls; }, 0, 0);
    b.InvokeRepeating([&] { ++bCalls; }, 0, 0);
    host.StepFrames(2);
    Time::SetTimeScale(0);
    host.StepFrames(5);
    EXPECT_EQ(aCalls, 2);
    Time::SetTimeScale(1);
    a.CancelInvoke();
    Destroy(b.Object());
    host.StepFrames(3);
    EXPECT_EQ(aCalls, 2);
    EXPECT_EQ(bCalls, 3) << "the frame of the Destroy still calls";
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RepeatingCalls, AFaultIsLoggedAndTheCallGoesOn) {
    HeadlessHost host;
    LogCapture log;
    auto& a = CreateObject("a").AddComponent<Target>();
    int calls = 0;
    a.InvokeRepeating(
        [&] {
            ++calls;
            throw std::runtime_error("tick failed");
        },
        0, 0);
    host.StepFrames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count("tick failed"), 2);
    EXPECT_EQ(log.Lines()[0].context, "a (Target)");
}

// ---- teardown ----

class Stubborn : public Component {
public:
    Task<> Sleep() {
        FrameProbe probe;
        co_await Delay(std::chrono::hours(1));
    }

protected:
    void OnDestroyed() override { Sleep().Forget(*this); }  // started while the runtime ends
};

Task<> Inner() {
    FrameProbe probe;
    co_await WaitUntil([] { return false; });
}

Task<> Outer() {
    FrameProbe probe;
    co_await Inner();
}

Task<> CatchesAndWaitsAgain() {
    FrameProbe probe;
    try {
        co_await Delay(std::chrono::hours(1));
    } catch (const CancelledError&) {
    }
    co_await NextFrame();
}

TEST(Teardown, EndingTheRuntimeUnwindsEveryWaitingRoutine) {
    {
        HeadlessHost host;
        LogCapture log;
        host.GetRuntime().RegisterBuildScene(0, "empty", [] {});
        auto& kept = CreateObject("kept");
        KeepAcrossLoads(kept);
        kept.AddComponent<Stubborn>().Sleep().Forget();
        auto& removed = CreateObject("removed").AddComponent<Walker>();
        removed.Walk(true).Forget(removed);
        Destroy(removed.Object());
        CreateObject("runner").AddComponent<Runner>().Begin("r", 1000);
        Outer().Forget();
        CatchesAndWaitsAgain().Forget();
        auto loader = []() -> Task<> {
            FrameProbe probe;
            co_await LoadScene(0);
            co_await Delay(std::chrono::hours(1));
        };
        loader().Forget();
        host.StepFrames(2);
        EXPECT_GT(FrameProbe::alive, 5);
        EXPECT_EQ(host.GetRuntime().RemovedButPinnedCount(), 1u);
    }
    EXPECT_EQ(FrameProbe::alive, 0);
}

}  // namespace
