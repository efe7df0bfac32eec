#pragma once
// Runs one level from build to result: the level state, the board build, the move count, the
// end-of-turn check, the win and the loss. Also owns the flags the board, goals and boosters share.
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "framework/LookupSingleton.h"
#include "gameplay/GameTypes.h"
#include "gameplay/LevelCatalog.h"
#include "gameplay/LevelData.h"

class FieldBoard;

class LevelManager final : public LookupSingleton<LevelManager> {
public:
    static inline bool IsEnd = false;     // the level is over or its win is pending
    static inline bool CanClick = false;  // the tap gate
    static inline int MoveCount = 25;     // moves left

    engine::TemplateRef<FieldBoard> fieldBoardTemplate;
    engine::Ref<engine::SceneObject> fieldBoardParent;
    std::shared_ptr<const LevelCatalog> levels;
    bool IsLevelComplete = false;

    LevelState levelState() const { return _levelState; }
    void setLevelState(LevelState value);
    // The current level, chosen afresh from the saved level index on every read.
    const LevelData& levelData() const;

    void CreateLevel();
    static void DecreaseMoveCount();
    void MatchCheckerEnd();
    void EndGame();
    void Fail();
    void LoadNewLevel();
    void Restart();
    void OnLevelStateChanged(LevelState state, LevelState oldState);

    engine::Ref<FieldBoard> CreatedBoard() const { return _createdBoard; }

private:
    engine::Task<> CreateLevelRoutine();
    engine::Task<> EndGameRoutine();
    engine::Task<> FailRoutine();
    engine::Task<> LoadNewLevelRoutine();
    engine::Task<> RestartRoutine();

    LevelState _levelState = LevelState::Start;
    engine::Ref<FieldBoard> _createdBoard;
};
