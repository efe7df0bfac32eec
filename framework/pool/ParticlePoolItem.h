#pragma once
// The framework's pooled particle effect: plays once when handed out and goes back to its pool by itself.
#include "engine/tasks/Task.h"
#include "engine/world/ParticleSystem.h"
#include "framework/pool/IPoolItemBase.h"

namespace Kelo::Pool {

class ParticlePoolItem : public IPoolItemBase {
public:
    // Starts the play routine: active and in use, play, particleDuration of game time and one frame, back.
    void Enable() override;
    void Disable() override;

    engine::Ref<engine::ParticleSystem> particleItem;
    bool clearOnPlay = false;
    bool stopOnDisable = false;
    float particleDuration = 1;

private:
    engine::Task<> PlayRoutine();
};

}  // namespace Kelo::Pool
