#include "gameplay/board/HintController.h"

#include "gameplay/board/AI.h"

void HintController::Show() {
    DisableHint();
    _hintSquares = AI::CheckHint({});
    for (const SquareRef& s : _hintSquares)
        if (s) s->Hint(true);
}

void HintController::DisableHint() {
    for (const SquareRef& s : _hintSquares)
        if (s) s->Hint(false);
}
