#pragma once
// Settings for a UI subtree: the alpha multiplies down the tree through nested groups; a group that is
// not interactable turns off the buttons below it; one that does not block raycasts lets the pointer
// pass through everything below it. A disabled group has no effect.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // The combined state of the enabled groups on the object and above it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        void Apply(const CanvasGroup& group);
    };
    static Effect EffectOn(const SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine::ui
