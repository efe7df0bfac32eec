#pragma once
// The game's own art, built once per test program: the golden image tests draw with it.
#include "game/art/ArtSet.h"
#include "game/scene/GameContent.h"

namespace testing_support {

inline const game::Content& GameContent() {
    static const game::Content content = game::MakeContent(art::BuildGameArt(), {});
    return content;
}

}  // namespace testing_support
