#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}

protected:
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnFocusLost() override { Note("focus"); }
    void OnQuit() override { Note("quit"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(_tag + ":" + what);
    }
    std::string _tag;
};

class Lifecycle : public testing::Test {
protected:
    Lifecycle() { g_calls = &calls; }
    ~Lifecycle() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    HeadlessHost host;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstFrameCall) {
    auto& o = CreateObject("a");
    o.AddComponent<Recorder>();
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable"}));
    host.StepFrames(2);
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable", "r:first", "r:frame", "r:frame"}));
    calls.clear();
    Destroy(o);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:frame", "r:disable", "r:destroyed"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    auto& o = CreateObject("a");
    o.SetActive(false);
    o.AddComponent<Recorder>();
    host.StepFrames(1);
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable", "r:first", "r:frame"}));
    calls.clear();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(calls, (Calls{"r:disable", "r:enable"})) << "wake and first frame happen once";
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsInTheNextFrame) {
    auto& o = CreateObject("a");
    host.StepFrames(1);
    o.AddComponent<Recorder>();
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable", "r:first", "r:frame"}));
}

TEST_F(Lifecycle, NeverWokenComponentIsNotToldOfItsDestruction) {
    auto& o = CreateObject("a");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>();
    auto token = r.DestroyToken();
    Destroy(o);
    host.StepFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(token.IsCancelled()) << "the destroy token fires also for a never-woken object";
}

TEST_F(Lifecycle, DisabledComponentWakesButIsNotEnabled) {
    auto& o = CreateObject("a");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>();
    r.SetEnabled(false);
    o.SetActive(true);
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake"}));
    r.SetEnabled(true);
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable", "r:first", "r:frame"}));
}

TEST_F(Lifecycle, ConstructionScopeWakesAfterTheBuilderSetItsValues) {
    {
        ConstructionScope scope;
        auto& parent = CreateObject("p");
        parent.AddComponent<Recorder>("p");
        auto& child = CreateObject("c", &parent);
        child.AddComponent<Recorder>("c");
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (Calls{"p:wake", "p:enable", "c:wake", "c:enable"}));
}

TEST_F(Lifecycle, DestroyedObjectIsFoundDuringItsFrameOnly) {
    auto& o = CreateObject("victim");
    auto& r = o.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(o);
    EXPECT_EQ(FindFirst<Recorder>(), &r);
    EXPECT_EQ(FindActiveByName("victim"), &o);
    EXPECT_TRUE(ref);
    host.StepFrames(1);
    EXPECT_EQ(FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(FindActiveByName("victim"), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->Name(), MissingObjectError);
}

TEST_F(Lifecycle, DestroyingAParentRemovesItsChildren) {
    auto& parent = CreateObject("p");
    auto& child = CreateObject("c", &parent);
    child.AddComponent<Recorder>("c");
    Ref<SceneObject> childRef(child);
    Destroy(parent);
    host.StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(calls.back(), "c:destroyed");
}

class Thrower : public Component {
protected:
    void OnFrame() override {
        Ref<SceneObject> dead;
        dead->Name();
    }
};

TEST_F(Lifecycle, AFaultInAHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    CreateObject("bad").AddComponent<Thrower>();
    CreateObject("good").AddComponent<Recorder>();
    host.StepFrames(2);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_EQ(log.Lines().front().context, "bad (Thrower)");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:frame"), 2);
}

TEST(Lookups, FollowHierarchyOrderAndSkipInactiveUnlessAsked) {
    HeadlessHost host;
    auto& a = CreateObject("a");
    auto& a1 = CreateObject("a1", &a);
    auto& b = CreateObject("b");
    a1.AddComponent<Recorder>("a1");
    b.AddComponent<Recorder>("b");
    std::vector<std::string> ignore;
    g_calls = &ignore;
    EXPECT_EQ(FindFirst<Recorder>(), a1.GetComponent<Recorder>());
    a.SetActive(false);
    EXPECT_EQ(FindFirst<Recorder>(), b.GetComponent<Recorder>());
    EXPECT_EQ(FindFirst<Recorder>(true), a1.GetComponent<Recorder>());
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(false).size(), 0u);
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(true).size(), 1u);
    g_calls = nullptr;
}


TEST(Lookups, ComponentsInChildrenAreSelfFirstThenDepthFirst) {
    HeadlessHost host;
    std::vector<std::string> ignore;
    g_calls = &ignore;
    auto& a = CreateObject("a");
    auto& a1 = CreateObject("a1", &a);
    auto& a1a = CreateObject("a1a", &a1);
    auto& a2 = CreateObject("a2", &a);
    for (SceneObject* o : {&a2, &a1a, &a, &a1}) o->AddComponent<Recorder>(o->Name());
    std::vector<std::string> order;
    for (Recorder* r : a.GetComponentsInChildren<Recorder>()) order.push_back(r->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "a1a", "a2"}));
    g_calls = nullptr;
}

TEST_F(Lifecycle, FrameCallsFollowTheOrderOfEnabling) {
    auto& a = CreateObject("a").AddComponent<Recorder>("a");
    auto& b = CreateObject("b").AddComponent<Recorder>("b");
    CreateObject("c").AddComponent<Recorder>("c");
    (void)a;
    b.SetEnabled(false);
    b.SetEnabled(true);
    host.StepFrames(1);
    calls.clear();
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"a:frame", "c:frame", "b:frame"}));
}

class NoFrameHook : public Component {
protected:
    void OnEnable() override { ++enables; }

public:
    int enables = 0;
};

class InheritedFrameHook : public Recorder {};

TEST_F(Lifecycle, OnlyComponentsWithAFrameHookStayOnTheFrameList) {
    auto& plain = CreateObject("plain").AddComponent<NoFrameHook>();
    CreateObject("a").AddComponent<Recorder>("a");
    CreateObject("b").AddComponent<InheritedFrameHook>();
    host.StepFrames(2);
    EXPECT_EQ(host.GetRuntime().FrameListSize(), 2u);
    plain.SetEnabled(false);
    plain.SetEnabled(true);
    plain.Object().SetActive(false);
    plain.Object().SetActive(true);
    calls.clear();
    host.StepFrames(1);
    EXPECT_EQ(plain.enables, 3) << "its other hooks still run";
    EXPECT_EQ(host.GetRuntime().FrameListSize(), 2u) << "once learnt, it is not listed again";
    EXPECT_EQ(calls, (Calls{"a:frame", "r:frame"}));
}

// Runs a script from its OnFrame in a chosen frame.
class Meddler : public Component {
public:
    std::function<void()> script;

protected:
    void OnFrame() override {
        if (script) std::exchange(script, nullptr)();
    }
};

TEST_F(Lifecycle, HooksThatChangeObjectsDuringTheFrameLoop) {
    auto& meddler = CreateObject("meddler").AddComponent<Meddler>();
    auto& victim = CreateObject("victim");
    victim.AddComponent<Recorder>("victim");
    auto& sleepy = CreateObject("sleepy");
    sleepy.AddComponent<Recorder>("sleepy");
    host.StepFrames(1);
    calls.clear();
    meddler.script = [&] {
        Destroy(victim);
        sleepy.SetActive(false);
        CreateObject("newcomer").AddComponent<Recorder>("new");
    };
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"sleepy:disable", "new:wake", "new:enable", "victim:frame", "victim:disable",
                            "victim:destroyed"}));
    calls.clear();
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"new:first", "new:frame"}));
}

class SelfDeactivating : public Recorder {
protected:
    void OnWake() override {
        Recorder::OnWake();
        Object().SetActive(false);
    }
};

class SelfDestroying : public Recorder {
protected:
    void OnWake() override {
        Recorder::OnWake();
        Destroy(Object());  // a second instance of something that must be single
    }
};

TEST_F(Lifecycle, AWakeThatDeactivatesItsObjectDefersTheEnable) {
    auto& o = CreateObject("o");
    o.AddComponent<SelfDeactivating>();
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake"}));
    o.SetActive(true);
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable", "r:first", "r:frame"}));
}

TEST_F(Lifecycle, AWakeThatDestroysItsObjectRunsItsFrameAndGoesAtTheEnd) {
    auto& o = CreateObject("dup");
    o.AddComponent<SelfDestroying>();
    EXPECT_EQ(FindActiveByName("dup"), &o);
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"r:wake", "r:enable", "r:first", "r:frame", "r:disable", "r:destroyed"}));
    EXPECT_EQ(FindActiveByName("dup"), nullptr);
}

class Spawner : public Recorder {
public:
    using Recorder::Recorder;
    SceneObject* other = nullptr;

protected:
    void OnDestroyed() override {
        Recorder::OnDestroyed();
        CreateObject("spawned").AddComponent<Recorder>("spawned");
        if (other) Destroy(*other);
    }
};

TEST_F(Lifecycle, RemovalHooksMayMakeAndDestroyObjects) {
    auto& o = CreateObject("o");
    auto& other = CreateObject("other");
    other.AddComponent<Recorder>("other");
    o.AddComponent<Spawner>("s").other = &other;
    Destroy(o);
    host.StepFrames(1);
    EXPECT_EQ(FindActiveByName("other"), nullptr) << "destroyed in the same end of frame";
    ASSERT_NE(FindActiveByName("spawned"), nullptr);
    calls.clear();
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"spawned:first", "spawned:frame"}));
}

class SetParentTest : public Lifecycle {
protected:
    SceneObject& hidden = CreateObject("hidden");
    SceneObject& mover = CreateObject("mover");
    void SetUp() override {
        hidden.SetActive(false);
        mover.AddComponent<Recorder>("m");
        mover.GetTransform().SetLocalPosition({3, 4});
        hidden.GetTransform().SetLocalPosition({1, 1});
        calls.clear();
    }
};

TEST_F(SetParentTest, UnderAnInactiveParentDisablesAndBackOutEnables) {
    mover.SetParent(&hidden);
    EXPECT_EQ(calls, (Calls{"m:disable"}));
    EXPECT_FALSE(mover.ActiveInHierarchy());
    EXPECT_EQ(mover.GetTransform().Position(), (Vector3{3, 4})) << "world position stays";
    EXPECT_EQ(mover.GetTransform().LocalPosition(), (Vector3{2, 3}));
    mover.SetParent(nullptr);
    EXPECT_EQ(calls, (Calls{"m:disable", "m:enable"}));
    EXPECT_EQ(mover.Parent(), nullptr);
    EXPECT_EQ(mover.OwnerScene().Roots().back().get(), &mover);
}

TEST_F(SetParentTest, RefusesACycleAndLeavesTheTreeAsItWas) {
    auto& child = CreateObject("child", &mover);
    EXPECT_THROW(mover.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(mover.SetParent(&mover), std::invalid_argument);
    EXPECT_EQ(child.Parent(), &mover);
    EXPECT_EQ(mover.Parent(), nullptr);
}

TEST_F(SetParentTest, LastSiblingMovesAfterTheOthersOfItsParentOrScene) {
    auto& a = CreateObject("a", &mover);
    auto& b = CreateObject("b", &mover);
    auto& c = CreateObject("c", &mover);
    a.SetAsLastSibling();
    EXPECT_EQ(&mover.Child(0), &b);
    EXPECT_EQ(&mover.Child(1), &c);
    EXPECT_EQ(&mover.Child(2), &a);
    try {
        mover.Child(3);
        ADD_FAILURE() << "a child past the end was handed out";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "child of mover 3 is outside 0..2 (size 3)");
    }
    hidden.SetAsLastSibling();
    EXPECT_EQ(hidden.OwnerScene().Roots().back().get(), &hidden);
}

TEST_F(Lifecycle, FocusLostAndQuitReachEveryWokenComponent) {
    CreateObject("active").AddComponent<Recorder>("active");
    auto& disabled = CreateObject("disabled").AddComponent<Recorder>("disabled");
    disabled.SetEnabled(false);
    auto& sleeping = CreateObject("sleeping");
    sleeping.AddComponent<Recorder>("sleeping");
    sleeping.SetActive(false);
    auto& never = CreateObject("never");
    never.SetActive(false);
    never.AddComponent<Recorder>("never");
    calls.clear();
    host.GetRuntime().SendFocusLost();
    host.GetRuntime().SendQuit();
    EXPECT_EQ(calls, (Calls{"active:focus", "disabled:focus", "sleeping:focus", "active:quit", "disabled:quit",
                            "sleeping:quit"}));
}

TEST_F(Lifecycle, AFrameStartedFromInsideAFrameIsRefused) {
    LogCapture log;
    auto& meddler = CreateObject("meddler").AddComponent<Meddler>();
    host.StepFrames(1);
    meddler.script = [&] { host.StepFrames(1); };
    host.StepFrames(1);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_EQ(log.Count("A frame cannot be run from inside a frame."), 1);
    host.StepFrames(1);
    EXPECT_EQ(Time::FrameCount(), 3);
}

class Keeper : public Component {
public:
    Task<> Hold() { co_await WaitSeconds(1); }
};

TEST_F(Lifecycle, AComponentUsedAfterRemovalThrowsInsteadOfTouchingFreedMemory) {
    auto& o = CreateObject("o");
    auto& k = o.AddComponent<Keeper>();
    Task<> held = k.Hold();  // its frame keeps the component in memory past the removal
    Destroy(o);
    host.StepFrames(1);
    EXPECT_FALSE(k.IsAlive());
    EXPECT_THROW(k.Object(), MissingObjectError);
    EXPECT_THROW(k.SetEnabled(false), MissingObjectError);
    EXPECT_THROW(k.InvokeRepeating([] {}, 0, 1), MissingObjectError);
    EXPECT_EQ(k.DescribeForLog(), "o (Keeper)");
}

}  // namespace
