#pragma once
// Colours the upgrade effect by the egg's old level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/ParticleSystem.h"

class ParticleDataHolder final : public engine::Component {
public:
    // Colour over lifetime per entry; Set(index) uses entry index + 1.
    std::vector<std::pair<engine::Color, engine::Color>> gradient;
    void Set(int index);

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

class ParticleDataPivot final : public engine::Component {
public:
    std::vector<engine::Ref<ParticleDataHolder>> particleDataHolders;
    void Set(int index);
};

// Holds a pivot for the editor; does nothing.
class ParticleDataAssigner final : public engine::Component {
public:
    engine::Ref<ParticleDataPivot> pivot;
};
