#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::Effect::Apply(const CanvasGroup& group) {
    if (!group.Enabled()) return;
    alpha *= group.Alpha();
    interactable = interactable && group.Interactable();
    blocksRaycasts = blocksRaycasts && group.BlocksRaycasts();
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = ComponentCast<CanvasGroup>(c.get())) effect.Apply(*group);
    return effect;
}

}  // namespace engine::ui
