#include <gtest/gtest.h>

#include "framework/ui/CanvasController.h"
#include "framework/ui/CanvasEventController.h"
#include "framework/ui/UIRegistryFixture.h"

using namespace engine;
using namespace uitest;
using Kelo::CanvasController;
using Kelo::CanvasEventController;
using Kelo::Tag;
using Kelo::TagPtr;
using Kelo::UIController;
using Calls = std::vector<std::string>;

namespace {

class SelfSubscribingFrame : public Kelo::FrameBase {
public:
    void Initialize() override {
        FrameBase::Initialize();
        CanvasEventController::onGoldChanged.AddListener([](int) {});
    }
};

class UIRegistry : public RegistryTest {
protected:
    // Canvas (PreGame) > A (inactive) > A1 ; Canvas > B (Win) ; Canvas > C (second "Win" asset)
    UIController& Build() {
        ConstructionScope scene;
        SceneObject& canvas = CreateObject("Canvas");
        Element("Canvas", nullptr);  // a root before the canvas, outside the registry
        auto& ui = canvas.AddComponent<UIController>();
        canvas.AddComponent<Probe>().SetTag(preGame);
        SceneObject& a = CreateObject("A", &canvas);
        a.AddComponent<Probe>();
        a.SetActive(false);
        Element("A1", &a);
        Element("B", &canvas, win);
        Element("C", &canvas, otherWin);
        return ui;
    }

    TagPtr preGame = Tag::Create("PreGame");
    TagPtr win = Tag::Create("Win");
    TagPtr otherWin = Tag::Create("Win");
};

TEST_F(UIRegistry, CollectsItsTreeInHierarchyOrderThenInitializesAllThenReassignsAll) {
    UIController& ui = Build();
    std::vector<std::string> order;
    for (const auto& e : ui.Bases()) order.push_back(e->Object().Name());
    EXPECT_EQ(order, (Calls{"Canvas", "A", "A1", "B", "C"})) << "own object first, then depth first";
    EXPECT_EQ(calls, (Calls{"Canvas:Initialize", "A:Initialize", "A1:Initialize", "B:Initialize", "C:Initialize",
                            "Canvas:ReAssign", "A:ReAssign", "A1:ReAssign", "B:ReAssign", "C:ReAssign"}));
    calls.clear();
    ui.ReAssign();
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(UIRegistry, OpensPreGameOnItsFirstFrame) {
    Build();
    calls.clear();
    host.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"Canvas:Show"}));
}

TEST_F(UIRegistry, OpensByAssetIdentityAndByStringFindingTheFirst) {
    UIController& ui = Build();
    host.StepFrames(1);
    calls.clear();
    ui.Open("Win").Forget();
    ui.Open(otherWin).Forget();
    ui.Open(Tag::Create("Win")).Forget();  // same string, a third asset: nobody carries it
    ui.Open("Lose").Forget();
    ui.Hide("Win");
    ui.Hide(otherWin);
    ui.Hide("Nothing");
    EXPECT_EQ(calls, (Calls{"B:Show", "C:Show", "B:Hide", "C:Hide"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIRegistry, ElementMadeAfterTheWakeIsNeverReached) {
    UIController& ui = Build();
    auto late = Tag::Create("Late");
    Element("Late", &ui.Object(), late);
    calls.clear();
    ui.Open("Late").Forget();
    ui.Open(late).Forget();
    ui.ReAssign();
    ui.CreateUIBase();
    for (const auto& c : calls) EXPECT_EQ(c.rfind("Late:", 0), std::string::npos) << c;
}

TEST_F(UIRegistry, ClearsTheHudEventsBeforeItsFramesSubscribe) {
    CanvasEventController::onGoldChanged.AddListener([](int) {});
    CanvasEventController::OnMoveCountChanged.AddListener([](int) {});
    SceneObject* frame = nullptr;
    {
        ConstructionScope scene;
        SceneObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<UIController>();
        frame = &CreateObject("Gold", &canvas);
        frame->SetActive(false);
        frame->AddComponent<SelfSubscribingFrame>();
    }
    EXPECT_EQ(CanvasEventController::onGoldChanged.ListenerCount(), 1u);
    EXPECT_TRUE(CanvasEventController::OnMoveCountChanged.Empty());
    EXPECT_TRUE(frame->ActiveSelf()) << "a frame activates itself in Initialize";
    CanvasEventController::RemoveAllListeners();
}

// A reloaded scene brings its own registry; it removes itself and must not touch the live one's HUD.
TEST_F(UIRegistry, ADuplicateLeavesTheInstanceAndItsListenersAlone) {
    UIController& live = Build();
    CanvasEventController::onGoldChanged.AddListener([](int) {});  // the live gold frame's
    ASSERT_EQ(CanvasEventController::onGoldChanged.ListenerCount(), 1u);
    calls.clear();
    SceneObject* duplicate = nullptr;
    {
        ConstructionScope scene;
        duplicate = &CreateObject("Canvas2");
        duplicate->AddComponent<UIController>();
        Element("D", duplicate);
    }
    EXPECT_TRUE(duplicate->IsDestroyRequested());
    EXPECT_EQ(CanvasEventController::onGoldChanged.ListenerCount(), 1u) << "the live frame's listener stays";
    EXPECT_EQ(calls, Calls{}) << "the duplicate initialises nothing";
    host.StepFrames(1);
    EXPECT_TRUE(UIController::Instance().Is(&live));
    EXPECT_EQ(CanvasEventController::onGoldChanged.ListenerCount(), 1u);
    CanvasEventController::RemoveAllListeners();
}

class Canvas : public RegistryTest {};

TEST_F(Canvas, InstanceSurvivesLoadsAndClearsTheHudEventsWhenDestroyed) {
    auto& first = CreateObject("Canvas").AddComponent<CanvasController>();
    SceneObject& second = CreateObject("Canvas2");
    second.AddComponent<CanvasController>();
    EXPECT_EQ(&first.Object().OwnerScene(), &Runtime::Current().KeptScene());
    EXPECT_TRUE(second.IsDestroyRequested());
    EXPECT_NE(&second.OwnerScene(), &Runtime::Current().KeptScene());

    CanvasEventController::OnMoveCountChanged.AddListener([](int) {});
    host.StepFrames(1);
    EXPECT_FALSE(CanvasEventController::OnMoveCountChanged.Empty()) << "the duplicate's end clears nothing";
    Destroy(first.Object());
    host.StepFrames(1);
    EXPECT_TRUE(CanvasEventController::OnMoveCountChanged.Empty());
}

}  // namespace
