#include "engine/ui/EventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime) {
    runtime.AddPhaseHook(FramePhase::Tweens, [this] { ProcessFrame(); });
}

bool EventSystem::PointerPressedOnUi() {
    return Runtime::HasCurrent() && Of(Runtime::Current()).PressedOnUiThisFrame();
}

bool EventSystem::IsPointerOverUi() { return Runtime::HasCurrent() && Of(Runtime::Current()).OverUi(); }

Graphic* EventSystem::RaycastAt(Vector2 screenPoint) {
    CollectUiItems(_runtime, _items);
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g || !g->RaycastTarget() || !it->group.blocksRaycasts) continue;
        auto* rect = g->Object().GetComponent<RectTransform>();
        // The walk above has just laid every rect out.
        if (rect && rect->ContainsWorldPoint(screenPoint, it->rectSize) && !InverseMask::LetsThrough(*g, screenPoint))
            return g;
    }
    return nullptr;
}

Button* EventSystem::ButtonFor(Graphic* target) {
    if (!target) return nullptr;
    for (SceneObject* o = &target->Object(); o; o = o->Parent()) {
        auto* button = o->GetComponent<Button>();
        if (button && button->Enabled()) return button;
    }
    return nullptr;
}

bool EventSystem::PressedOnUiThisFrame() {
    EvaluatePress();
    return _pressOnUi;
}

bool EventSystem::OverUi() { return RaycastAt(_runtime.GetInput().PointerPosition()) != nullptr; }

// Looked at once per frame, on first demand: the game may ask during its own frame hooks, before the
// tween phase processes the rest, and both must see the same answer.
void EventSystem::EvaluatePress() {
    const std::int64_t frame = _runtime.GetClock().FrameCount();
    if (_pressFrame == frame) return;
    _pressFrame = frame;
    _pressOnUi = false;
    const Input& input = _runtime.GetInput();
    if (!input.PointerDown()) return;
    Graphic* hit = RaycastAt(input.PointerPosition());
    _pressOnUi = hit != nullptr;
    if (_pressedButton) _pressedButton->SetPressed(false);
    _pressedButton = ButtonFor(hit);
    if (_pressedButton) _pressedButton->SetPressed(true);
}

void EventSystem::ProcessFrame() {
    if (Screen::Width() != _laidOutWidth || Screen::Height() != _laidOutHeight) {
        _laidOutWidth = Screen::Width();
        _laidOutHeight = Screen::Height();
        CollectUiItems(_runtime, _items);
    }
    EvaluatePress();
    const Input& input = _runtime.GetInput();
    if (!input.PointerUp() || !_pressedButton) return;
    Ref<Button> pressed = std::exchange(_pressedButton, Ref<Button>());
    pressed->SetPressed(false);
    if (ButtonFor(RaycastAt(input.PointerPosition())) == pressed.TryGet()) pressed->Click();
}

}  // namespace engine::ui
