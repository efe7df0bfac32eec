#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"

using namespace engine;
using ui::EventSystem;

namespace {

// Turns a press into a world tap the way the board's input does: UI presses are skipped.
class TapProbe : public Component {
public:
    int casts = 0, hits = 0;

protected:
    void OnFrame() override {
        if (!Input::GetPointerDown() || EventSystem::PointerPressedOnUi()) return;
        ++casts;
        const Ray ray = Camera::Main()->ScreenPointToRay(Input::PointerScreenPosition());
        if (Physics2D::Raycast(ray.origin.XY(), ray.direction.XY(), 100, 1u << 7)) ++hits;
    }
};

// A 1080 x 1920 screen (one canvas unit per pixel) with three centred images, later ones on top.
class Pointer : public testing::Test {
protected:
    Pointer() {
        canvas = &CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        back = &Panel("Back", canvas, {600, 600});
        middle = &Panel("Middle", canvas, {400, 400});
        front = &Panel("Front", canvas, {200, 200});
    }
    ui::Image& Panel(const char* name, SceneObject* parent, Vector2 size) {
        auto& image = CreateObject(name, parent).AddComponent<ui::Image>();
        image.Rect().SetSizeDelta(size);
        return image;
    }
    ui::Graphic* HitAt(Vector2 p) { return EventSystem::Of(host.GetRuntime()).RaycastAt(p); }
    // The host's tap, then the frame that handles the release.
    void Tap(Vector2 p) {
        host.TapAt(p);
        host.StepFrames(1);
    }

    HeadlessHost host;
    SceneObject* canvas = nullptr;
    ui::Image *back = nullptr, *middle = nullptr, *front = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(Pointer, TopMostRaycastTargetWins) {
    EXPECT_EQ(HitAt(centre), front);
    EXPECT_EQ(HitAt(centre + Vector2{150, 0}), middle);
    EXPECT_EQ(HitAt(centre + Vector2{250, 0}), back);
    EXPECT_EQ(HitAt(centre + Vector2{350, 0}), nullptr);
    auto& child = Panel("Child", &back->Object(), {50, 50});
    EXPECT_EQ(HitAt(centre), front) << "a child is drawn before the later siblings of its parent";
    child.Object().SetParent(&front->Object(), false);
    EXPECT_EQ(HitAt(centre), &child);
}

TEST_F(Pointer, SkippedTargetsLetThePointerThrough) {
    front->SetRaycastTarget(false);
    EXPECT_EQ(HitAt(centre), middle);
    middle->SetEnabled(false);  // the object stays active; the image is off
    EXPECT_EQ(HitAt(centre), back);
    back->Object().SetActive(false);
    EXPECT_EQ(HitAt(centre), nullptr);
}

TEST_F(Pointer, GroupThatDoesNotBlockRaycastsIsNotHit) {
    auto& group = front->Object().AddComponent<ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(centre), middle);
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    EXPECT_EQ(HitAt(centre), front) << "an invisible target still blocks, as a backdrop must";
}

TEST_F(Pointer, GroupsAboveTheCanvasCountToo) {
    auto& holder = CreateObject("Holder");
    auto& group = holder.AddComponent<ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    canvas->SetParent(&holder, false);
    EXPECT_EQ(HitAt(centre), nullptr);
    group.SetEnabled(false);
    EXPECT_EQ(HitAt(centre), front);
}

TEST_F(Pointer, LaterCanvasSortingOrderIsOnTop) {
    auto& overlay = CreateObject("Overlay");
    overlay.AddComponent<ui::Canvas>().SetSortingOrder(-1);
    auto& under = Panel("Under", &overlay, {100, 100});
    EXPECT_EQ(HitAt(centre), front);
    overlay.GetComponent<ui::Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(HitAt(centre), &under);
}

TEST_F(Pointer, ButtonFiresOnPressAndReleaseOnIt) {
    auto& button = front->Object().AddComponent<ui::Button>();
    auto& label = CreateObject("Caption", &front->Object()).AddComponent<ui::Label>();
    label.SetRaycastTarget(true);
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "a press on the caption goes to the button above it";

    host.PressAt(centre);
    host.StepFrames(1);
    EXPECT_TRUE(button.IsPressed());
    host.ReleaseAt(centre + Vector2{250, 0});
    host.StepFrames(1);
    EXPECT_EQ(clicks, 1) << "released off the button";
    EXPECT_FALSE(button.IsPressed());

    host.PressAt(centre);
    host.ReleaseAt(centre);
    host.StepFrames(1);
    EXPECT_EQ(clicks, 2) << "press and release within one frame";
    button.RemoveAllListeners();
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Pointer, ButtonThatIsNotInteractableTakesThePressButDoesNotFire) {
    auto& button = front->Object().AddComponent<ui::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    host.PressAt(centre);
    host.StepFrames(1);
    EXPECT_TRUE(EventSystem::PointerPressedOnUi());
    host.ReleaseAt(centre);
    host.StepFrames(1);
    button.SetInteractable(true);
    auto& group = canvas->AddComponent<ui::CanvasGroup>();
    group.SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, FaultyListenerIsLoggedAndTheOthersStillRun) {
    auto& button = front->Object().AddComponent<ui::Button>();
    int later = 0;
    button.AddListener([] { throw std::runtime_error("listener broke"); });
    button.AddListener([&] { ++later; });
    LogCapture log;
    Tap(centre);
    EXPECT_TRUE(log.Contains("listener broke"));
    EXPECT_EQ(later, 1);
}

TEST_F(Pointer, PressOnAButtonDoesNotReachTheWorldCast) {
    auto& camera = CreateObject("Camera").AddComponent<Camera>();
    camera.Transform().SetPosition({0, 0, -10});
    auto& square = CreateObject("Square");
    square.SetLayer(7);
    square.AddComponent<BoxCollider2D>().SetSize({20, 20});  // under the whole screen
    auto& probe = CreateObject("Input").AddComponent<TapProbe>();
    auto& button = front->Object().AddComponent<ui::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    host.StepFrames(1);  // the probe's first frame

    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.casts, 0);

    Tap({50, 50});  // off every image
    EXPECT_EQ(probe.casts, 1);
    EXPECT_EQ(probe.hits, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
}

}  // namespace
