#include "gameplay/LevelManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "framework/ui/CanvasEventController.h"
#include "framework/Debugger.h"
#include "framework/KeloHaptic.h"
#include "framework/SDKEventHandler.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/goals/TargetGUIController.h"
// A win at level number 3 unlocks the shuffle button the UI data holds.
#include "presentation/screens/UIDataContainer.h"
// Every level build asks the tutorial whether this level has a flow.
#include "presentation/tutorial/TutorialController.h"

using Kelo::SaveController;

namespace {
const char* StateName(LevelState s) {
    switch (s) {
        case LevelState::None: return "None";
        case LevelState::Start: return "Start";
        case LevelState::Playing: return "Playing";
        case LevelState::End: return "End";
    }
    return "?";
}

void RaiseMoveCount() {
    Kelo::CanvasEventController::OnMoveCountChanged.Invoke(LevelManager::MoveCount);
}
}  // namespace

void LevelManager::setLevelState(LevelState value) {
    // The handler runs first: the build's first steps still see the old state.
    OnLevelStateChanged(value, _levelState);
    _levelState = value;
}

void LevelManager::OnLevelStateChanged(LevelState state, LevelState oldState) {
    Debugger::Log(std::string("LevelState changed from ") + StateName(oldState) + " to " + StateName(state), &Object());
    if (state == LevelState::Playing && oldState != LevelState::Playing) CreateLevel();
}

const LevelData& LevelManager::levelData() const {
    if (!levels) throw engine::MissingObjectError("The level manager has no level list.");
    return levels->Select(SaveController::Level());
}

// ---- build ----

void LevelManager::CreateLevel() { CreateLevelRoutine().Forget(*this); }

engine::Task<> LevelManager::CreateLevelRoutine() {
    engine::Ref<LevelManager> self(*this);
    IsEnd = false;
    if (_createdBoard) engine::Destroy(_createdBoard->Object());
    MoveCount = levelData().moveCount;
    if (auto goals = TargetGUIController::Instance()) goals->Initialize(levelData());
    RaiseMoveCount();
    CanClick = false;
    FieldBoard& board = fieldBoardTemplate.Instantiate(fieldBoardParent.TryGet());
    _createdBoard = engine::Ref<FieldBoard>(board);

    co_await board.CreateField();

    CanClick = true;
    self->IsLevelComplete = false;
    // Crosses up into presentation: the tutorial decides whether this level has a flow.
    if (auto tutorial = TutorialController::Instance()) tutorial->Check();
}

void LevelManager::DecreaseMoveCount() {
    MoveCount -= 1;
    RaiseMoveCount();
}

// ---- end of a turn, win and loss ----

void LevelManager::MatchCheckerEnd() {
    if (MoveCount <= 0) {
        auto goals = TargetGUIController::Instance();
        if (goals && goals->CheckWin()) {
            IsEnd = true;  // the win arrives from the goal display
            return;
        }
        Kelo::KeloHaptic::Selection();
        Fail();
        return;
    }
    if (!CanClick) Kelo::KeloHaptic::Selection();
    CanClick = true;
}

void LevelManager::EndGame() {
    // One win per level: a second end while the level is already over is ignored.
    if (IsLevelComplete) return;
    EndGameRoutine().Forget(*this);
}

engine::Task<> LevelManager::EndGameRoutine() {
    engine::Ref<LevelManager> self(*this);
    IsEnd = true;
    IsLevelComplete = true;
    Kelo::SDKEventHandler::Win(SaveController::LevelTotal());
    setLevelState(LevelState::End);
    CanClick = false;
    co_await engine::NextFrame();
    SaveController::SetLevelAndTotal(SaveController::Level() + 1, SaveController::LevelTotal() + 1);
    SquareManager::IsGrassLevel = false;
    if (SaveController::LevelTotal() == 3) co_await UIDataContainer::UnlockShuffle();
    Kelo::UIController::Instance()->Open("Win").Forget(*self);
}

void LevelManager::Fail() { FailRoutine().Forget(*this); }

engine::Task<> LevelManager::FailRoutine() {
    IsEnd = true;
    IsLevelComplete = true;
    Kelo::SDKEventHandler::Lose(SaveController::LevelTotal());
    setLevelState(LevelState::End);
    Kelo::UIController::Instance()->Open("Lose").Forget(*this);
    co_await engine::NextFrame();
}

void LevelManager::LoadNewLevel() { LoadNewLevelRoutine().Forget(*this); }

engine::Task<> LevelManager::LoadNewLevelRoutine() {
    co_await Kelo::UIController::Instance()->Open("Load");
    Kelo::UIController::Instance()->NewLevel();
}

void LevelManager::Restart() { RestartRoutine().Forget(*this); }

engine::Task<> LevelManager::RestartRoutine() {
    engine::Ref<LevelManager> self(*this);
    setLevelState(LevelState::End);
    if (_createdBoard) engine::Destroy(_createdBoard->Object());
    co_await engine::NextFrame();
    self->CreateLevel();
}
