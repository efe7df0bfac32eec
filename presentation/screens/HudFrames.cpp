#include "presentation/screens/HudFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"
#include "framework/ui/CanvasEventController.h"
#include "gameplay/LevelManager.h"

namespace Kelo {

// ---- gold ----

void GoldFrame::Initialize() {
    FrameBase::Initialize();
    _currentGold = _targetGold = SaveController::Money();
    ShowGold();
    _listener = CanvasEventController::onGoldChanged.AddListener([this](int value) { OnGoldChanged(value); });
    _created = true;
}

void GoldFrame::ReAssign() {
    _currentGold = _targetGold = SaveController::Money();
    ShowGold();
}

void GoldFrame::OnDestroyed() {
    if (_created) CanvasEventController::onGoldChanged.RemoveListener(_listener);
}

void GoldFrame::ShowGold() {
    if (goldText) goldText->SetText(std::to_string(_currentGold));
}

void GoldFrame::OnGoldChanged(int targetValue) {
    _targetGold = targetValue;
    CountTo(targetValue).Forget(*this);
}

// A newer event changes _targetGold; this count then stops and the newer one goes on from the shown value.
engine::Task<> GoldFrame::CountTo(int target) {
    const int start = _currentGold;
    float left = animationDuration;
    while (left >= 0 && _targetGold == target) {
        left -= engine::Time::DeltaTime();
        const float t = animationDuration > 0 ? std::clamp(1 - left / animationDuration, 0.0f, 1.0f) : 1.0f;
        _currentGold = static_cast<int>(std::nearbyint(static_cast<float>(start) + static_cast<float>(target - start) * t));
        ShowGold();
        auto next = engine::NextFrame();
        co_await next;
    }
}

// ---- level labels ----

std::string LevelFrame::LevelText(int levelTotal) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", levelTotal);
    return std::string("Level ") + digits;
}

void LevelFrame::Initialize() {
    FrameBase::Initialize();
    if (text) text->SetText(LevelText(SaveController::LevelTotal()));
}

void LevelFrame::ReAssign() {
    if (text) text->SetText(LevelText(SaveController::LevelTotal()));
}

}  // namespace Kelo

void FakeLevelFrame::Initialize() {
    FrameBase::Initialize();
    SetLevel();
}

void FakeLevelFrame::ReAssign() { SetLevel(); }

void FakeLevelFrame::SetLevel() {
    if (levelText) levelText->SetText("Level " + std::to_string(targetLevel));
}

// ---- moves left ----

void MoveCountFrame::Initialize() {
    FrameBase::Initialize();
    _listener = Kelo::CanvasEventController::OnMoveCountChanged.AddListener([this](int n) { UpdateCounter(n); });
    _subscribed = true;
    UpdateCounter(LevelMoves());
}

void MoveCountFrame::ReAssign() { UpdateCounter(LevelMoves()); }

// Until the level is built, the moves left are the current level's full count; the static count still
// holds what the last level left (or its start value).
int MoveCountFrame::LevelMoves() {
    const auto manager = LevelManager::Instance();
    return manager && manager->levels ? manager->levelData().moveCount : LevelManager::MoveCount;
}

void MoveCountFrame::OnDestroyed() {
    if (_subscribed) Kelo::CanvasEventController::OnMoveCountChanged.RemoveListener(_listener);
}

void MoveCountFrame::UpdateCounter(int moveCount) {
    const int m = std::max(moveCount, 0);
    if (!textColors.empty())
        moveCountText->SetColor(engine::At(textColors, std::min<int>(m, static_cast<int>(textColors.size()) - 1)));
    moveCountText->SetText(std::to_string(m));
}
