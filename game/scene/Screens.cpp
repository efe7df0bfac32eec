#include "game/scene/Screens.h"

#include "game/scene/UiBuild.h"

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "engine/world/ClipPlayer.h"
#include "engine/world/ParticleSystem.h"
#include "game/scene/CentredRow.h"
#include "game/scene/EditorValues.h"
#include "game/scene/ShuffleContent.h"
#include "presentation/screens/BackgroundCover.h"
#include "presentation/screens/BackgroundFrame.h"
#include "presentation/screens/FPSCounterFrame.h"
#include "presentation/screens/HudFrames.h"
#include "presentation/screens/InGamePanel.h"
#include "presentation/screens/LoadPanel.h"
#include "presentation/screens/PreGamePanel.h"
#include "presentation/screens/ResultPanels.h"
#include "presentation/screens/SettingsPopup.h"
#include "presentation/screens/SwitchFrames.h"
#include "presentation/screens/WinPanelAnimation.h"

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace game {
namespace {

const Color kLight{1, 1, 1};
const Color kDim{0.08f, 0.05f, 0.12f, 0.6f};

constexpr float kSheetHeight = 600;
constexpr float kSheetBelowEdge = 60;    // open, this much of the sheet stays below the screen
constexpr float kSheetBeyondSides = 40;  // and this much past each side

ui::Button& MakeButton(SceneObject& parent, const Content& content, const std::string& name, const std::string& sprite,
                       const std::string& caption, Vector2 position, Vector2 size, std::function<void()> onClick,
                       Vector2 anchor = {0.5f, 0.5f}) {
    SceneObject& o = Child(parent, name, position, size, anchor);
    AddImage(o, content, sprite);
    auto& button = o.AddComponent<ui::Button>();
    button.AddListener(std::move(onClick));
    if (!caption.empty()) {
        SceneObject& text = Child(o, "Caption", {0, 6}, size);
        AddLabel(text, caption, 64, kLight);
    }
    return button;
}

engine::AnimationClipPtr FadeClip(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetAlphaKeys({{0, from}, {seconds, to}});
    clip->SetScaleKeys({{0, Vector3::One() * (from < to ? 0.94f : 1.0f)}, {seconds, Vector3::One() * (from < to ? 1.0f : 0.97f)}});
    return clip;
}

// A full-screen screen: dimmed backdrop, fade clips, and input let through while it hides, so the board
// or the screen beneath answers at once.
template <class P>
P& BuildPanel(SceneObject& canvas, const std::string& name, const char* tag, bool dim) {
    SceneObject& o = engine::CreateObject(name, &canvas);
    auto& rect = ui::EnsureRect(o);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& group = o.AddComponent<ui::CanvasGroup>();
    auto& player = o.AddComponent<engine::ClipPlayer>();
    if (dim) o.AddComponent<ui::Image>().SetColor(kDim);
    auto& panel = o.AddComponent<P>();
    panel.SetTag(Kelo::Tag::Create(tag));
    panel.animationComponent = Ref<engine::ClipPlayer>(player);
    panel.showAnimation = FadeClip("Show", 0, 1, screens::kShowSeconds);
    panel.hideAnimation = FadeClip("Hide", 1, 0, screens::kHideSeconds);
    panel.showDuration = screens::kShowSeconds;
    panel.hideDuration = screens::kHideSeconds;
    panel.deActiveHoloObjectOnCreate = true;
    Ref<ui::CanvasGroup> gate(group);
    panel.onShow.AddListener([gate] { if (gate) gate->SetBlocksRaycasts(true); });
    panel.onHide.AddListener([gate] { if (gate) gate->SetBlocksRaycasts(false); });
    return panel;
}

SceneObject& Card(SceneObject& panel, const Content& content, Vector2 size, float y = 0) {
    SceneObject& card = Child(panel, "Card", {0, y}, size);
    AddImage(card, content, "UiPanel");
    return card;
}

void BuildPreGame(SceneObject& canvas, const Content& content) {
    auto& panel = BuildPanel<Kelo::PreGamePanel>(canvas, "PreGame Panel", "PreGame", true);
    SceneObject& card = Card(panel.Object(), content, {860, 900});
    panel.levelTag = Ref<ui::Label>(AddLabel(Child(card, "Level Tag", {0, 320}, {800, 120}), "Level 1", 96));
    AddLabel(Child(card, "Goals Caption", {0, 190}, {800, 70}), "Goals", 52);
    for (int i = 0; i < values::kGoalSlots; ++i) {
        SceneObject& pivot = Child(card, "Goal " + std::to_string(i), {0, 10}, {200, 240});
        pivot.AddComponent<CentredRowMember>().spacing = 230;
        AddImage(Child(pivot, "Frame", {0, 0}, {200, 240}), content, "UiFrame");
        auto& icon = AddImage(Child(pivot, "Icon", {0, 34}, {130, 130}), content, "", true);
        auto& count = AddLabel(Child(pivot, "Count", {0, -68}, {200, 60}), "0", 52);
        panel.goalPivots.emplace_back(pivot);
        panel.goalImages.emplace_back(icon);
        panel.goalCounterTexts.emplace_back(count);
    }
    Ref<Kelo::PreGamePanel> self(panel);
    MakeButton(card, content, "Play Button", "UiButton", "Play", {0, -280}, {460, 170}, [self] { self->OnClick(); });
}

void BuildInGame(SceneObject& canvas, const Content& content) {
    auto& panel = BuildPanel<Kelo::InGamePanel>(canvas, "InGame Panel", "InGame", false);
    panel.showAnimation = panel.hideAnimation = nullptr;  // it simply appears under the others
    panel.animationComponent = {};
    SceneObject& o = panel.Object();
    // Under the in-game panel, so the tutorial's hiding of "InGame" takes the shuffle button away with
    // the gear; built first, so the settings sheet slides over it.
    BuildShuffleContent(o, content);

    // The settings sheet slides up from the bottom edge; the settings button sits at the top right. The
    // sheet runs past both sides and the bottom edge, so nothing beneath peeks out beside it.
    SceneObject& sheet = engine::CreateObject("Settings Sheet", &o);
    auto& rect = ui::EnsureRect(sheet);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, kSheetBelowEdge / kSheetHeight});
    rect.SetSizeDelta({2 * kSheetBeyondSides, kSheetHeight});
    AddImage(sheet, content, "UiPanel");
    auto& settings = sheet.AddComponent<SettingsPopup>();
    settings.rectTransform = Ref<ui::RectTransform>(rect);
    settings.soundData = std::make_shared<SoundData>(SoundData{"Toggle", content.Clip("Toggle"), 1});
    Ref<SettingsPopup> popup(settings);
    AddLabel(Child(sheet, "Title", {0, 200}, {800, 90}), "Settings", 68);

    struct Switch { const char* name; const char* caption; const char* onIcon; const char* offIcon; float x; };
    for (const Switch& s : {Switch{"Sound Switch", "Sound", "IconSoundOn", "IconSoundOff", -200},
                            Switch{"Haptic Switch", "Haptics", "IconHaptic", "IconHaptic", 200}}) {
        SceneObject& button = Child(sheet, s.name, {s.x, 20}, {190, 190});
        AddImage(button, content, "UiRound");
        auto& on = AddImage(Child(button, "On", {0, 0}, {120, 120}), content, s.onIcon, true);
        auto& off = AddImage(Child(button, "Off", {0, 0}, {120, 120}), content, s.offIcon, true);
        off.SetColor({1, 1, 1, 0.35f});
        AddLabel(Child(button, "Caption", {0, -140}, {300, 60}), s.caption, 48);
        Kelo::FrameBase* frame = nullptr;
        if (std::string(s.name) == "Sound Switch") {
            auto& audio = button.AddComponent<Kelo::AudioFrame>();
            audio.on = Ref<ui::Image>(on);
            audio.off = Ref<ui::Image>(off);
            frame = &audio;
        } else {
            auto& haptic = button.AddComponent<Kelo::HapticFrame>();
            haptic.on = Ref<ui::Image>(on);
            haptic.off = Ref<ui::Image>(off);
            frame = &haptic;
        }
        Ref<Kelo::FrameBase> target(*frame);
        button.AddComponent<ui::Button>().AddListener([target] { target->OnClick(); });
    }
    SceneObject& close = Child(sheet, "Close Button", {-70 - kSheetBeyondSides, -70}, {110, 110}, {1, 1});
    AddImage(close, content, "UiRound");
    AddImage(Child(close, "Icon", {0, 0}, {70, 70}), content, "IconClose", true);
    close.AddComponent<ui::Button>().AddListener([popup] { if (popup->IsOpen()) popup->ChangeStatus(); });

    SceneObject& gear = Child(o, "Settings Button", {-90, -90}, {130, 130}, {1, 1});
    AddImage(gear, content, "UiRound");
    AddImage(Child(gear, "Icon", {0, 0}, {84, 84}), content, "IconSettings", true);
    gear.AddComponent<ui::Button>().AddListener([popup] { popup->ChangeStatus(); });
}

SceneObject& ContinueCard(Kelo::PanelBase& panel, const Content& content, const std::string& title,
                          const std::string& sprite) {
    SceneObject& card = Card(panel.Object(), content, {860, 820});
    AddLabel(Child(card, "Title", {0, 270}, {760, 120}), title, 72);
    Ref<Kelo::PanelBase> self(panel);
    MakeButton(card, content, "Continue Button", sprite, "Continue", {0, -260}, {520, 170},
               [self] { self->OnContinueButtonClick(); });
    return card;
}

void BuildWin(SceneObject& canvas, const Content& content) {
    auto& panel = BuildPanel<Kelo::WinPanel>(canvas, "Win Panel", "Win", true);
    SceneObject& card = ContinueCard(panel, content, "Level Complete!", "UiButtonOrange");
    auto& stars = panel.Object().AddComponent<WinPanelAnimation>();

    SceneObject& title = *card.FindChild("Title");
    auto& animator = title.AddComponent<engine::Animator>();
    auto pulse = std::make_shared<engine::AnimationClip>("Celebrate");
    pulse->SetScaleKeys({{0, Vector3::One()}, {0.15f, Vector3::One() * 1.12f}, {0.4f, Vector3::One()}});
    animator.AddState("Celebrate", pulse);
    animator.AddTrigger("Trigger", "Celebrate");
    stars.animator = Ref<engine::Animator>(animator);

    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * 220;
        const float y = i == 1 ? 40.0f : 10.0f;
        SceneObject& slot = Child(card, "Star " + std::to_string(i), {x, y}, {200, 200});
        AddImage(slot, content, "UiStarEmpty", true);
        SceneObject& star = Child(slot, "Fill", {0, 0}, {200, 200});
        AddImage(star, content, "UiStar", true);
        SceneObject& burst = Child(slot, "Burst", {0, 0}, {10, 10});
        auto& particles = AddBurst(burst, BurstLook{});
        burst.SetActive(false);
        stars.stars.emplace_back(star);
        stars.starParticles.emplace_back(particles);
    }
    // The stars are hidden again before each showing, then earned one by one.
    Ref<WinPanelAnimation> sequence(stars);
    panel.onShow.AddListener([sequence] {
        for (const auto& star : sequence->stars)
            if (star) star->SetActive(false);
        sequence->PlayStarAnimation();
    });
}

void BuildLose(SceneObject& canvas, const Content& content) {
    auto& panel = BuildPanel<Kelo::LosePanel>(canvas, "Lose Panel", "Lose", true);
    SceneObject& card = ContinueCard(panel, content, "Out of Moves", "UiButtonBlue");
    struct Emoji { const char* face; const char* line; };
    for (const Emoji& e : {Emoji{"FaceWorried", "So close!"}, Emoji{"FaceSad", "Almost there!"},
                           Emoji{"FaceDizzy", "Not this time!"}}) {
        SceneObject& pivot = Child(card, "Emoji " + std::to_string(panel.emojiPivots.size()), {0, 40}, {800, 260});
        AddImage(Child(pivot, "Face", {0, 50}, {170, 170}), content, e.face, true);
        AddLabel(Child(pivot, "Line", {0, -80}, {800, 70}), e.line, 56);
        panel.emojiPivots.emplace_back(pivot);
    }
}

void BuildLoad(SceneObject& canvas, const Content& content) {
    auto& panel = BuildPanel<LoadPanel>(canvas, "Load Panel", "Load", false);
    SceneObject& o = panel.Object();
    AddImage(o, content, "Background3");
    // Nothing to press on the loading screen; the screen that opens beneath it takes the taps.
    o.GetComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
    panel.onShow.RemoveAllListeners();
    panel.onHide.RemoveAllListeners();
    AddLabel(Child(o, "Loading", {0, 300}, {900, 120}), "Loading...", 80);
    SceneObject& card = Card(o, content, {900, 420}, -40);
    AddLabel(Child(card, "Caption", {0, 130}, {800, 70}), "Tip", 56);
    // The first three are shown before levels 2, 3 and 4, each naming what that level brings; the rest
    // come at random later on.
    const char* hints[] = {
        "Line up four eggs of one number to make a rocket. Tap the rocket to clear its whole line.",
        "Make a row and a column of equal eggs meet to get a helicopter. Tap it to clear its neighbours and one "
        "more square.",
        "Line up five eggs of one number to make TNT. Tap it to blast everything around it.",
        "Tap an egg to lower its number by one. Three or more equal eggs in a row or a column merge into a "
        "higher egg.",
        "From level 5, five in a line can make a colour ball: tap it to clear every egg of one number.",
        "Merge three eggs of number 5 to get the gold egg: tap it for a burst of three boosters.",
        "Firing a booster costs no move; every egg you tap costs one.",
    };
    for (const char* text : hints) {
        SceneObject& hint = Child(card, "Hint " + std::to_string(panel.hints.size()), {0, -40}, {780, 240});
        AddLabel(hint, text, 46);
        panel.hints.emplace_back(hint);
    }
}

void BuildHud(SceneObject& canvas, const Content& content) {
    SceneObject& hud = Child(canvas, "Hud", {0, 0}, {0, 0});
    auto& rect = *hud.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});

    SceneObject& level = Child(hud, "Level Frame", {190, -90}, {300, 110}, {0, 1});
    AddImage(level, content, "UiFrame");
    level.AddComponent<Kelo::LevelFrame>().text = Ref<ui::Label>(AddLabel(Child(level, "Text", {0, 0}, {300, 110}), "", 52));

    // The count and its caption both sit inside the frame's rim.
    SceneObject& moves = Child(hud, "Moves Frame", {-20, -100}, {210, 170}, {0.5f, 1});
    AddImage(moves, content, "UiFrame");
    AddLabel(Child(moves, "Caption", {0, -44}, {170, 40}), "moves", 32);
    auto& counter = moves.AddComponent<MoveCountFrame>();
    counter.moveCountText = Ref<ui::Label>(AddLabel(Child(moves, "Count", {0, 18}, {170, 90}), "", 72));
    counter.textColors = {{0.85f, 0.15f, 0.2f}, {0.85f, 0.15f, 0.2f}, {0.9f, 0.4f, 0.15f}, {0.85f, 0.55f, 0.1f}, kInk};

    SceneObject& gold = Child(hud, "Gold Frame", {-300, -90}, {240, 110}, {1, 1});
    AddImage(gold, content, "UiFrame");
    AddImage(Child(gold, "Coin", {-75, 0}, {70, 70}), content, "IconCoin", true);
    gold.AddComponent<Kelo::GoldFrame>().goldText =
        Ref<ui::Label>(AddLabel(Child(gold, "Text", {30, 0}, {150, 110}), "", 52));

    SceneObject& fps = Child(hud, "FPS", {110, 40}, {200, 50}, {0, 0});
    fps.AddComponent<FPSCounterFrame>().fpsText = Ref<ui::Label>(AddLabel(fps, "", 28, {1, 1, 1, 0.6f}));
}

// The picture behind the board, in front of the game area's own level backgrounds.
void BuildBackground(const Content& content) {
    SceneObject* pivot = engine::FindActiveByName("Background Pivot");
    SceneObject& o = engine::CreateObject("Background Frame", pivot);
    o.GetTransform().SetLocalPosition(Vector3(0, 0, -1));
    auto& frame = o.AddComponent<BackgroundFrame>();
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    frame.backgroundImage = Ref<engine::SpriteRenderer>(picture);
    o.AddComponent<BackgroundCover>().picture = Ref<engine::SpriteRenderer>(picture);
    for (int i = 0; i < 4; ++i) frame.backgrounds.push_back(content.Sprite("Background" + std::to_string(i)));
}

}  // namespace

void BuildScreens(SceneObject& canvas, const Content& content) {
    BuildBackground(content);
    BuildHud(canvas, content);
    BuildInGame(canvas, content);
    BuildPreGame(canvas, content);
    BuildWin(canvas, content);
    BuildLose(canvas, content);
    BuildLoad(canvas, content);
    // Open, the settings sheet covers whatever else the in-game screen holds.
    if (SettingsPopup* settings = engine::FindFirst<SettingsPopup>(true)) settings->Object().SetAsLastSibling();
}

}  // namespace game
