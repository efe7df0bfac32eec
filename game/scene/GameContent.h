#pragma once
// The scene's content from the pictures and sounds made at start-up.
#include "game/art/ArtSet.h"
#include "game/scene/Content.h"
#include "game/sound/SoundSet.h"

namespace game {

// Sprites are made once per picture, at the size the scene shows them.
Content MakeContent(const art::ArtSet& art, const sound::SoundSet& sounds);

}  // namespace game
