#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The tweens drive UI through Alpha / SetAlpha and AnchoredPosition / SetAnchoredPosition.
TEST(TweenedUi, GroupAlphaImageAlphaAndAnchoredPositionFollowTheirTweens) {
    HeadlessHost host(HeadlessHost::Options{.screenWidth = 540, .screenHeight = 960});
    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& sheet = CreateObject("Sheet", &canvas);
    auto& group = sheet.AddComponent<ui::CanvasGroup>();
    auto& image = sheet.AddComponent<ui::Image>();
    auto& rect = image.Rect();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetAnchoredPosition({0, -400});

    tween::FadeTo(group, 0.0f, 0.5f);
    tween::FadeTo(image, 0.5f, 0.5f);
    tween::AnchorMoveTo(rect, {0, 0}, 0.5f);
    host.RunFor(0.6);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.5f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(rect.Transform().Position().y, 0, 1e-3f) << "bottom-anchored pivot sits on the screen's bottom edge";
}

}  // namespace
