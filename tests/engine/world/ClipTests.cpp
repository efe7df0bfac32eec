#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "engine/world/ClipPlayer.h"

using namespace engine;

namespace {

AnimationClipPtr FadeIn(const char* name = "Show") {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetAlphaKeys({{0, 0}, {1, 1}});
    clip->SetScaleKeys({{0, {0.5f, 0.5f, 1}}, {0.5f, {1, 1, 1}}});
    return clip;
}

AnimationClipPtr SlideOut() {
    auto clip = std::make_shared<AnimationClip>("Hide");
    clip->SetPositionKeys({{0, {0, 0, 0}}, {0.5f, {0, -200, 0}}});
    clip->SetAlphaKeys({{0, 1}, {0.5f, 0}});
    return clip;
}

// A panel with a group and an image, at 60 frames a second.
class Clips : public testing::Test {
protected:
    Clips() {
        panel = &CreateObject("Panel");
        group = &panel->AddComponent<ui::CanvasGroup>();
        image = &panel->AddComponent<ui::Image>();
        player = &panel->AddComponent<ClipPlayer>();
        player->AddClip(FadeIn());
        player->AddClip(SlideOut());
    }
    HeadlessHost host;
    SceneObject* panel = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::Image* image = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(Clips, PlayWritesTheFirstPoseAtOnceAndEndsOnTheLast) {
    ASSERT_TRUE(player->Play("Show"));
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.5f);
    host.RunFor(0.25);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 0.75f, 1e-4f);
    EXPECT_TRUE(player->IsPlaying("Show"));
    host.RunFor(0.75);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(image->Alpha(), 1) << "alpha goes to the group when there is one";
}

TEST_F(Clips, NewClipReplacesTheRunningOne) {
    player->Play("Show");
    host.RunFor(0.25);
    player->SetClip("Hide");
    player->Play();
    EXPECT_TRUE(player->IsPlaying("Hide"));
    host.RunFor(1.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "the fade-in's later keys never come back";
    EXPECT_NEAR(panel->GetTransform().LocalPosition().y, -200, 1e-3f);
}

TEST_F(Clips, PositionIsTheAnchoredPositionOnARect) {
    auto& rect = ui::EnsureRect(*panel);
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    player->Play("Hide");
    host.RunFor(0.5);
    EXPECT_NEAR(rect.AnchoredPosition().y, -200, 1e-3f);
}

TEST_F(Clips, UnknownClipIsLoggedAndChangesNothing) {
    LogCapture log;
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(log.Contains("\"Missing\""));
}

TEST_F(Clips, AlphaFallsBackToTheImageWithoutAGroup) {
    auto& other = CreateObject("Icon");
    auto& icon = other.AddComponent<ui::Image>();
    auto& clips = other.AddComponent<ClipPlayer>();
    clips.SetClip(FadeIn("Pop"));
    clips.Play();
    host.RunFor(0.5);
    EXPECT_NEAR(icon.Alpha(), 0.5f, 1e-4f);
}

TEST_F(Clips, AnimatorTriggerStartsItsStateFromTheBeginning) {
    auto& stars = CreateObject("Stars");
    auto& starsGroup = stars.AddComponent<ui::CanvasGroup>();
    auto& animator = stars.AddComponent<Animator>();
    animator.AddState("Shine", FadeIn("Shine"));
    animator.AddTrigger("Trigger", "Shine");
    host.RunFor(0.5);
    EXPECT_FLOAT_EQ(starsGroup.Alpha(), 1) << "nothing plays before the trigger";
    animator.SetTrigger("Trigger");
    EXPECT_EQ(animator.CurrentState(), "Shine");
    EXPECT_FLOAT_EQ(starsGroup.Alpha(), 0);
    host.RunFor(0.5);
    EXPECT_NEAR(starsGroup.Alpha(), 0.5f, 1e-4f);
    animator.SetTrigger("Trigger");
    EXPECT_FLOAT_EQ(starsGroup.Alpha(), 0) << "a second trigger restarts the state";

    LogCapture log;
    animator.SetTrigger("Nope");
    EXPECT_TRUE(log.Contains("\"Nope\""));
    EXPECT_EQ(animator.CurrentState(), "Shine");
}

TEST_F(Clips, AnimatorStartsItsDefaultStateWhenEnabled) {
    auto& box = CreateObject("Tnt");
    box.SetActive(false);
    auto& animator = box.AddComponent<Animator>();
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    idle->SetScaleKeys({{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}, {1, {1, 1, 1}}});
    animator.AddState("Idle", idle);
    animator.SetDefaultState("Idle");
    box.SetActive(true);
    host.RunFor(1.25);
    EXPECT_NEAR(box.GetTransform().LocalScale().x, 1.5f, 1e-3f) << "looping: a quarter into the second cycle";
    EXPECT_TRUE(animator.IsPlaying());
}

}  // namespace
