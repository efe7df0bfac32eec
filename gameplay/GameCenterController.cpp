#include "gameplay/GameCenterController.h"

#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "framework/save/SaveController.h"
#include "gameplay/LevelManager.h"

namespace tw = engine::tween;
using engine::Vector3;

int GameCenterController::BackgroundIndex(int levelIndex) const {
    const int count = static_cast<int>(backgrounds.size());
    if (count == 0) throw std::invalid_argument("The game area has no backgrounds.");
    if (levelIndex >= 0 && levelIndex < count) return levelIndex;
    const std::vector<int>& loops = LevelManager::Instance()->levels->LoopsLevel;
    if (loops.empty()) throw std::invalid_argument("The level list has no loop table.");
    const int safeIndex = std::max(levelIndex, 0);
    const int entry = loops[static_cast<std::size_t>((safeIndex % count) % static_cast<int>(loops.size()))];
    // The loop table names levels; there may be fewer backgrounds than levels.
    return entry % count;
}

const MaskScalesByGrid* GameCenterController::FitFor(int column, int row) const {
    for (const auto& m : maskScalesByGrids)
        if (m.column == column && m.row == row) return &m;
    return nullptr;
}

engine::Task<> GameCenterController::Create(int column, int row) {
    if (!use) co_return;
    engine::Ref<GameCenterController> self(*this);
    Transform().SetLocalScale(Vector3::One());
    const int shown = BackgroundIndex(Kelo::SaveController::Level());
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        if (backgrounds[i]) backgrounds[i]->SetActive(static_cast<int>(i) == shown);
    backgroundPivot->GetTransform().SetLocalScale(Vector3::One() * backgroundStartScale);

    co_await engine::WaitSeconds(0.5);

    GameCenterController& me = *self;
    const MaskScalesByGrid* fit = me.FitFor(column, row);
    if (!fit) co_return;
    me.currentScale = fit->gameScale.x;
    tw::ScaleTo(me.Transform(), Vector3::One() * me.currentScale, 1.0f, engine::tween::Ease::OutBack);
    tw::ScaleXTo(me.backgroundMask->GetTransform(), fit->scale.x, 1.5f, engine::tween::Ease::OutBack);
    tw::ScaleYTo(me.backgroundMask->GetTransform(), fit->scale.y, 1.5f, engine::tween::Ease::OutBack);
    tw::ScaleTo(me.backgroundPivot->GetTransform(), Vector3::One(), 0.75f, engine::tween::Ease::OutBack);
}
