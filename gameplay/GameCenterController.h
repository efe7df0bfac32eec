#pragma once
// Fits the game area, the background mask and the level background to the grid size.
#include <vector>

#include "engine/core/Math.h"
#include "framework/LookupSingleton.h"

struct MaskScalesByGrid {
    int column = 0;
    int row = 0;
    engine::Vector2 scale{1, 1};
    engine::Vector2 gameScale{1, 1};
};

class GameCenterController final : public LookupSingleton<GameCenterController> {
public:
    bool use = true;
    float currentScale = 0;
    engine::Ref<engine::SceneObject> backgroundMask;
    std::vector<MaskScalesByGrid> maskScalesByGrids;
    std::vector<engine::Ref<engine::SceneObject>> backgrounds;
    engine::Ref<engine::SceneObject> backgroundPivot;
    float backgroundStartScale = 1.75f;

    engine::Task<> Create(int column, int row);
    // Which background a level index shows, by the level list's loop rule.
    int BackgroundIndex(int levelIndex) const;
    // The row of maskScalesByGrids for a grid size, or null when the table has none.
    const MaskScalesByGrid* FitFor(int column, int row) const;
};
