#include "game/scene/GoalBar.h"

#include "game/scene/UiBuild.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/CentredRow.h"
#include "game/scene/EditorValues.h"
#include "game/scene/Templates.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIAnimController.h"
#include "gameplay/goals/TargetGUIController.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

namespace game {
namespace {

constexpr float kSlotWidth = 190, kSlotHeight = 210;
constexpr float kSlotSpacing = 230;
constexpr float kBarY = -300;  // below the top edge of the reference screen, clear of the HUD frames

// Hidden until the level build shows one per goal; shown ones stay centred in the bar.
void BuildSlot(SceneObject& bar, int index, const Content& content, TargetGUI*& out) {
    SceneObject& slot = engine::CreateObject("Goal " + std::to_string(index), &bar);
    Place(slot, {0.5f, 0.5f}, {0, 0}, {kSlotWidth, kSlotHeight});
    slot.AddComponent<CentredRowMember>().spacing = kSlotSpacing;
    auto& goal = slot.AddComponent<TargetGUI>();

    // Icon and count both inside the bar's rim.
    SceneObject& icon = engine::CreateObject("Icon", &slot);
    Place(icon, {0.5f, 0.5f}, {0, 22}, {110, 110});
    auto& image = icon.AddComponent<engine::ui::Image>();
    image.SetPreserveAspect(true);
    goal.targetIcon = Ref<engine::ui::Image>(image);

    SceneObject& count = engine::CreateObject("Count", &slot);
    Place(count, {0.5f, 0.5f}, {0, -60}, {kSlotWidth, 50});
    auto& label = count.AddComponent<engine::ui::Label>();
    label.SetFontSize(44);
    label.SetColor(kInk);  // dark on the light panel
    goal.targetCounter = Ref<engine::ui::Label>(label);

    SceneObject& tick = engine::CreateObject("Tick", &slot);
    Place(tick, {0.5f, 0.5f}, {48, -30}, {70, 70});
    tick.AddComponent<engine::ui::Image>().SetSprite(content.Sprite("Tick"));
    tick.SetActive(false);
    goal.tickIcon = Ref<SceneObject>(tick);
    slot.SetActive(false);
    out = &goal;
}

}  // namespace

void BuildGoalBar(SceneObject& canvas, const Content& content) {
    SceneObject& bar = engine::CreateObject("Goal Bar", &canvas);
    Place(bar, {0.5f, 1.0f}, {0, kBarY}, {values::kGoalSlots * kSlotSpacing, kSlotHeight});
    AddImage(bar, content, "UiPanel");
    auto& controller = bar.AddComponent<TargetGUIController>();
    auto& launcher = bar.AddComponent<TargetGUIAnimController>();
    controller.animController = Ref<TargetGUIAnimController>(launcher);
    for (int i = 0; i < values::kGoalSlots; ++i) {
        TargetGUI* slot = nullptr;
        BuildSlot(bar, i, content, slot);
        controller.targetGuiArray.emplace_back(slot);
    }
    for (int level = 0; level < 5; ++level) {
        launcher.materials.push_back(engine::Color::White());
        launcher.desiredGradientsTrail.push_back(engine::Color::White());
    }
    launcher.desiredTemplate = MakeGoalIconTemplate(content, "Goal Icon Egg", "Dot");
    launcher.randomTemplate = MakeGoalIconTemplate(content, "Goal Icon Any", "Dot");
    launcher.boxTemplate = MakeGoalIconTemplate(content, "Goal Icon Box", "Dot");
    launcher.grassTemplate = MakeGoalIconTemplate(content, "Goal Icon Grass", "Dot");
}

}  // namespace game
