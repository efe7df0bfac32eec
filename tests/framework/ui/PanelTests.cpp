#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/world/ClipPlayer.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/ExamplePopup.h"
#include "framework/ui/PopupBase.h"
#include "framework/ui/UIController.h"

using namespace engine;
using Kelo::PanelBase;
using Kelo::PopupBase;

namespace {

class TestPanel : public PanelBase {
public:
    bool Ended() const { return isAnimationEnded; }
};

class TestPopup : public PopupBase {
public:
    bool Ended() const { return isAnimationEnded; }
};

// Longer than the waits, so a clip still runs when its wait ends.
AnimationClipPtr Clip(const char* name) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetScaleKeys({{0, {1, 1, 1}}, {2, {2, 2, 1}}});
    return clip;
}

template <class T>
T& MakeElement(bool withClip, const char* name = "Win") {
    SceneObject& o = CreateObject(name);
    T& element = o.AddComponent<T>();
    element.SetTag(Kelo::Tag::Create(name));
    if (withClip) {
        element.animationComponent = o.AddComponent<ClipPlayer>();
        element.showAnimation = Clip("Show");
        element.hideAnimation = Clip("Hide");
    }
    element.Initialize();
    return element;
}

struct TimingCase {
    bool withClip;
    bool deactivateWhenHide;
    int framesToEnd;  // of a show or hide, at 60 frames a second and 1 s durations
    friend void PrintTo(const TimingCase& c, std::ostream* os) {
        *os << (c.withClip ? "clip" : "no clip") << (c.deactivateWhenHide ? ", deactivates" : ", stays");
    }
};

class PanelTiming : public testing::TestWithParam<TimingCase> {
protected:
    HeadlessHost host;
    LogCapture log;
};

TEST_P(PanelTiming, ShowAndHideEndAfterTheirClipWaitOrAtOnce) {
    const auto [withClip, deactivateWhenHide, framesToEnd] = GetParam();
    TestPanel& panel = MakeElement<TestPanel>(withClip);
    panel.deActivateHoloObjectWhenHide = deactivateWhenHide;
    panel.Object().SetActive(false);
    std::vector<std::string> events;
    panel.onShow.AddListener([&] { events.push_back(panel.Object().ActiveSelf() ? "shown active" : "shown inactive"); });
    panel.onHide.AddListener([&] { events.push_back(panel.Ended() ? "hide first" : "hide late"); });

    Task<> show = panel.Show();
    EXPECT_TRUE(panel.Object().ActiveSelf());
    if (withClip) {
        EXPECT_TRUE(panel.animationComponent->IsPlaying("Show"));
    }
    host.StepFrames(framesToEnd > 0 ? framesToEnd - 1 : 0);
    EXPECT_EQ(panel.Ended(), framesToEnd == 0);
    host.StepFrames(1);
    EXPECT_TRUE(panel.Ended());
    EXPECT_TRUE(show.IsDone());

    Task<> hide = panel.Hide();
    if (withClip) {
        EXPECT_TRUE(panel.animationComponent->IsPlaying("Hide"));
    }
    host.StepFrames(framesToEnd > 0 ? framesToEnd - 1 : 0);
    EXPECT_EQ(panel.Ended(), framesToEnd == 0);
    EXPECT_EQ(panel.Object().ActiveSelf(), framesToEnd > 0 || !deactivateWhenHide);
    host.StepFrames(1);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_EQ(panel.Object().ActiveSelf(), !deactivateWhenHide);
    EXPECT_EQ(events, (std::vector<std::string>{"shown active", "hide first"}));
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PanelTiming,
                         testing::Values(TimingCase{true, true, 60}, TimingCase{true, false, 60},
                                         TimingCase{false, true, 0}, TimingCase{false, false, 0}));

class Panels : public testing::Test {
protected:
    HeadlessHost host;
    LogCapture log;
};

TEST_F(Panels, HideDoesNotActivateAHiddenElement) {
    TestPanel& panel = MakeElement<TestPanel>(false);
    panel.Object().SetActive(false);
    panel.deActivateHoloObjectWhenHide = false;
    panel.Hide().Forget();
    EXPECT_FALSE(panel.Object().ActiveSelf());
}

TEST_F(Panels, InitializeDeactivatesWhenToldTo) {
    SceneObject& o = CreateObject("Load");
    auto& panel = o.AddComponent<TestPanel>();
    panel.deActiveHoloObjectOnCreate = true;
    panel.Initialize();
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_TRUE(panel.Ended());
}

// A wrapper that reports how the awaited open ended.
Task<> Await(Task<> task, std::string& outcome) {
    try {
        co_await task;
        outcome = "completed";
    } catch (const CancelledError&) {
        outcome = "cancelled";
    }
}

TEST_F(Panels, DestroyedDuringItsClipTheShowEndsAndTheAwaitingOpenIsCancelled) {
    SceneObject& canvas = CreateObject("Canvas");
    TestPanel* panel = nullptr;
    {
        ConstructionScope scene;
        canvas.AddComponent<Kelo::UIController>();
        SceneObject& win = CreateObject("Win", &canvas);
        panel = &win.AddComponent<TestPanel>();
        panel->SetTag(Kelo::Tag::Create("Win"));
        panel->animationComponent = win.AddComponent<ClipPlayer>();
        panel->showAnimation = Clip("Show");
    }
    std::string outcome = "running";
    Await(Kelo::UIController::Instance()->Open("Win"), outcome).Forget();
    host.StepFrames(10);
    EXPECT_EQ(outcome, "running");
    Destroy(panel->Object());
    host.StepFrames(2);
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(Panels, PopupButtonIsIgnoredWhileAShowRunsAndHidesOtherwise) {
    TestPopup& popup = MakeElement<TestPopup>(true, "Popup");
    popup.Show().Forget();
    popup.OnButtonClick();
    host.StepFrames(30);
    EXPECT_TRUE(popup.animationComponent->IsPlaying("Show")) << "the button was ignored";
    host.StepFrames(30);
    ASSERT_TRUE(popup.Ended());
    popup.OnButtonClick();
    EXPECT_TRUE(popup.animationComponent->IsPlaying("Hide"));
    host.StepFrames(60);
    EXPECT_FALSE(popup.Object().ActiveSelf());
}

TEST_F(Panels, ExamplePopupShowsARandomScoreAndLogsItsSteps) {
    SceneObject& o = CreateObject("Example");
    auto& popup = o.AddComponent<Kelo::ExamplePopup>();
    popup.scoreText = CreateObject("Score", &o).AddComponent<ui::Label>();
    popup.Initialize();
    popup.Show().Forget();
    const int score = std::stoi(popup.scoreText->Text());
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 999);
    popup.Hide().Forget();
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Welcome Back Popup is created", "Popup Hide Called"}));
    EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
