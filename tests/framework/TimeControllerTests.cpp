/*
 * Checks countdown timers and the one-second interval event by running the headless clock and
 * noting when callbacks fire. A timer belongs to an owner component, ticks at once on the first
 * frame and then about each second of game time, and leaves the controller's array when its ticks
 * are used up or its owner is gone. Time scale 0 holds back the later ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/IntervalUpdater.h"
#include "framework/TimeController.h"

using namespace engine;
using Kelo::TimeController;
using Kelo::TimeExtensionMethods;

namespace {

class Owner : public Component {};

class Timers : public testing::Test {
protected:
    Owner& MakeOwner() { return CreateObject("owner").AddComponent<Owner>(); }
    HeadlessHost host;
    LogCapture log;
    std::vector<double> calls;  // game time of each callback
    // The callback captures the fixture, so it may only run while the test is alive.
    std::function<void()> Record() {
        return [this] { calls.push_back(Time::Now()); };
    }
};

// Three ticks fall at about 0, 1 and 2 s, so the single callback comes two seconds after the first
// frame, not three.
TEST_F(Timers, EndsOnTheThirdTickAboutTwoSecondsAfterTheFirstFrame) {
    Owner& owner = MakeOwner();
    TimeExtensionMethods::KeCreateTimeData(owner, 3, Record());
    host.StepFrames(1);
    const double firstFrame = Time::Now();
    host.RunFor(1.5);
    EXPECT_TRUE(calls.empty());
    host.RunFor(2);
    ASSERT_EQ(calls.size(), 1u);
    // Each tick comes a second and a frame or two (float countdown) after the last.
    EXPECT_GE(calls[0] - firstFrame, 2.0);
    EXPECT_LE(calls[0] - firstFrame, 2.0 + 4 * host.Step() + 1e-6);
    EXPECT_TRUE(TimeController::Instance()->timeDataArray.empty());
}

TEST_F(Timers, EverySecondTimerCallsOnEachTickAndDropsAGoneOwnerWithOneLine) {
    Owner& owner = MakeOwner();
    TimeExtensionMethods::KeCreateTimeData(owner, 3, Record(), true);
    host.RunFor(3.5);
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    Owner& doomed = MakeOwner();
    TimeExtensionMethods::KeCreateTimeData(doomed, 3, Record(), true);
    // Waits for the first tick, so the owner is destroyed with two ticks still to come.
    ASSERT_TRUE(host.RunUntil([&] { return calls.size() == 1; }, 2));
    Destroy(doomed.Object());
    host.RunFor(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(log.Count("KELO : TimeData target is null or destroyed"), 1);
    EXPECT_TRUE(TimeController::Instance()->timeDataArray.empty());
}

TEST_F(Timers, ZeroTimeScaleStopsTicksAfterTheFirst) {
    Owner& owner = MakeOwner();
    TimeExtensionMethods::KeCreateTimeData(owner, 2, Record(), true);
    // The first tick needs no game time to pass; the second one would.
    Time::SetTimeScale(0);
    host.RunFor(5);
    EXPECT_EQ(calls.size(), 1u);
    Time::SetTimeScale(1);
}

TEST_F(Timers, ACallbackThatRegistersATimerDoesNotTickItTheSameTick) {
    Owner& owner = MakeOwner();
    auto& controller = *TimeController::Instance();
    controller.CreateTimeData(owner, 1, [&] { controller.CreateTimeData(owner, 1, Record()); });
    host.StepFrames(1);
    EXPECT_TRUE(calls.empty());
    // The outer timer had one tick and is finished, so the one left is the timer its callback
    // added, still unticked.
    EXPECT_EQ(controller.timeDataArray.size(), 1u);
    host.RunFor(1.2);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Timers, IntervalEventEverySecondFreshListenersOnWakeNoneAtZeroScale) {
    int stale = 0;
    // Added before the updater wakes, which discards earlier listeners; this one must stay at 0.
    IntervalUpdater::OnIntervalElapsed().AddListener([&] { ++stale; });
    CreateObject("interval").AddComponent<IntervalUpdater>();
    int beats = 0;
    IntervalUpdater::OnIntervalElapsed().AddListener([&] { ++beats; });
    // The extra 0.05 s leaves room for the third beat to land.
    host.RunFor(3.05);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(stale, 0);
    Time::SetTimeScale(0);
    host.RunFor(3);
    EXPECT_EQ(beats, 3);
    Time::SetTimeScale(1);
}

}  // namespace
