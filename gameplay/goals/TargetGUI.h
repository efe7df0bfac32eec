#pragma once
// One goal slot of the goal display: counts its goal down and shows a tick when it is done.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/GameTypes.h"
#include "gameplay/TargetData.h"

class TargetGUIController;

class TargetGUI final : public engine::Component {
public:
    engine::Ref<engine::ui::Label> targetCounter;
    engine::Ref<engine::ui::Image> targetIcon;
    engine::Ref<engine::SceneObject> tickIcon;
    std::vector<std::function<void()>> onRewarded;

    void Enable(const TargetData& goal);
    void Disable();
    void Initialize();
    void CheckTargetDestroyed(SquareType type, int itemIndex, engine::Vector3 position);
    void Reward();
    bool IsEnd() const { return !_isActive || _targetData.count <= 0; }

    bool IsActive() const { return _isActive; }
    const TargetData& Target() const { return _targetData; }
    int AnimatedCount() const { return _animatedCount; }

private:
    void Land();
    static bool Counts(SquareType type, int itemIndex, const TargetData& goal);

    TargetData _targetData;
    engine::Ref<TargetGUIController> _controller;
    int _animatedCount = 0;
    [[maybe_unused]] int _activeTargetIndex = 0;  // the goal display's editor data carries it; nothing uses it
    bool _isActive = false;
    engine::tween::Tween _iconTween;
};
