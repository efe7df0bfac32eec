#include "game/scene/TutorialContent.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/art/ArtSet.h"
#include "game/scene/UiBuild.h"
#include "presentation/tutorial/BackdropShade.h"
#include "presentation/tutorial/TutorialController.h"
#include "presentation/tutorial/TutorialFinger.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace game {
namespace {

// Between the squares' resting depth 0 and the lifted depth -1, so lifted squares show in front.
constexpr float kBackdropZ = -0.5f;
constexpr float kBackdropSize = 400;  // world units: wider than any camera the grids use
const engine::Color kBackdropColor{0.02f, 0.02f, 0.06f, 0.72f};

// Popups sit below the board (or above it, for the first flow's lasting tip), clear of every lifted
// square, in reference-screen units from the anchor.
constexpr Vector2 kBelowBoard{0, 190};
constexpr Vector2 kAboveBoard{0, -495};
const Vector2 kPopupSize{960, 200};

struct PopupText {
    const char* text;
    bool above;
    bool besideShuffle = false;  // shown once "InGame" is open again: kept left of the shuffle button
};

// A card that leaves the bottom-right corner to the shuffle button.
constexpr float kBesideShuffleWidth = 720;
constexpr float kBesideShuffleShift = -120;

const PopupText kFirstFlow[] = {
    {"Tap this egg: a tap lowers an egg by one number.", false},
    {"Three in a line merge into a bigger egg! Tap here for another.", false},
    {"One more time: tap to make three in a row.", false},
    {"Each tap costs a move. Clear the goals before they run out.", true},
    {"Well done! Now play on and clear the goals.", false, true},
};
const PopupText kSecondFlow[] = {
    {"Four in a line make a rocket! Tap to line up four.", false},
    {"Tap the rocket: it clears its whole line.", false},
    {"Four in a row make a rocket too. Tap!", false},
};
const PopupText kThirdFlow[] = {
    {"Five eggs in an L shape make a helicopter! Tap to build the L.", false},
    {"Tap the helicopter: it flies off and clears a square for you.", false},
};
const PopupText kFourthFlow[] = {
    {"Five in a row make a TNT! Tap to line up five.", false},
    {"Tap the TNT to blast everything around it.", false},
    {"Boom! Boosters cost no moves.", false},
};

// A card with a line of text; it never takes a press, so the board beneath answers.
SceneObject& BuildPopup(SceneObject& parent, const Content& content, const std::string& name, const PopupText& p) {
    Vector2 at = p.above ? kAboveBoard : kBelowBoard;
    Vector2 size = kPopupSize;
    if (p.besideShuffle) {
        at.x += kBesideShuffleShift;
        size.x = kBesideShuffleWidth;
    }
    SceneObject& o = Child(parent, name, at, size, {0.5f, p.above ? 1.0f : 0.0f});
    AddImage(o, content, "UiPanel").SetRaycastTarget(false);
    AddLabel(Child(o, "Text", {0, 0}, size - Vector2(80, 40)), p.text, 50);
    o.SetActive(false);
    return o;
}

template <std::size_t N>
TutorialController::Popups BuildPopups(SceneObject& parent, const Content& content, int flow, const PopupText (&texts)[N]) {
    TutorialController::Popups popups;
    for (std::size_t i = 0; i < N; ++i)
        popups.emplace_back(BuildPopup(parent, content, "Flow " + std::to_string(flow) + " Popup " + std::to_string(i), texts[i]));
    return popups;
}

SceneObject& BuildBackdrop(const Content& content) {
    SceneObject& o = engine::CreateObject("Tutorial Backdrop");
    o.GetTransform().SetLocalPosition(Vector3(0, 0, kBackdropZ));
    o.GetTransform().SetLocalScale(Vector3(kBackdropSize, kBackdropSize, 1));
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(content.Sprite("Pixel"));
    picture.SetColor(kBackdropColor);
    o.AddComponent<BackdropShade>().alpha = 1 - kBackdropColor.a;
    o.SetActive(false);
    return o;
}

// The hand's picture is placed so that its fingertip touches the lower right of the egg at the widget's
// own point, leaving the egg's number in sight.
TutorialFinger& BuildFinger(SceneObject& parent, const Content& content) {
    SceneObject& o = Child(parent, "Tutorial Finger", {0, 0}, {10, 10});
    auto& group = o.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    constexpr float kHandSize = 170;
    const Vector2 touch{28, -48};
    const Vector2 tip{art::HandTip.x / 128 * kHandSize, art::HandTip.y / 128 * kHandSize};
    SceneObject& hand =
        Child(o, "Hand", {touch.x + kHandSize / 2 - tip.x, touch.y - (kHandSize / 2 - tip.y)}, {kHandSize, kHandSize});
    AddImage(hand, content, "Hand", true).SetRaycastTarget(false);
    hand.SetActive(false);
    auto& finger = o.AddComponent<TutorialFinger>();
    finger.canvasGroup = Ref<engine::ui::CanvasGroup>(group);
    finger.hand = Ref<SceneObject>(hand);
    return finger;
}

}  // namespace

void BuildTutorial(SceneObject& canvas, const Content& content) {
    auto& controller = engine::CreateObject("Tutorial").AddComponent<TutorialController>();
    controller.blackBg = Ref<SceneObject>(BuildBackdrop(content));

    SceneObject& layer = Child(canvas, "Tutorial Layer", {0, 0}, {0, 0});
    engine::ui::EnsureRect(layer).SetAnchors({0, 0}, {1, 1});
    controller.firstTutorialPopup = BuildPopups(layer, content, 1, kFirstFlow);
    controller.secondTutorialPopup = BuildPopups(layer, content, 2, kSecondFlow);
    controller.thirdTutorialPopup = BuildPopups(layer, content, 3, kThirdFlow);
    controller.fourthTutorialPopup = BuildPopups(layer, content, 4, kFourthFlow);
    controller.tutorialFinger = Ref<TutorialFinger>(BuildFinger(layer, content));
}

void ShadeWithBackdrop(SceneObject& canvas, const std::string& child) {
    SceneObject* ui = canvas.FindChild(child);
    auto tutorial = TutorialController::Instance();
    BackdropShade* shade = tutorial && tutorial->blackBg ? tutorial->blackBg->GetComponent<BackdropShade>() : nullptr;
    if (!ui || !shade)
        throw engine::MissingObjectError("\"" + child + "\" cannot dim with the tutorial's backdrop: " +
                                         (ui ? "the backdrop has no shade." : "the canvas has no such child."));
    shade->Shade(*ui);
}

}  // namespace game
