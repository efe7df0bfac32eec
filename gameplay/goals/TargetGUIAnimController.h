#pragma once
// Launches the icons that fly from a cleared cell to its goal slot.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/world/Sprite.h"
#include "gameplay/GameTypes.h"

class TargetGUIAttractor;

class TargetGUIAnimController final : public engine::Component {
public:
    std::vector<engine::Color> desiredColors;
    // Colour of a DesiredSquare icon's effect by egg level (stands in for its material and trail).
    std::vector<engine::Color> materials;
    std::vector<engine::Color> desiredGradientsTrail;
    engine::TemplatePtr desiredTemplate, randomTemplate, boxTemplate, grassTemplate;
    TargetType testType = TargetType::RandomSquare;
    engine::Ref<engine::SceneObject> testTarget;

    void Play(engine::Vector3 start, engine::SpritePtr targetSprite, TargetType type, int desiredNumber,
              int itemIndex, engine::Transform& target, std::function<void()> onEnd);
    TargetGUIAttractor* GetItem(TargetType type);
    void Test();
};
