#pragma once
// A button fires its listeners when the pointer is pressed and released on it (on any raycast target of
// its object or below it). A button that is not interactable, or lies under a group that is not, takes
// the press but does not fire. While pressed or not interactable, the image on its object is tinted.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Button final : public Component {
public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, its groups, and its object active and component enabled.
    bool IsInteractable() const;

    // Fires the listeners as a click would, when interactable; a listener's fault is logged and the
    // others still run. Returns whether it fired.
    bool Click();

    bool IsPressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }
    // What the renderer multiplies the button's own image colour by.
    Color Tint() const;

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> _listeners;
    int _nextId = 1;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine::ui
