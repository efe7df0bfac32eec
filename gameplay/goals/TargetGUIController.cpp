#include "gameplay/goals/TargetGUIController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "gameplay/LevelManager.h"
#include "gameplay/goals/TargetGUI.h"

using namespace std::chrono_literals;

void TargetGUIController::RaiseTargetDestroyed(SquareType type, int itemIndex, engine::Vector3 position) {
    const auto listeners = OnTargetDestroyed;  // a listener may change the list
    for (const auto& listener : listeners) listener(type, itemIndex, position);
}

void TargetGUIController::OnWake() {
    engine::Ref<TargetGUIController> self(*this);
    OnTargetDestroyed = {[self](SquareType type, int itemIndex, engine::Vector3 position) {
        self->OnTargetDestroyedEvent(type, itemIndex, position);
    }};
}

void TargetGUIController::OnDestroyed() { OnTargetDestroyed.clear(); }

void TargetGUIController::Initialize(const LevelData& levelData) {
    for (std::size_t i = 0; i < targetGuiArray.size(); ++i) {
        TargetGUI& slot = *targetGuiArray[i];
        if (i < levelData.targetDataArray.size())
            slot.Enable(levelData.targetDataArray[i]);
        else
            slot.Disable();
    }
}

void TargetGUIController::OnTargetDestroyedEvent(SquareType type, int itemIndex, engine::Vector3 position) {
    for (const auto& slot : targetGuiArray)
        if (slot && slot->Object().ActiveSelf()) slot->CheckTargetDestroyed(type, itemIndex, position);
}

bool TargetGUIController::CheckWin() const {
    for (const auto& slot : targetGuiArray)
        if (slot && slot->IsActive() && slot->Target().count > 0) return false;
    return true;
}

void TargetGUIController::CheckEnd(std::function<void(bool)> end) { CheckEndRoutine(std::move(end)).Forget(*this); }

engine::Task<> TargetGUIController::CheckEndRoutine(std::function<void(bool)> end) {
    for (const auto& slot : targetGuiArray) {
        if (slot && slot->IsActive()) {
            engine::Log::Info("**************** 1, ", &slot->Object());
            end(false);
            co_return;
        }
    }
    engine::Log::Info("**************** 2");
    end(true);
    LevelManager::IsEnd = true;
    LevelManager::CanClick = false;
    co_await engine::WaitSeconds(1.0);
    LevelManager::Instance()->EndGame();
    engine::Log::Info("**************** 3");
}

void TargetGUIController::GrassDestroy(SquareType type, int itemIndex, engine::Vector3 position) {
    GrassDestroyRoutine(type, itemIndex, position).Forget(*this);
}

engine::Task<> TargetGUIController::GrassDestroyRoutine(SquareType type, int itemIndex, engine::Vector3 position) {
    engine::Ref<TargetGUIController> self(*this);
    const auto slots = targetGuiArray;
    for (const auto& slot : slots) {
        if (!slot || !slot->Object().ActiveSelf()) continue;
        slot->CheckTargetDestroyed(type, itemIndex, position);
        co_await engine::Delay(std::chrono::milliseconds(engine::Random::Range(200, 400)));
    }
}
