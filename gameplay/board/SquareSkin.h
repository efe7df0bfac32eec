#pragma once
// A sprite-and-label holder that shows a cell's piece by its type and egg level from the square
// manager's sprite tables. The game's squares draw their own models; nothing makes one of these.
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/world/SpriteRenderer.h"
#include "gameplay/GameTypes.h"

class SquareManager;

class SquareSkin {
public:
    SquareSkin(engine::Ref<engine::SpriteRenderer> spriteRenderer, engine::Ref<engine::ui::Label> text,
               engine::Ref<SquareManager> squareManager);

    // Egg level for Normal, hit points for Box (1-3); boosters by type; no sprite for anything else.
    // A counter outside the manager's table throws RangeError naming it.
    void SetCounter(SquareType type, int counter);

    engine::Ref<engine::ui::Label> text;  // not used
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    engine::Ref<SquareManager> _squareManager;
};
