// The cascade: the match scan over the board and the chain of steps that follows a tap.
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "framework/ListExtensions.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/AI.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"

using namespace std::chrono_literals;
using Kelo::ListExtensions;

namespace {
constexpr int kScanPassLimit = 300;
// Rounds (scan, gravity, refill) one turn may run. Random play of the shipped pack settles within 10
// (over 48,000 turns); content whose merges come to nothing while the refill rebuilds the same run
// would go on for ever, which no pack check can rule out.
constexpr int kCascadeRoundLimit = 100;

bool Contains(const SquareList& list, const SquareRef& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void RemoveAll(SquareList& list, const SquareList& taken) {
    std::erase_if(list, [&](const SquareRef& s) { return Contains(taken, s); });
}

// A neighbour joins a run when it may (listed), is a plain egg and has the run's level. The list is
// searched last: most neighbours fail on the level.
bool Joins(const SquareRef& n, const SquareList& allSquares, int level) {
    return n && n->squareType == SquareType::Normal && n->counter == level && Contains(allSquares, n);
}
}  // namespace

void SquareManager::RefreshField() {
    if (!_field) _field = FieldBoard::Instance();
}

bool SquareManager::HasMatchingAdjacentSquaresInRow(const SquareRef& square, const SquareList& allSquares,
                                                     SquareList& matches, int counterOffset) {
    return HasMatchingRun(square, allSquares, matches, counterOffset, true);
}

bool SquareManager::HasMatchingAdjacentSquaresInCol(const SquareRef& square, const SquareList& allSquares,
                                                     SquareList& matches, int counterOffset) {
    return HasMatchingRun(square, allSquares, matches, counterOffset, false);
}

// The run through square along its row (right, then left) or its column (down, then up); the square
// itself is listed last.
bool SquareManager::HasMatchingRun(const SquareRef& square, const SquareList& allSquares, SquareList& matches,
                                   int counterOffset, bool alongRow) {
    RefreshField();
    const int level = square->canUpgrade ? square->counter + counterOffset : square->counter;
    // The forward walk stops at the count of present squares, not at the row's or column's length.
    const int bound = _field->CountPresent(alongRow, alongRow ? square->row : square->col);
    const int start = alongRow ? square->col : square->row;
    auto at = [&](int i) -> const SquareRef& {
        return alongRow ? _field->SquareAt(i, square->row) : _field->SquareAt(square->col, i);
    };
    int count = 1;
    for (int i = start + 1; i < bound; ++i) {
        const SquareRef& n = at(i);
        if (!Joins(n, allSquares, level)) break;
        matches.push_back(n);
        ++count;
    }
    for (int i = start - 1; i >= 0; --i) {
        const SquareRef& n = at(i);
        if (!Joins(n, allSquares, level)) break;
        matches.push_back(n);
        ++count;
    }
    ListExtensions::KeAdd(matches, square);
    return count >= 3;
}

engine::Task<int> SquareManager::CheckMatch(SquareRef clickedSquare) {
    if (LevelManager::IsEnd) co_return 0;
    RefreshField();
    LevelManager::CanClick = false;
    int matchCount = 0;
    std::vector<engine::Task<>> merges;
    const engine::CancellationToken token = DestroyToken();

    SquareList work;
    for (const SquareRef& s : _field->squaresArray())
        if (s && s->squareType == SquareType::Normal) work.push_back(s);

    for (int pass = 0; !work.empty(); ++pass) {
        if (pass >= kScanPassLimit) {
            engine::Log::Error("CheckMerge Loop Error");
            for (auto& m : merges) m.Forget(*this);
            co_return -1;
        }
        // A square gone meanwhile is dropped when it comes to the front. Until then it is never found in
        // the list (a present neighbour never equals it) and so changes no run.
        while (!work.empty() && !work.front()) work.erase(work.begin());
        if (work.empty()) break;
        const SquareRef s = work.front();

        SquareList rowRun, colRun;
        const bool rowPassed = HasMatchingAdjacentSquaresInRow(s, work, rowRun, 0);
        const bool colPassed = HasMatchingAdjacentSquaresInCol(s, work, colRun, 0);
        if (rowPassed || colPassed) {
            const bool isRow = rowPassed;
            const SquareList& run = isRow ? rowRun : colRun;
            SquareList crossing;
            for (const SquareRef& m : run) {
                SquareList other;
                const bool crosses = isRow ? HasMatchingAdjacentSquaresInCol(m, work, other, 0)
                                           : HasMatchingAdjacentSquaresInRow(m, work, other, 0);
                if (!crosses) continue;
                ListExtensions::KeAddRange(crossing, other);
                ListExtensions::KeAddRange(crossing, run);
                break;
            }
            if (!crossing.empty()) {
                merges.push_back(AI::MergeL(clickedSquare, s, crossing, token));
                RemoveAll(work, crossing);
            } else {
                merges.push_back(isRow ? AI::MergeRow(clickedSquare, s, run, token)
                                       : AI::MergeCol(clickedSquare, s, run, token));
                RemoveAll(work, run);
            }
            ++matchCount;
        } else {
            work.erase(work.begin());
        }
    }
    co_await engine::WhenAll(std::move(merges));
    co_return matchCount;
}

void SquareManager::CheckField(SquareRef clickedSquare) { CheckFieldStep(std::move(clickedSquare), 1).Forget(*this); }

engine::Task<> SquareManager::CheckFieldStep(SquareRef clickedSquare, int round) {
    if (LevelManager::IsEnd) co_return;
    engine::Ref<SquareManager> self(*this);
    const int merged = co_await CheckMatch(clickedSquare);
    if (merged == 0) {
        LevelManager::Instance()->MatchCheckerEnd();
        co_return;
    }
    co_await engine::Delay(75ms);
    SquareManager& me = *self;
    if (!me._field || LevelManager::IsEnd) co_return;
    co_await me._field->DropSquares();
    if (LevelManager::IsEnd || !self->_field) co_return;
    co_await self->_field->CreateNewSquares();
    if (LevelManager::IsEnd || !self->_field) co_return;
    if (round >= kCascadeRoundLimit) {
        // The turn ends on the board as it lies; the level plays on and can still be won or lost.
        engine::Log::Error("Cascade Round Limit Error: " + self->_field->LevelOf().levelName + " ran " +
                           std::to_string(round) + " rounds in one turn; taps open again");
        LevelManager::Instance()->MatchCheckerEnd();
        co_return;
    }
    self->CheckFieldStep(std::move(clickedSquare), round + 1).Forget(*self);
}
