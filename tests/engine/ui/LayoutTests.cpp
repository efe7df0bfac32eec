#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui::RectTransform;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

struct ScaleCase {
    int width, height;
    float scale;
    Vector2 canvasSize;
};

class CanvasScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, TheWholeReferenceLayoutFits) {
    const auto [width, height, scale, size] = GetParam();
    HeadlessHost host(HeadlessHost::Options{.screenWidth = width, .screenHeight = height});
    auto& canvas = CreateObject("Canvas").AddComponent<ui::Canvas>();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), scale);
    ExpectNear(canvas.Size(), size);
    ExpectNear(canvas.Transform().Position().XY(), {width / 2.0f, height / 2.0f});
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         testing::Values(ScaleCase{1080, 1920, 1, {1080, 1920}}, ScaleCase{540, 960, 0.5f, {1080, 1920}},
                                         ScaleCase{540, 1170, 0.5f, {1080, 2340}},   // taller phone: more height
                                         ScaleCase{1920, 1080, 0.5625f, {3413.333f, 1920}}));  // landscape

// A canvas on a 540 x 960 screen: one canvas unit is half a pixel.
class Layout : public testing::Test {
protected:
    Layout() : host(HeadlessHost::Options{.screenWidth = 540, .screenHeight = 960}) {
        canvas = &CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    RectTransform& Rect(const char* name, SceneObject* parent) {
        return CreateObject(name, parent).AddComponent<RectTransform>();
    }
    HeadlessHost host;
    SceneObject* canvas = nullptr;
};

TEST_F(Layout, AnchorsPivotAndAnchoredPositionPlaceTheRectInScreenPixels) {
    auto& bar = Rect("Bar", canvas);
    bar.SetAnchors({0, 1}, {1, 1});  // stretched along the top
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({-40, 200});
    bar.SetAnchoredPosition({0, -20});
    ExpectNear(bar.Size(), {1040, 200});
    ExpectNear(bar.Transform().Position().XY(), {270, 950});

    auto& icon = Rect("Icon", &bar.Object());
    icon.SetAnchors({0, 0}, {0, 0});
    icon.SetPivot({0, 0});
    icon.SetSizeDelta({100, 100});
    icon.SetAnchoredPosition({10, 10});
    Vector3 corners[4];
    icon.GetWorldCorners(corners);
    ExpectNear(corners[0].XY(), {10 + 5, 850 + 5});  // bar's bottom left, in pixels
    ExpectNear(corners[2].XY(), {15 + 50, 855 + 50});
}

TEST_F(Layout, ScreenResizeKeepsTheAnchoredPosition) {
    auto& corner = Rect("Corner", canvas);
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetAnchoredPosition({-100, 100});
    ExpectNear(corner.Transform().Position().XY(), {540 - 50, 50});
    Screen::SetSize(1080, 2340);
    host.StepFrames(1);
    // Laid out again within the frame, with no call from the test.
    ExpectNear(corner.Transform().Position().XY(), {1080 - 100, 100});
    ExpectNear(corner.AnchoredPosition(), {-100, 100});
    ExpectNear(corner.Transform().Position().XY(), {1080 - 100, 100});
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    auto& finger = Rect("Finger", canvas);
    finger.SetAnchors({0, 0}, {0, 0});
    finger.Transform().SetPosition({100, 200, 0});  // screen pixels, as a pointer widget sets them
    ExpectNear(finger.AnchoredPosition(), {200, 400});
    finger.SetAnchoredPosition({300, 300});
    ExpectNear(finger.Transform().Position().XY(), {150, 150});
}

TEST_F(Layout, PointTestFollowsRotationAndIgnoresACollapsedRect) {
    auto& r = Rect("Card", canvas);
    r.SetSizeDelta({400, 100});
    r.Transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(r.ContainsWorldPoint({270, 480 + 90}));
    EXPECT_FALSE(r.ContainsWorldPoint({270 + 90, 480}));
    r.Transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r.ContainsWorldPoint({270, 480}));
}

TEST_F(Layout, GroupAlphaMultipliesDownAndDisabledGroupsDoNotCount) {
    auto& outer = Rect("Outer", canvas).Object();
    auto& inner = Rect("Inner", &outer).Object();
    auto& leaf = Rect("Leaf", &inner).Object();
    outer.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    auto& innerGroup = inner.AddComponent<ui::CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    innerGroup.SetInteractable(false);
    EXPECT_FLOAT_EQ(ui::CanvasGroup::EffectOn(leaf).alpha, 0.25f);
    EXPECT_FALSE(ui::CanvasGroup::EffectOn(leaf).interactable);
    EXPECT_TRUE(ui::CanvasGroup::EffectOn(outer).interactable);
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(ui::CanvasGroup::EffectOn(leaf).alpha, 0.5f);
    innerGroup.SetAlpha(3);
    EXPECT_FLOAT_EQ(innerGroup.Alpha(), 1);
}

}  // namespace
