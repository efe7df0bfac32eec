#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

using namespace engine;

namespace {

std::vector<std::string>* g_woken = nullptr;

// Notes its wake-up with the value its builder set.
class Probe : public Component {
public:
    int value = 0;
    bool keep = false;

protected:
    void OnWake() override {
        if (g_woken) g_woken->push_back(Name() + "=" + std::to_string(value));
        if (keep) KeepAcrossLoads(Object());
    }
};

// Makes an object while its own scene unloads.
class Litterer : public Component {
protected:
    void OnDisable() override { CreateObject("litter").AddComponent<Probe>(); }
};

class Scenes : public testing::Test {
protected:
    Scenes() {
        g_woken = &woken;
        Runtime& rt = host.GetRuntime();
        rt.RegisterBuildScene(0, "Start", [] {
            auto& start = CreateObject("start").AddComponent<Probe>();
            start.value = 1;  // set after AddComponent: the wake still sees it
            auto& keeper = CreateObject("keeper");
            auto& p = keeper.AddComponent<Probe>();
            p.keep = true;
            CreateObject("keeperChild", &keeper);
        });
        rt.RegisterBuildScene(1, "Game", [] {
            CreateObject("game").AddComponent<Probe>().value = 2;
            CreateObject("litterer").AddComponent<Litterer>();
        });
    }
    ~Scenes() override { g_woken = nullptr; }

    std::vector<std::string> woken;
    HeadlessHost host;
};

TEST_F(Scenes, ALoadDestroysWhatIsNotKeptAndWakesTheNewScene) {
    host.LoadScene(0);
    EXPECT_EQ(woken, (std::vector<std::string>{"start=1", "keeper=0"}));
    Ref<SceneObject> start(FindActiveByName("start"));
    Ref<SceneObject> loose(CreateObject("loose"));
    host.StepFrames(1);
    host.LoadScene(1);
    EXPECT_FALSE(start);
    EXPECT_FALSE(loose);
    ASSERT_NE(FindActiveByName("keeper"), nullptr);
    EXPECT_NE(FindActiveByName("keeperChild"), nullptr);
    EXPECT_NE(FindActiveByName("game"), nullptr);
    EXPECT_EQ(woken.back(), "game=2");
    ASSERT_EQ(host.GetRuntime().LoadedScenes().size(), 1u);
    EXPECT_EQ(host.GetRuntime().LoadedScenes()[0]->Name(), "Game");
    EXPECT_EQ(SceneCount(), 2);
}

TEST_F(Scenes, LookupsVisitTheKeptSceneLast) {
    host.LoadScene(0);
    host.LoadScene(1);
    EXPECT_EQ(FindFirst<Probe>()->Name(), "game");
    std::vector<std::string> order;
    for (Probe* p : host.GetRuntime().FindAll<Probe>(false)) order.push_back(p->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"game", "keeper"}));
}

TEST_F(Scenes, KeepingAChildKeepsItsWholeTree) {
    host.LoadScene(1);
    auto& root = CreateObject("root");
    auto& child = CreateObject("child", &root);
    KeepAcrossLoads(child);
    host.LoadScene(1);
    EXPECT_NE(FindActiveByName("root"), nullptr);
    EXPECT_EQ(&root.OwnerScene(), &host.GetRuntime().KeptScene());
}

class Rescuer : public Component {
public:
    SceneObject* rescue = nullptr;

protected:
    void OnDisable() override { KeepAcrossLoads(*rescue); }
};

TEST_F(Scenes, AnObjectKeptByARemovalHookSurvivesTheLoad) {
    auto& rescuer = CreateObject("rescuer").AddComponent<Rescuer>();
    rescuer.rescue = &CreateObject("rescued");
    host.LoadScene(1);
    EXPECT_NE(FindActiveByName("rescued"), nullptr);
    EXPECT_EQ(FindActiveByName("rescuer"), nullptr);
}

TEST_F(Scenes, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    LogCapture log;
    host.LoadScene(1);
    host.StepFrames(1);
    host.LoadScene(1);
    host.StepFrames(2);
    EXPECT_EQ(FindActiveByName("litter"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Scenes, LoadSceneIsAwaitableAndEndsInTheNextFramesUpdatePhase) {
    host.LoadScene(0);
    std::int64_t resumedIn = -1;
    bool gameStarted = false;
    auto load = [&]() -> Task<> {
        co_await LoadScene(1);
        resumedIn = Time::FrameCount();
        gameStarted = FindActiveByName("game") != nullptr;
    };
    host.StepFrames(2);
    Task<> t = load();
    EXPECT_NE(FindActiveByName("start"), nullptr) << "the load happens at the end of the frame";
    host.StepFrames(1);
    EXPECT_EQ(FindActiveByName("start"), nullptr);
    EXPECT_EQ(resumedIn, -1);
    host.StepFrames(1);
    EXPECT_EQ(resumedIn, 4);
    EXPECT_TRUE(gameStarted);
}

TEST_F(Scenes, AnUnknownSceneIndexIsAClearError) {
    try {
        host.LoadScene(7);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no build scene with index 7.");
    }
    LogCapture log;
    {
        Task<> t = LoadScene(7);
        EXPECT_TRUE(t.IsFaulted());
    }
    EXPECT_EQ(log.Count("There is no build scene with index 7."), 1) << "a dropped faulted load is logged";
}

class Traveller : public Component {
public:
    static inline int arrived = 0;
    Task<> Travel() {
        co_await WaitSeconds(0.1);
        ++arrived;
        Object().SetName("moved");  // the object went with the old scene
    }
    void StartTokenRoutine() {
        StartRoutine([](CancellationToken token) -> Task<> {
            co_await WaitSeconds(0.1, token);
            ++arrived;
        });
    }
};

TEST_F(Scenes, RoutinesWaitingDuringALoad) {
    LogCapture log;
    host.LoadScene(1);
    auto& leaving = CreateObject("leaving").AddComponent<Traveller>();
    auto& staying = CreateObject("staying").AddComponent<Traveller>();
    KeepAcrossLoads(staying.Object());
    Traveller::arrived = 0;
    leaving.Travel().Forget(leaving);
    leaving.StartTokenRoutine();
    staying.Travel().Forget(staying);
    host.StepFrames(1);
    host.LoadScene(1);
    host.StepFrames(10);
    EXPECT_EQ(Traveller::arrived, 2) << "both member routines went on; the token routine was cancelled";
    EXPECT_EQ(FindActiveByName("moved"), &staying.Object());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "The Traveller on leaving has been destroyed.");
    EXPECT_EQ(host.GetRuntime().RemovedButPinnedCount(), 0u);
}

// ---- templates ----

TEST(Templates, InstantiateBuildsANamedCopyThatWakesWithItsValues) {
    HeadlessHost host;
    std::vector<std::string> woken;
    g_woken = &woken;
    auto egg = MakeTemplate("Egg", [](SceneObject& root) {
        root.AddComponent<Probe>().value = 5;
        CreateObject("shell", &root).AddComponent<Probe>().value = 6;
    });
    host.GetRuntime().GetTemplates().Register(egg);
    auto& parent = CreateObject("board");
    TemplateRef<Probe> ref(host.GetRuntime().GetTemplates().Find("Egg"));
    Probe& first = ref.Instantiate(&parent);
    Probe& second = ref.Instantiate(&parent);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), "Egg");
    EXPECT_EQ(first.Object().Parent(), &parent);
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(woken, (std::vector<std::string>{"Egg=5", "shell=6", "Egg=5", "shell=6"}));
    EXPECT_EQ(host.GetRuntime().GetTemplates().Find("Nest"), nullptr);
    g_woken = nullptr;
}

TEST(Templates, MissingComponentOrTemplateIsAMissingObjectError) {
    HeadlessHost host;
    TemplateRef<Probe> empty;
    EXPECT_THROW(empty.Instantiate(), MissingObjectError);
    TemplateRef<Probe> bare(MakeTemplate("Bare", nullptr));
    EXPECT_THROW(bare.Instantiate(), MissingObjectError);
    host.StepFrames(1);
    EXPECT_EQ(FindActiveByName("Bare"), nullptr) << "the unusable copy is removed";
}

}  // namespace
