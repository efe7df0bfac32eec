#pragma once
// Booster dispatch: what a tapped or hit booster does, and the gold egg's burst.
#include "engine/tasks/Task.h"
#include "gameplay/board/Square.h"

class Booster {
public:
    // A booster fires; gameSequence is true for the tapped booster that refills the board afterwards.
    static engine::Task<> UseBooster(SquareRef square, bool gameSequence);
    // The gold egg's burst of three boosters.
    static engine::Task<> BigBang(SquareRef square);
};
