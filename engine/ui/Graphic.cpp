#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::Rect() { return EnsureRect(Object()); }

}  // namespace engine::ui
