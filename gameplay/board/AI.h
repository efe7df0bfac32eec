#pragma once
// The merge rules: what a run of equal eggs becomes, and the hint search.
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "gameplay/board/Square.h"

class FieldBoard;
class SquareManager;

class AI {
public:
    static engine::Task<> MergeRow(SquareRef clickedSquare, SquareRef square, SquareList matches,
                                   engine::CancellationToken token);
    static engine::Task<> MergeCol(SquareRef clickedSquare, SquareRef square, SquareList matches,
                                   engine::CancellationToken token);
    static engine::Task<> MergeL(SquareRef clickedSquare, SquareRef square, SquareList matches,
                                 engine::CancellationToken token);

    // The run through neededSquare if it were one level higher; empty when there is none.
    static SquareList CheckHint(SquareRef neededSquare);

    // The egg of a run that stays: the tapped egg when it is in the run, else a random member.
    static SquareRef ChooseKept(const SquareRef& clickedSquare, const SquareList& matches);

private:
    static engine::Task<> MergeStraight(SquareRef clickedSquare, SquareList matches, bool isRow);
    static std::vector<engine::Task<>> HitAndDestroy(const SquareList& matches, const SquareRef& select);
    static void RefreshBoard();

    static inline engine::Ref<FieldBoard> _fieldBoard;
    static inline engine::Ref<SquareManager> _squareManager;
};
