#include "presentation/tutorial/BackdropShade.h"

#include "engine/core/SceneObject.h"

void BackdropShade::Shade(engine::SceneObject& ui) {
    auto& group = ui.AddComponent<engine::ui::CanvasGroup>();
    group.SetEnabled(false);
    groups.emplace_back(group);
    Apply(IsActiveAndEnabled());
}

void BackdropShade::OnEnable() { Apply(true); }

void BackdropShade::OnDisable() { Apply(false); }

void BackdropShade::Apply(bool shown) {
    for (const auto& group : groups) {
        if (!group) continue;
        group->SetAlpha(alpha);
        group->SetEnabled(shown);
    }
}
