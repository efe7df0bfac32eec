#include "framework/pool/ParticlePoolItem.h"

#include "engine/tasks/Awaitables.h"

namespace Kelo::Pool {

void ParticlePoolItem::Enable() { PlayRoutine().Forget(*this); }

void ParticlePoolItem::Disable() {
    if (stopOnDisable) particleItem->Stop();
    IPoolItemBase::Disable();
}

// Nothing cancels a play but the item's destruction: an early return and a new hand-out do not, so the
// first play's end still sends the item back.
engine::Task<> ParticlePoolItem::PlayRoutine() {
    IPoolItemBase::Enable();
    if (clearOnPlay) particleItem->Clear();
    particleItem->Play();
    const engine::CancellationToken destroyed = DestroyToken();
    auto played = engine::WaitSeconds(particleDuration, destroyed);
    co_await played;
    auto oneMore = engine::NextFrame(destroyed);
    co_await oneMore;
    Disable();
}

}  // namespace Kelo::Pool
