#pragma once
// The frame behind the grid is the game area's mask, which the area's fit scales to the grid only 0.5 s
// after a build and over 1.5 s more. Until then it keeps the size of the grid before (one cell on the
// first level), and its rim shows as dashes between the new cells. Put on the board, this gives the mask
// the new grid's size the moment the board is made, so the fit's own tween has nowhere left to go.
#include "engine/core/Component.h"

class BoardFrameFit final : public engine::Component {
protected:
    void OnWake() override;
};
