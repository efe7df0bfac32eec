#include "gameplay/ParticleDataPivot.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

void ParticleDataHolder::Set(int index) {
    if (!_particleSystem) _particleSystem = engine::Ref<engine::ParticleSystem>(Object().GetComponent<engine::ParticleSystem>());
    const auto& colours = engine::At(gradient, index + 1, "gradient");
    _particleSystem->SetColorOverLifetime(colours.first, colours.second);
}

void ParticleDataPivot::Set(int index) {
    for (const auto& holder : particleDataHolders)
        if (holder) holder->Set(index);
}
