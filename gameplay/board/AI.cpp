#include "gameplay/board/AI.h"

#include "engine/core/Random.h"
#include "engine/tasks/Awaitables.h"
#include "framework/ListExtensions.h"
#include "framework/save/SaveController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"

using Kelo::SaveController;

namespace {
constexpr int kRocketSwitch = 0, kBombSwitch = 1, kHelicopterSwitch = 2;

bool Switch(const LevelData& level, int index) {
    if (index >= static_cast<int>(level.boosterAllowed.size()))
        throw engine::RangeError("booster switch", index, static_cast<long long>(level.boosterAllowed.size()));
    return level.boosterAllowed[static_cast<std::size_t>(index)];
}
}  // namespace

void AI::RefreshBoard() {
    if (!_fieldBoard) _fieldBoard = FieldBoard::Instance();
    if (!_squareManager) _squareManager = SquareManager::Instance();
}

SquareRef AI::ChooseKept(const SquareRef& clickedSquare, const SquareList& matches) {
    if (clickedSquare && clickedSquare->squareType == SquareType::Normal &&
        std::find(matches.begin(), matches.end(), clickedSquare) != matches.end())
        return clickedSquare;
    SquareList eggs;
    for (const SquareRef& m : matches)
        if (m && m->squareType == SquareType::Normal) eggs.push_back(m);
    return Kelo::ListExtensions::KeGetRandomValue(eggs);
}

// Hits the boxes beside every member and destroys every member but the kept egg into it.
std::vector<engine::Task<>> AI::HitAndDestroy(const SquareList& matches, const SquareRef& select) {
    std::vector<engine::Task<>> destructions;
    for (const SquareRef& m : matches) {
        if (!m) continue;
        for (const SquareRef& n : m->GetAllNeighbors())
            if (n->squareType == SquareType::Box) n->Damage().Forget(*n);
        if (m == select) continue;
        destructions.push_back(_fieldBoard->DestroySquare(m->col, m->row, 0, select));
    }
    return destructions;
}

engine::Task<> AI::MergeRow(SquareRef clickedSquare, SquareRef, SquareList matches, engine::CancellationToken) {
    return MergeStraight(std::move(clickedSquare), std::move(matches), true);
}

engine::Task<> AI::MergeCol(SquareRef clickedSquare, SquareRef, SquareList matches, engine::CancellationToken) {
    return MergeStraight(std::move(clickedSquare), std::move(matches), false);
}

engine::Task<> AI::MergeStraight(SquareRef clickedSquare, SquareList matches, bool isRow) {
    if (LevelManager::Instance()->IsLevelComplete) co_return;
    RefreshBoard();
    const LevelData& level = _fieldBoard->LevelOf();
    const bool rockets = Switch(level, kRocketSwitch), bombs = Switch(level, kBombSwitch);

    const int n = static_cast<int>(matches.size());
    const int levelIndex = SaveController::Level();
    const bool isBomb = bombs && n >= 5 && levelIndex >= 3;
    const bool isExpander = rockets && n == 4 && levelIndex >= 1;
    const bool isMatch = levelIndex == 0 ? n >= 3 : levelIndex <= 2 ? (n == 3 || n >= 5) : n == 3;

    const SquareRef select = ChooseKept(clickedSquare, matches);
    co_await engine::WhenAll(HitAndDestroy(matches, select));

    if (!select) co_return;
    if (isMatch) {
        select->ScoreUpdate();
        select->Upgrade();
    } else if (isBomb) {
        select->ScoreUpdate();
        const int r = engine::Random::Range(0, 2);
        select->Convert(SaveController::LevelTotal() >= 5 && r == 1 ? SquareType::ColorBall : SquareType::Tnt, false);
    } else if (isExpander) {
        select->ScoreUpdate();
        select->Convert(isRow ? SquareType::VerticalExplainer : SquareType::HorizontalExplainer, false);
    } else {
        // The run ends in nothing: the kept egg stays as it was, and its model, cracked open by the
        // eggs that flew into it, is shown again.
        select->UpdateSkin(false);
    }
}

engine::Task<> AI::MergeL(SquareRef clickedSquare, SquareRef, SquareList matches, engine::CancellationToken) {
    if (LevelManager::Instance()->IsLevelComplete) co_return;
    RefreshBoard();
    const bool helicopters = Switch(_fieldBoard->LevelOf(), kHelicopterSwitch);

    const int levelIndex = SaveController::Level();
    SquareRef select = ChooseKept(clickedSquare, matches);
    if (!helicopters && levelIndex >= 2) select.Reset();
    co_await engine::WhenAll(HitAndDestroy(matches, select));

    if (!select) co_return;
    select->ScoreUpdate();
    if (levelIndex >= 2)
        select->Convert(SquareType::Helicopter, false);
    else
        select->Upgrade();
}

SquareList AI::CheckHint(SquareRef neededSquare) {
    RefreshBoard();
    SquareList candidates;
    for (const SquareRef& s : _fieldBoard->squaresArray())
        if (s && s->squareType == SquareType::Normal) candidates.push_back(s);
    if (!neededSquare || std::find(candidates.begin(), candidates.end(), neededSquare) == candidates.end())
        return {};
    SquareList colRun, rowRun;
    const bool col = _squareManager->HasMatchingAdjacentSquaresInCol(neededSquare, candidates, colRun, 1);
    const bool row = _squareManager->HasMatchingAdjacentSquaresInRow(neededSquare, candidates, rowRun, 1);
    if (col && row) {
        colRun.insert(colRun.end(), rowRun.begin(), rowRun.end());
        return colRun;
    }
    if (col) return colRun;
    if (row) return rowRun;
    return {};
}
