#pragma once
// The tutorial's scene objects: the controller, the dark backdrop behind the lifted squares, the
// popups of the four flows and the pointing finger on the canvas.
#include "engine/core/SceneObject.h"
#include "game/scene/Content.h"

namespace game {

void BuildTutorial(engine::SceneObject& canvas, const Content& content);

}  // namespace game
