#pragma once
// The square manager's booster flyers: the pictures that fly from a gold egg to the eggs it turns
// into boosters.
#include "game/scene/Content.h"

class SquareManager;

namespace game {

void SetBoosterTemplates(SquareManager& squares, const Content& content);

}  // namespace game
