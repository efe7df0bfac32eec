#pragma once
// The canvas's screens and head-up display: the pre-game, in-game, win, lose and loading screens, the
// settings sheet, and the counters and switches of the display, built under the "Canvas" object.
#include "engine/core/SceneObject.h"
#include "game/scene/Content.h"

namespace game {

namespace screens {
// How long the screens' show and hide clips run.
inline constexpr float kShowSeconds = 0.35f;
inline constexpr float kHideSeconds = 0.3f;
}  // namespace screens

void BuildScreens(engine::SceneObject& canvas, const Content& content);

}  // namespace game
