#include "framework/ui/UIController.h"

#include "engine/core/SceneObject.h"
#include "framework/ui/CanvasEventController.h"

namespace Kelo {

engine::Task<> UIController::Open(std::string tagName) {
    UIBase* element = FindByString(tagName);
    if (!element) co_return;
    engine::Task<> open = Open(element->Tag());
    co_await open;
}

engine::Task<> UIController::Open(TagPtr tag) {
    UIBase* element = FindByAsset(tag);
    if (!element) co_return;
    engine::Task<> show = element->Show();
    co_await show;
}

void UIController::Hide(std::string tagName) {
    if (UIBase* element = FindByString(tagName)) Hide(element->Tag());
}

void UIController::Hide(TagPtr tag) {
    if (UIBase* element = FindByAsset(tag)) element->Hide().Forget(*element);
}

void UIController::NewLevel() { Open("PreGame").Forget(*this); }

void UIController::ReAssign() {
    for (const auto& element : std::vector(_bases))
        if (element) element->ReAssign();
}

void UIController::CreateUIBase() {
    for (const auto& element : std::vector(_bases))
        if (element) element->Initialize();
}

void UIController::OnWake() {
    HoloSingleton::OnWake();
    // A duplicate (a reloaded scene's registry) has removed itself: the live registry's elements and
    // their head-up-display listeners stay as they are.
    if (!_instance.Is(this)) return;
    CanvasEventController::RemoveAllListeners();
    _bases.clear();
    for (UIBase* element : Object().GetComponentsInChildren<UIBase>(true)) _bases.emplace_back(element);
    CreateUIBase();
    ReAssign();
}

void UIController::OnFirstFrame() { NewLevel(); }

UIBase* UIController::FindByString(const std::string& tagName) const {
    for (const auto& element : _bases)
        if (element && element->Tag() && element->Tag()->Value() == tagName) return element.TryGet();
    return nullptr;
}

UIBase* UIController::FindByAsset(const TagPtr& tag) const {
    if (!tag) return nullptr;
    for (const auto& element : _bases)
        if (element && element->Tag() == tag) return element.TryGet();
    return nullptr;
}

}  // namespace Kelo
