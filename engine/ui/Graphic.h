#pragma once
// Base of what the UI draws in a RectTransform: a colour with alpha, and whether the pointer can hit it.
// Its own enabled flag is separate from the object's active flag: a disabled graphic is neither drawn
// nor hit, while its object and children stay active.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The object's RectTransform, added when missing.
    RectTransform& Rect();

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    void OnWake() override;

private:
    Color _color = Color::White();
    bool _raycastTarget;
};

}  // namespace engine::ui
