#pragma once
// The shuffle skill's scene objects under a full-screen parent: its head-up-display button (with the locked and
// unlocked looks, the charges and the unlock effect), the mid-screen icon, and the holder through which
// gameplay reaches both.
#include "engine/core/SceneObject.h"
#include "game/scene/Content.h"

namespace game {

void BuildShuffleContent(engine::SceneObject& parent, const Content& content);

}  // namespace game
