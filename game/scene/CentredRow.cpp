#include "game/scene/CentredRow.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ArrangeCentredRow(engine::SceneObject& row, float spacing) {
    std::vector<engine::ui::RectTransform*> shown;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        engine::SceneObject& child = row.Child(i);
        auto* rect = child.GetComponent<engine::ui::RectTransform>();
        if (child.ActiveSelf() && rect && child.GetComponent<CentredRowMember>()) shown.push_back(rect);
    }
    const float first = -(static_cast<float>(shown.size()) - 1) * 0.5f * spacing;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition({first + static_cast<float>(i) * spacing, shown[i]->AnchoredPosition().y});
}

void CentredRowMember::OnEnable() {
    if (engine::SceneObject* row = Object().Parent()) ArrangeCentredRow(*row, spacing);
}

void CentredRowMember::OnDisable() {
    if (engine::SceneObject* row = Object().Parent()) ArrangeCentredRow(*row, spacing);
}

}  // namespace game
