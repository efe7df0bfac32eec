// Walks over a tree that call hooks (activation, deactivation, removal, the end of a construction scope)
// reuse their handle lists; a hook may start another walk in the middle of one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/tasks/Awaitables.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

class Noter : public Component {
public:
    Noter(Calls& calls, std::string tag) : _calls(calls), _tag(std::move(tag)) {}
    std::function<void()> onDisable;
    std::function<void()> onWake;

protected:
    void OnWake() override {
        Note("wake");
        if (onWake) onWake();
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override {
        Note("disable");
        if (onDisable) onDisable();
    }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) { _calls.push_back(_tag + ":" + what); }
    Calls& _calls;
    std::string _tag;
};

class HookWalk : public testing::Test {
protected:
    Noter& Add(SceneObject& o, const std::string& tag) { return o.AddComponent<Noter>(calls, tag); }
    Calls calls;
    HeadlessHost host;
};

TEST_F(HookWalk, AWalkStartedByAHookLeavesTheOuterWalkWhole) {
    auto& a = CreateObject("a");
    Add(a, "a1");
    auto& chain = Add(a, "a2");
    Add(CreateObject("a child", &a), "a3");
    auto& b = CreateObject("b");
    Add(b, "b1");
    Add(CreateObject("b child", &b), "b2");
    chain.onDisable = [&] { b.SetActive(false); };
    calls.clear();

    a.SetActive(false);
    EXPECT_EQ(calls, (Calls{"a1:disable", "a2:disable", "b1:disable", "b2:disable", "a3:disable"}));

    calls.clear();
    chain.onDisable = [&] { Destroy(b); };
    a.SetActive(true);
    a.SetActive(false);
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"a1:enable", "a2:enable", "a3:enable", "a1:disable", "a2:disable", "a3:disable",
                            "b1:destroyed", "b2:destroyed"}));
}

TEST_F(HookWalk, ALaterWalkReachesOnlyItsOwnTree) {
    auto& kept = CreateObject("kept");
    Add(kept, "kept");
    Add(CreateObject("kept child", &kept), "kept child");
    auto& gone = CreateObject("gone");
    Add(gone, "gone");
    kept.SetActive(false);
    calls.clear();

    Destroy(gone);
    host.StepFrames(1);
    kept.SetActive(true);
    EXPECT_EQ(calls, (Calls{"gone:disable", "gone:destroyed", "kept:enable", "kept child:enable"}));
}

TEST_F(HookWalk, AScopeOpenedByAWakeInsideAnotherScopeWakesItsOwnComponents) {
    {
        ConstructionScope scope;
        auto& outer = Add(CreateObject("outer"), "outer");
        outer.onWake = [&] {
            ConstructionScope inner;
            auto& made = CreateObject("made");
            Add(made, "made");
            Add(CreateObject("made child", &made), "made child");
            EXPECT_EQ(calls, Calls{"outer:wake"}) << "nothing wakes before the inner scope closes";
        };
        Add(CreateObject("second"), "second");
    }
    EXPECT_EQ(calls, (Calls{"outer:wake", "made:wake", "made:enable", "made child:wake", "made child:enable",
                            "outer:enable", "second:wake", "second:enable"}));
}

// A component's cancellation state is made only when a token is asked for; a token asked for late must
// still tell what happened before.
class TokenTaker : public Component {
public:
    bool* cancelledInDestroyed = nullptr;  // outlives the component

protected:
    void OnDestroyed() override {
        if (cancelledInDestroyed) *cancelledInDestroyed = DestroyToken().IsCancelled();
    }
};

Task<> WaitForever(CancellationToken token, bool& cancelled) {
    try {
        co_await WaitUntil([] { return false; }, token);
    } catch (const CancelledError&) {
        cancelled = true;
    }
}

TEST_F(HookWalk, TokensTakenLateOrAfterAStopSeeWhatHappenedBefore) {
    auto& o = CreateObject("o");
    auto& taker = o.AddComponent<TokenTaker>();
    bool first = false;
    bool second = false;
    taker.StartRoutine([&](CancellationToken t) { return WaitForever(t, first); });
    taker.StopAllRoutines();
    taker.StartRoutine([&](CancellationToken t) { return WaitForever(t, second); });
    host.StepFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "a stop cancels the routines it found, not the ones started after it";

    bool lateCancelled = false;
    auto& late = CreateObject("late").AddComponent<TokenTaker>();
    late.cancelledInDestroyed = &lateCancelled;
    const CancellationToken early = taker.DestroyToken();
    EXPECT_FALSE(early.IsCancelled());
    Destroy(o);
    Destroy(late.Object());
    host.StepFrames(1);
    EXPECT_TRUE(early.IsCancelled());
    EXPECT_TRUE(lateCancelled) << "first asked for after the removal began";
    host.StepFrames(1);
    EXPECT_TRUE(second) << "the removal cancels the routine started after the stop";
}

TEST_F(HookWalk, DeactivationStopsTheRoutinesOfADisabledComponent) {
    auto& o = CreateObject("o");
    auto& quiet = Add(CreateObject("child", &o), "quiet");
    quiet.SetEnabled(false);
    bool cancelled = false;
    quiet.StartRoutine([&](CancellationToken t) { return WaitForever(t, cancelled); });
    calls.clear();
    o.SetActive(false);
    host.StepFrames(1);
    EXPECT_TRUE(cancelled) << "nothing in the tree is enabled, yet the walk must reach the routine";
    EXPECT_TRUE(calls.empty());
}

}  // namespace
