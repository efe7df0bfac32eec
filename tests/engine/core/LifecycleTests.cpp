#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"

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

}  // namespace
