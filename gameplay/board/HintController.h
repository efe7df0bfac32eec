#pragma once
// Shows and clears the pulsing hint on squares.
#include "framework/LookupSingleton.h"
#include "gameplay/board/Square.h"

class HintController final : public LookupSingleton<HintController> {
public:
    void Show();
    const SquareList& HintSquares() const { return _hintSquares; }

private:
    void DisableHint();
    SquareList _hintSquares;
};
