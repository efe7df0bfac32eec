#pragma once
// Pointer routing for the UI, once per frame. A press on a UI raycast target belongs to the UI: game
// code that turns presses into world taps asks PointerPressedOnUi() first and ignores such a press.
// A button fires when a press that began on it is released on it. After the screen changes size, the
// whole UI is laid out again within the frame, so transforms read by game code are current.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

class Button;
class Graphic;

class EventSystem final : public Subsystem {
public:
    explicit EventSystem(Runtime& runtime);
    static EventSystem& Of(Runtime& runtime) { return runtime.GetSubsystem<EventSystem>(); }

    // For the current runtime and frame; false when there is no runtime.
    static bool PointerPressedOnUi();
    static bool IsPointerOverUi();

    // The top-most raycast target under the screen point: the last one drawn whose rect holds the
    // point, skipping those under a group that does not block raycasts and those whose inverse mask has
    // a hole there; nullptr when none.
    Graphic* RaycastAt(Vector2 screenPoint);
    // The button that a press on this target goes to: the first enabled one on it or above it.
    static Button* ButtonFor(Graphic* target);

    bool PressedOnUiThisFrame();
    bool OverUi();

private:
    void EvaluatePress();
    void ProcessFrame();

    Runtime& _runtime;
    std::int64_t _pressFrame = -1;  // frame whose press has been looked at
    bool _pressOnUi = false;
    Ref<Button> _pressedButton;
    std::vector<UiItem> _items;
    int _laidOutWidth = 0, _laidOutHeight = 0;
};

}  // namespace engine::ui
