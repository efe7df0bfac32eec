#pragma once
// The tutorial's scene objects: the controller, the dark backdrop behind the lifted squares, the
// popups of the four flows and the pointing finger on the canvas.
#include <string>

#include "engine/core/SceneObject.h"
#include "game/scene/Content.h"

namespace game {

void BuildTutorial(engine::SceneObject& canvas, const Content& content);
// The canvas's child dims with the backdrop, as if it lay behind it; after BuildTutorial.
void ShadeWithBackdrop(engine::SceneObject& canvas, const std::string& child);

}  // namespace game
