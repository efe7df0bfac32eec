#pragma once
// The static cell under a square: it never moves and carries the grass of grass levels.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/ParticleSystem.h"

class SquareStatic final : public engine::Component {
public:
    int Row = 0, Col = 0;
    engine::Ref<engine::SceneObject> Grass;
    bool IsGrass = false;
    engine::Ref<engine::ParticleSystem> effect;
    // The cell's own picture; a void cell hides it, so that the void shows nothing at all.
    engine::Ref<engine::SceneObject> tile;

    void Create(int col, int row, int maxCol, int maxRow, engine::Vector3 pos, bool isGrass);
    // Clears the grass and reports it to the goals as a level-1 egg at the cell.
    void Destroy(int counter);

private:
    int _maxCol = 0, _maxRow = 0;
};
