#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentRegistry.h"

namespace engine::ui {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    return std::min(w / ReferenceResolution.x, h / ReferenceResolution.y);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::Width(), Screen::Height()); }

Vector2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        const Canvas* above = o->GetComponent<Canvas>();
        if (above && above->Enabled()) return false;
    }
    return true;
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    const float s = ScaleFactor();
    engine::Transform& t = Transform();
    t.SetLocalScale({s, s, 1});
    t.SetLocalRotation(Quaternion::Identity());
    t.SetPosition({static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0});
}

void Canvas::OnWake() {
    EnsureRect(Object());
    // Pointer routing exists wherever a canvas does.
    EventSystem::Of(Object().GetRuntime());
}

void Canvas::OnEnable() {
    ComponentRegistry<Canvas>::Of(Object().GetRuntime()).Add(*this);
    Refresh();
}

void Canvas::OnDisable() { ComponentRegistry<Canvas>::Of(Object().GetRuntime()).Remove(*this); }

}  // namespace engine::ui
