#include "gameplay/goals/TargetGUIAnimController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/pool/PoolController.h"
#include "gameplay/goals/TargetGUIAttractor.h"
// The flying goal icons are skipped while a tutorial flow runs.
#include "presentation/tutorial/TutorialController.h"

void TargetGUIAnimController::Play(engine::Vector3 start, engine::SpritePtr targetSprite, TargetType type,
                                   int desiredNumber, int /*itemIndex*/, engine::Transform& target,
                                   std::function<void()> onEnd) {
    // During a tutorial the slot lands in the same step as the count.
    if (TutorialController::IsTutorialActive) {
        if (onEnd) onEnd();
        return;
    }
    TargetGUIAttractor* icon = GetItem(type);
    if (!icon) return;
    if (type == TargetType::DesiredSquare)
        icon->SetColor(engine::At(materials, desiredNumber, "egg level"),
                       engine::At(desiredGradientsTrail, desiredNumber, "egg level"));
    icon->Play(start, std::move(targetSprite), type, desiredNumber, target, std::move(onEnd));
}

TargetGUIAttractor* TargetGUIAnimController::GetItem(TargetType type) {
    const engine::TemplatePtr* source = nullptr;
    switch (type) {
        case TargetType::RandomSquare: source = &randomTemplate; break;
        case TargetType::DesiredSquare: source = &desiredTemplate; break;
        case TargetType::Box: source = &boxTemplate; break;
        case TargetType::Grass: source = &grassTemplate; break;
    }
    if (!source || !*source) return nullptr;
    auto& item = Kelo::Pool::PoolController::Instance()->GetPoolItem(
        engine::TemplateRef<Kelo::Pool::IPoolItemBase>(*source));
    return dynamic_cast<TargetGUIAttractor*>(&item);
}

void TargetGUIAnimController::Test() {
    TargetGUIAttractor* icon = GetItem(testType);
    if (!icon || !testTarget) return;
    if (testType == TargetType::DesiredSquare && desiredColors.size() > 1) {
        const int n = engine::Random::Range(0, static_cast<int>(desiredColors.size()) - 1);
        icon->SetColor(engine::At(materials, n, "colour"), engine::At(desiredGradientsTrail, n, "colour"));
    }
    icon->Play(Transform().Position(), nullptr, testType, 0, testTarget->GetTransform(), nullptr);
}
