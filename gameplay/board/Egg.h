#pragma once
// One egg model of a square: a square carries one per egg level (0-4) and one for the gold egg.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

class Square;

class Egg final : public engine::Component {
public:
    engine::Ref<Square> square;
    std::vector<engine::Ref<engine::SpriteRenderer>> meshRenderers;
    engine::Ref<engine::SpriteRenderer> shadow;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Ref<engine::SceneObject> openEgg;     // the cracked egg shown while the model breaks
    engine::Ref<engine::SceneObject> openEggTop;  // its lid
    engine::Vector3 openAngle{0, 0, 40};

    void Open();
    void Close();
    // The crack when a merged egg flies into this model; runs on its own.
    void Break();

private:
    engine::Task<> BreakRoutine();
};
