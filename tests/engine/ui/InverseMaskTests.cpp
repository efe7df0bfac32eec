#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InverseMask.h"
#include "support/DiscSprite.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui::EventSystem;

namespace {

using testing_support::Disc;

// On a 1080 x 1920 screen (one canvas unit per pixel): a button under a full-screen overlay whose hole is
// a 200 x 200 disc at the centre.
class MaskedOverlay : public testing::Test {
protected:
    MaskedOverlay() {
        auto& canvas = CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        auto& under = CreateObject("Under", &canvas);
        under.AddComponent<ui::Image>().Rect().SetSizeDelta({400, 400});
        under.AddComponent<ui::Button>().AddListener([this] { ++underClicks; });
        shape = &CreateObject("Shape", &canvas).AddComponent<ui::Image>();
        shape->SetSprite(Disc());
        shape->SetColor(Color::Clear());
        shape->SetRaycastTarget(false);
        shape->Rect().SetSizeDelta({200, 200});
        overlay = &CreateObject("Overlay", &canvas).AddComponent<ui::Image>();
        overlay->Rect().SetAnchors({0, 0}, {1, 1});
        overlay->Rect().SetSizeDelta({0, 0});
        mask = &overlay->Object().AddComponent<ui::InverseMask>();
        mask->SetShape(*shape);
    }
    ui::Graphic* HitAt(Vector2 p) { return EventSystem::Of(host.GetRuntime()).RaycastAt(p); }
    // The host's tap, then the frame that handles the release.
    void Tap(Vector2 p) {
        host.TapAt(p);
        host.StepFrames(1);
    }

    HeadlessHost host;
    ui::Image *shape = nullptr, *overlay = nullptr;
    ui::InverseMask* mask = nullptr;
    int underClicks = 0;
    const Vector2 centre{540, 960};
};

TEST_F(MaskedOverlay, PressInTheHoleReachesTheButtonUnderAndElsewhereTheOverlayTakesIt) {
    struct Case {
        Vector2 at;
        bool throughHole;
        const char* where;
    } cases[] = {
        {{540, 960}, true, "the hole's centre"},
        {{540 + 90, 960}, true, "inside the rim"},
        {{540 + 90, 960 + 90}, false, "the shape's clear corner: the hole is the disc, not its rect"},
        {{540 + 150, 960}, false, "beside the hole, over the button"},
        {{100, 100}, false, "far from the hole"},
    };
    for (const Case& c : cases) {
        const int before = underClicks;
        Tap(c.at);
        EXPECT_EQ(underClicks - before, c.throughHole ? 1 : 0) << c.where;
        host.PressAt(c.at);
        host.StepFrames(1);
        EXPECT_TRUE(EventSystem::PointerPressedOnUi()) << c.where << ": no press reaches the world";
        host.ReleaseAt({1, 1});
        host.StepFrames(1);
    }
}

TEST_F(MaskedOverlay, HoleFollowsTheShapeAndIsGoneWithIt) {
    EXPECT_NE(HitAt(centre), overlay);
    shape->Rect().SetAnchoredPosition({-300, 0});
    EXPECT_EQ(HitAt(centre), overlay) << "the hole moved away";
    EXPECT_NE(HitAt(centre - Vector2{300, 0}), overlay);
    shape->Rect().SetAnchoredPosition({0, 0});
    shape->Transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NE(HitAt(centre + Vector2{40, 0}), overlay);
    EXPECT_EQ(HitAt(centre + Vector2{60, 0}), overlay) << "a half-size disc has radius 50";
    shape->Transform().SetLocalScale({1, 1, 1});

    shape->Object().SetActive(false);
    EXPECT_EQ(HitAt(centre), overlay) << "an inactive shape cuts nothing";
    shape->Object().SetActive(true);
    mask->SetEnabled(false);
    EXPECT_EQ(HitAt(centre), overlay) << "a disabled mask cuts nothing";
    mask->SetEnabled(true);
    Destroy(shape->Object());
    host.StepFrames(1);
    EXPECT_EQ(HitAt(centre), overlay) << "a destroyed shape cuts nothing";
}

TEST_F(MaskedOverlay, RotatedShapeCutsItsRotatedPicture) {
    // A bar 400 wide and 40 high, turned upright.
    shape->SetSprite(nullptr);
    shape->Rect().SetSizeDelta({400, 40});
    EXPECT_NE(HitAt(centre + Vector2{150, 0}), overlay);
    EXPECT_EQ(HitAt(centre + Vector2{0, 150}), overlay);
    shape->Transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(HitAt(centre + Vector2{150, 0}), overlay);
    EXPECT_NE(HitAt(centre + Vector2{0, 150}), overlay);
}

}  // namespace
