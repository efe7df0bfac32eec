#pragma once
// The scene's content from the pictures and sounds made at start-up.
#include "game/art/ArtSet.h"
#include "game/scene/Content.h"
#include "game/sound/SoundSet.h"

namespace game {

// Sprites are made once per picture, at the size the scene shows them.
// The clips are taken over as they are: the scene holds the one copy of each sound.
Content MakeContent(const art::ArtSet& art, sound::GameClips clips);

}  // namespace game
