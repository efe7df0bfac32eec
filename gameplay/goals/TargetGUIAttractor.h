#pragma once
// A pooled icon that flies from a cleared cell to its goal slot along a sagging arc.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Sprite.h"
#include "framework/pool/IPoolItemBase.h"
#include "gameplay/GameTypes.h"

class TargetGUIAttractor final : public Kelo::Pool::IPoolItemBase {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float curveArc = 1;
    float duration = 0.5f;
    float delay = 0.5f;
    float targetScale = 1;

    bool IsPlaying() const { return _isPlaying; }
    void SetColor(engine::Color material, engine::Color gradient);
    void Play(engine::Vector3 start, engine::SpritePtr targetSprite, TargetType type, int desiredNumber,
              engine::Transform& target, std::function<void()> onEnd);
    engine::Task<> Mover(engine::Ref<engine::SceneObject> target);

private:
    engine::Task<> PlayRoutine(engine::Vector3 start, engine::Ref<engine::SceneObject> target,
                               std::function<void()> onEnd);
    bool _isPlaying = false;
};
