#pragma once
// The goal display on the canvas: a row of goal slots at the top of the screen and the icon launcher.
#include "engine/core/SceneObject.h"
#include "game/scene/Content.h"

namespace game {

void BuildGoalBar(engine::SceneObject& canvas, const Content& content);

}  // namespace game
