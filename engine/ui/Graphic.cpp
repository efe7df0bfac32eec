#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::Rect() { return EnsureRect(Object()); }

// So drawing and hit testing never have to add one mid-pass.
void Graphic::OnWake() { EnsureRect(Object()); }

}  // namespace engine::ui
