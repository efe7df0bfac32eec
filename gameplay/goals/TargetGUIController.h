#pragma once
// The goal display: hears every cleared egg, box and grass cell, counts the goal slots down, flies
// icons to them and ends the level as won 1 s after the last goal is met.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "framework/LookupSingleton.h"
#include "gameplay/GameTypes.h"
#include "gameplay/LevelData.h"

class TargetGUI;
class TargetGUIAnimController;

class TargetGUIController final : public LookupSingleton<TargetGUIController> {
public:
    using TargetEvent = std::function<void(SquareType type, int itemIndex, engine::Vector3 position)>;

    std::vector<engine::Ref<TargetGUI>> targetGuiArray;
    engine::Ref<TargetGUIAnimController> animController;
    // The goal event; empty when no goal display listens.
    static inline std::vector<TargetEvent> OnTargetDestroyed;

    // Raises the goal event when it has listeners.
    static void RaiseTargetDestroyed(SquareType type, int itemIndex, engine::Vector3 position);

    void Initialize(const LevelData& levelData);
    void OnTargetDestroyedEvent(SquareType type, int itemIndex, engine::Vector3 position);
    bool CheckWin() const;
    void CheckEnd(std::function<void(bool)> end);
    void GrassDestroy(SquareType type, int itemIndex, engine::Vector3 position);

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::Task<> CheckEndRoutine(std::function<void(bool)> end);
    engine::Task<> GrassDestroyRoutine(SquareType type, int itemIndex, engine::Vector3 position);
};
