#include "engine/ui/Button.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

int Button::AddListener(std::function<void()> listener) {
    const int id = _nextId++;
    if (listener) _listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(Object()).interactable;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A listener may change the list (the spotlight replaces its own); this click uses the list it began with.
    const auto listeners = _listeners;
    for (const auto& l : listeners) {
        try {
            l.call();
        } catch (const std::exception& e) {
            Log::Error(e.what(), this);
        }
    }
    return true;
}

Color Button::Tint() const {
    if (!IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (_pressed) return {0.78f, 0.78f, 0.78f, 1};
    return Color::White();
}

}  // namespace engine::ui
