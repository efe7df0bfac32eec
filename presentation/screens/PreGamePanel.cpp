#include "presentation/screens/PreGamePanel.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/SquareManager.h"

namespace Kelo {

void PreGamePanel::Initialize() { PanelBase::Initialize(); }

engine::Task<> PreGamePanel::Show() {
    SetLevelTag();
    CreateGoalPanel();
    engine::Task<> show = PanelBase::Show();
    co_await show;
}

void PreGamePanel::SetLevelTag() {
    if (levelTag) levelTag->SetText("Level " + std::to_string(SaveController::LevelTotal()));
}

void PreGamePanel::CreateGoalPanel() {
    for (const auto& pivot : goalPivots)
        if (pivot) pivot->SetActive(false);
    auto levels = LevelManager::Instance();
    auto squares = SquareManager::Instance();
    const auto& goals = levels->levelData().targetDataArray;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const TargetData& goal = goals[i];
        engine::At(goalPivots, i)->SetActive(true);
        engine::SpritePtr sprite;
        squares->GetSprite(goal.targetType, goal.desiredNumber - 1, goal.count, sprite);
        engine::At(goalImages, i)->SetSprite(sprite);
        engine::At(goalCounterTexts, i)->SetText(std::to_string(goal.count));
    }
}

void PreGamePanel::OnClick() {
    if (_isPlay) return;
    PlayClose().Forget(*this);
    PanelBase::Hide().Forget(*this);
    LevelManager::Instance()->setLevelState(LevelState::Playing);
    UIController::Instance()->Open("InGame").Forget(*this);
}

engine::Task<> PreGamePanel::PlayClose() {
    _isPlay = true;
    auto wait = engine::Delay(std::chrono::milliseconds(2000));
    co_await wait;
    _isPlay = false;
}

}  // namespace Kelo
