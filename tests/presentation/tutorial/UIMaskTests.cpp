#include <gtest/gtest.h>

#include <string>

#include "MaskOverlay.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "presentation/tutorial/UIMaskExtensions.h"

using namespace mask_test;
using Kelo::TextAlignment;
using Kelo::UIMaskController;
using Kelo::UIMaskExtensions;

namespace {

const std::string kNotFound = "UIMaskController is not found in scene. Please add KInstance typed object to scene.";

Vector2 WorldXY(engine::Component& c) { return c.Transform().Position().XY(); }

// Each row spotlights a target set up as given and checks both images that form the hole.
struct HoleCase {
    const char* name;
    Vector2 targetPivot, targetSize, targetAt;  // targetAt: its world position
    bool circle;
    Vector2 circleSize, offset;  // circle only
    bool sizeAsSquare;           // image only
    Vector2 holeAt, holeSize, holePivot;
};

const HoleCase kHoles[] = {
    {"circle over a pivot (0, 0) target lies on its centre", {0, 0}, {80, 40}, {300, 400}, true, {50, 50}, {0, 0},
     false, {340, 420}, {50, 50}, {0.5f, 0.5f}},
    {"the circle's offset moves it further", {0, 0}, {80, 40}, {300, 400}, true, {120, 60}, {10, -5}, false,
     {350, 415}, {120, 60}, {0.5f, 0.5f}},
    {"circle over a centred target", {0.5f, 0.5f}, {200, 200}, {540, 960}, true, {260, 260}, {0, 30}, false,
     {540, 990}, {260, 260}, {0.5f, 0.5f}},
    {"circle over a pivot (1, 1) target", {1, 1}, {100, 60}, {700, 300}, true, {80, 80}, {0, 0}, false, {650, 270},
     {80, 80}, {0.5f, 0.5f}},
    {"image hole keeps a wide target's size", {0.5f, 0.5f}, {200, 100}, {540, 960}, false, {}, {}, false, {540, 960},
     {200, 100}, {0.5f, 0.5f}},
    {"image hole as a square of the longer side", {0.5f, 0.5f}, {200, 100}, {540, 960}, false, {}, {}, true,
     {540, 960}, {200, 200}, {0.5f, 0.5f}},
    {"image hole keeps the target's pivot and position", {0, 1}, {90, 300}, {100, 1500}, false, {}, {}, true,
     {100, 1500}, {300, 300}, {0, 1}},
};

TEST(UIMaskGeometry, HoleIsShapedAndPlacedOverTheTarget) {
    for (const HoleCase& c : kHoles) {
        MaskOverlay scene;
        auto& target = *scene.egg;
        target.Rect().SetPivot(c.targetPivot);
        target.Rect().SetSizeDelta(c.targetSize);
        target.Transform().SetPosition({c.targetAt.x, c.targetAt.y, 0});
        if (c.circle)
            scene.controller->SetMaskToCircle(target, nullptr, c.circleSize, c.offset);
        else
            scene.controller->SetMaskToImage(target, nullptr, true, c.sizeAsSquare);
        for (engine::ui::Image* hole : {&*scene.controller->maskImage, &*scene.controller->maskButtonImage}) {
            SCOPED_TRACE(std::string(c.name) + ", " + hole->Object().Name());
            EXPECT_EQ(WorldXY(*hole), c.holeAt);
            EXPECT_EQ(hole->Rect().SizeDelta(), c.holeSize);
            EXPECT_EQ(hole->Rect().Pivot(), c.holePivot);
            EXPECT_EQ(hole->GetSprite(), c.circle ? scene.controller->maskDefaultSprite : target.GetSprite());
        }
        EXPECT_TRUE(scene.Open());
    }
}

TEST(UIMaskGeometry, OnAHalfSizeScreenTheCircleStillCentresOnTheTarget) {
    MaskOverlay scene(540, 960);  // the canvas draws its 1080 x 1920 layout at half size
    auto& target = *scene.egg;
    target.Rect().SetPivot({0, 0});
    target.Rect().SetSizeDelta({80, 40});
    scene.controller->SetMaskToCircle(target, nullptr, {50, 50}, {20, 0});
    EXPECT_EQ(WorldXY(*scene.controller->maskImage), CentreOf(target) + Vector2(10, 0));
    EXPECT_EQ(WorldXY(*scene.controller->maskImage), WorldXY(*scene.controller->maskButtonImage));
}

// The text's pivot and where its position lies from the mask image's, for a 60 x 100 hole with the
// default text offset (0, -150) and no offset of its own: the base point is 150 above the hole.
TEST(UIMaskGeometry, TextIsPlacedBesideTheHoleByAlignment) {
    struct Case {
        TextAlignment alignment;
        Vector2 pivot, fromHole;
    } cases[] = {
        {TextAlignment::Top, {0.5f, 0}, {0, 200}},
        {TextAlignment::Bottom, {0.5f, 1}, {0, 100}},  // the text's top edge 100 above the hole's position
        {TextAlignment::Left, {1, 0.5f}, {-30, 150}},
        {TextAlignment::Right, {0, 0.5f}, {30, 150}},
        {static_cast<TextAlignment>(7), {0.5f, 0.5f}, {0, 150}},
    };
    MaskOverlay scene;
    UIMaskController& mask = *scene.controller;
    mask.SetMaskToCircle(*scene.gear, nullptr, {60, 100}, {0, 0});
    const Vector2 hole = WorldXY(*mask.maskImage);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        mask.SetTextPosition(c.alignment);
        EXPECT_EQ(mask.infoText->Rect().Pivot(), c.pivot);
        EXPECT_EQ(WorldXY(*mask.infoText), hole + c.fromHole);
    }
    EXPECT_EQ(mask.infoText->Transform().Position().z, mask.maskImage->Transform().Position().z);
}

TEST(UIMaskGeometry, TextOffsetIsKeptForLaterHolesAndTheTextStays) {
    MaskOverlay scene;
    UIMaskController& mask = *scene.controller;
    mask.SetText("Tap here", {20, -400}, TextAlignment::Top);
    EXPECT_EQ(mask.LastTextOffset(), (Vector2{20, -400}));
    mask.SetMaskToImage(*scene.egg, nullptr);  // 300 x 380 at (360, 840)
    EXPECT_EQ(mask.infoText->Text(), "Tap here");
    EXPECT_EQ(mask.infoText->Rect().Pivot(), (Vector2{0.5f, 1})) << "hole operations place the text at the bottom";
    EXPECT_EQ(WorldXY(*mask.infoText), (Vector2{360 + 20, 840 - 400 + 150 - 190}));
}

TEST(UIMaskLifecycle, WakingInstanceClosesTheOverlayAndClearsTheTextAndASecondCopyDoesNothing) {
    MaskOverlay scene;
    EXPECT_FALSE(scene.Open());
    EXPECT_EQ(scene.controller->infoText->Text(), "");
    EXPECT_EQ(UIMaskController::Instance().TryGet(), scene.controller);

    engine::ConstructionScope scope;
    auto& canvas = engine::CreateObject("SecondCanvas");
    auto& text = engine::CreateObject("SecondText").AddComponent<engine::ui::Label>();
    text.SetText("kept");
    auto& second = engine::CreateObject("SecondMask").AddComponent<UIMaskController>();
    second.canvas = canvas;
    second.infoText = text;
    engine::Runtime::Current().WakeNow(second);
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_EQ(text.Text(), "kept");
    EXPECT_EQ(UIMaskController::Instance().TryGet(), scene.controller);
}

TEST(UIMaskLifecycle, InstanceIsFoundOnAnInactiveObject) {
    MaskOverlay scene;
    scene.controller->Object().SetActive(false);
    engine::Destroy(scene.controller->Object());  // forget the remembered one
    scene.host.StepFrames(1);
    engine::LogCapture log;
    EXPECT_FALSE(UIMaskController::Instance());
    engine::SceneObject& off = engine::CreateObject("Off");
    off.SetActive(false);
    auto& hidden = off.AddComponent<UIMaskController>();
    EXPECT_EQ(UIMaskController::Instance().TryGet(), &hidden);
    EXPECT_EQ(log.Count(kNotFound), 1);
}

TEST(UIMaskLifecycle, WithoutAControllerEachCallLogsTheNotFoundLineAndDoesNothingElse) {
    engine::HeadlessHost host;
    auto& image = engine::CreateObject("Target").AddComponent<engine::ui::Image>();
    engine::LogCapture log;
    int clicks = 0;
    UIMaskExtensions::SetMaskToCircle(image, [&] { ++clicks; }, {100, 100});
    UIMaskExtensions::SetMaskToImage(image, [&] { ++clicks; });
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], kNotFound);
    EXPECT_EQ(errors[1], kNotFound);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(clicks, 0);
}

// Taps through the real pointer routing: the hole's button takes the click; the rest of the overlay
// swallows presses, so neither the target nor what lies beside it under the overlay hears them.
class UIMaskClicks : public testing::Test {
protected:
    void Spotlight(bool closeOnClick) {
        UIMaskExtensions::SetMaskToCircle(*scene.gear, [this] { ++actions; }, {220, 220}, closeOnClick);
        scene.host.StepFrames(1);
    }
    MaskOverlay scene;
    int actions = 0;
};

TEST_F(UIMaskClicks, ClickInTheHoleRunsTheActionAndCloses) {
    Spotlight(true);
    ASSERT_TRUE(scene.Open());
    scene.Tap(CentreOf(*scene.gear));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(scene.Open());
    EXPECT_EQ(scene.gearClicks, 0) << "the mask's button lies over the target";
    scene.Tap(CentreOf(*scene.gear));
    EXPECT_EQ(scene.gearClicks, 1) << "closed, the overlay takes nothing";
    EXPECT_EQ(actions, 1);
}

TEST_F(UIMaskClicks, PressesOffTheHoleAreSwallowed) {
    Spotlight(true);
    for (const Vector2 at : {Vector2{540, 960}, Vector2{100, 100}, CentreOf(*scene.gear) + Vector2{0, -140}}) {
        scene.host.PressAt(at);
        scene.host.StepFrames(1);
        EXPECT_TRUE(engine::ui::EventSystem::PointerPressedOnUi()) << at;
        scene.host.ReleaseAt(at);
        scene.host.StepFrames(1);
    }
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(scene.panelClicks, 0);
    EXPECT_EQ(scene.gearClicks, 0);
    EXPECT_TRUE(scene.Open());
}

TEST_F(UIMaskClicks, WithoutCloseOnClickEveryClickRunsTheActionAndTheOverlayStays) {
    Spotlight(false);
    for (int i = 0; i < 3; ++i) scene.Tap(CentreOf(*scene.gear));
    EXPECT_EQ(actions, 3);
    EXPECT_TRUE(scene.Open());
}

TEST_F(UIMaskClicks, SecondHoleOperationReplacesTheAction) {
    int first = 0;
    scene.controller->SetMaskToImage(*scene.egg, [&] { ++first; }, false);
    Spotlight(true);
    scene.Tap(CentreOf(*scene.gear));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(scene.controller->maskButton->ListenerCount(), 1u);
}

TEST_F(UIMaskClicks, ActionMayOpenTheNextHoleWithoutCloseOnClick) {
    UIMaskExtensions::SetMaskToCircle(*scene.gear, [this] {
        ++actions;
        UIMaskExtensions::SetMaskToImage(*scene.egg, [this] { actions += 10; }, true);
    }, {220, 220}, false);
    scene.Tap(CentreOf(*scene.gear));
    ASSERT_TRUE(scene.Open());
    scene.Tap(CentreOf(*scene.egg));
    EXPECT_EQ(actions, 11);
    EXPECT_FALSE(scene.Open());
}

}  // namespace
