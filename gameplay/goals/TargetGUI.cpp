#include "gameplay/goals/TargetGUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/goals/TargetGUIAnimController.h"
#include "gameplay/goals/TargetGUIController.h"
// A completed slot plays its mission sound, which the sound player owns.
#include "presentation/audio/SoundBase.h"

namespace tw = engine::tween;
using engine::Vector3;

void TargetGUI::Enable(const TargetData& goal) {
    if (tickIcon) tickIcon->SetActive(false);
    Object().SetActive(true);
    _animatedCount = 0;
    _controller = TargetGUIController::Instance();
    _targetData = goal;  // the asset's goal stays untouched for the next start
    Initialize();
}

void TargetGUI::Disable() { Object().SetActive(false); }

void TargetGUI::Initialize() {
    _isActive = true;
    if (targetCounter) targetCounter->SetText(std::to_string(_targetData.count));
    engine::SpritePtr sprite;
    SquareManager::Instance()->GetSprite(_targetData.targetType, _targetData.desiredNumber - 1, _targetData.count,
                                         sprite);
    if (targetIcon) targetIcon->SetSprite(sprite);
}

bool TargetGUI::Counts(SquareType type, int itemIndex, const TargetData& goal) {
    switch (type) {
        case SquareType::Normal:
            if (goal.targetType == TargetType::Box) return false;
            if (goal.targetType == TargetType::DesiredSquare) return goal.desiredNumber == itemIndex + 1;
            return true;
        case SquareType::Box: return goal.targetType == TargetType::Box;
        case SquareType::Grass:
        case SquareType::ColorBall:
        case SquareType::BoxGrass:
        case SquareType::GoldEgg: return true;
        default: return false;
    }
}

void TargetGUI::CheckTargetDestroyed(SquareType type, int itemIndex, Vector3 position) {
    if (!Counts(type, itemIndex, _targetData)) return;
    if (!_isActive || _targetData.count <= 0) return;
    if (_iconTween.IsValid()) {
        _iconTween.Kill();
        _iconTween = {};
        if (targetIcon) tw::ScaleTo(targetIcon->Transform(), Vector3::One(), 0.1f);
    }
    if (type == SquareType::ColorBall || LevelManager::Instance()->IsLevelComplete) return;

    _animatedCount += 1;
    _targetData.count -= 1;
    if (_targetData.count == 0) _isActive = false;

    engine::Ref<TargetGUI> self(*this);
    const engine::SpritePtr sprite = targetIcon ? targetIcon->GetSprite() : nullptr;
    _controller->animController->Play(position - Vector3(0, 0, 2), sprite, _targetData.targetType, itemIndex,
                                      _targetData.desiredNumber, Transform(), [self] {
                                          if (self) self->Land();
                                      });
}

void TargetGUI::Land() {
    _animatedCount -= 1;
    if (targetIcon) {
        engine::Transform& icon = targetIcon->Transform();
        tw::ScaleTo(icon, Vector3::One() * 1.3f, 0.5f).SetEase(tw::Ease::OutFlash);
        _iconTween = tw::ScaleTo(icon, Vector3::One(), 0.5f).SetDelay(0.6f);
    }
    if (targetCounter) targetCounter->SetText(std::to_string(_targetData.count));
    if (!_isActive && _animatedCount == 0) Reward();
}

void TargetGUI::Reward() {
    _isActive = false;
    _controller->CheckEnd([](bool all) {
        if (auto sound = SoundBase::Instance()) sound->PlayOneShot(all ? "All-Missions-End" : "One-Mission-End");
    });
    if (targetCounter) targetCounter->SetText("");
    for (const auto& listener : onRewarded) listener();
    if (tickIcon) {
        tickIcon->GetTransform().SetLocalScale(Vector3());
        tickIcon->SetActive(true);
        tw::ScaleTo(tickIcon->GetTransform(), Vector3::One(), 0.4f).SetEase(tw::Ease::OutBack);
    }
}
