#include "gameplay/boosters/ShuffleSkill.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "engine/core/Errors.h"
#include "framework/save/SaveController.h"
#include "gameplay/boosters/SkillAI.h"

namespace {

constexpr double kEffectLingerSeconds = 3;

engine::Task<> DestroyAfter(engine::Ref<engine::SceneObject> target, double seconds) {
    co_await engine::WaitSeconds(seconds);
    if (target) engine::Destroy(target);
}

}  // namespace

void ShuffleSkill::SetSkill() {
    if (reAssignEveryLevel) {
        count = fullCount;
        SetIsUsable(true);
        ShowCount();
    }
    const bool isLocked = Kelo::SaveController::Level() < minLevel;
    // Charges that carry over between levels stay spent: an empty skill never comes back by itself.
    SetIsUsable(!isLocked && count > 0);
    if (locked) locked->SetActive(isLocked);
    if (unlocked) unlocked->SetActive(!isLocked);
}

void ShuffleSkill::UseSkill() {
    count -= 1;
    ShowCount();
    if (count <= 0) SetIsUsable(false);
    SkillAI::UseSkill(skillType);
}

void ShuffleSkill::ShowCount() {
    if (counter) counter->SetText(std::to_string(count));
}

engine::Task<> ShuffleSkill::Unlock() {
    engine::Ref<ShuffleSkill> self(*this);
    engine::Ref<engine::ParticleSystem> effect = unlockParticle;
    if (!effect) co_return;
    effect->Object().SetActive(true);
    effect->Play();
    co_await engine::WaitSeconds(particleDuration);
    // The win awaits this: a button gone meanwhile must not hold it up.
    if (!self) co_return;
    try {
        auto playing = engine::WaitWhile([effect] { return effect && effect->IsPlaying(); }, self->DestroyToken());
        co_await playing;
    } catch (const engine::CancelledError&) {
        co_return;
    }
    if (!self) co_return;
    self->unlockParticle = {};
    if (!effect) co_return;
    // The effect lives on an object of its own; never take the button down with it.
    engine::Ref<engine::SceneObject> holder(effect->Object());
    if (!holder.Is(&self->Object())) DestroyAfter(holder, kEffectLingerSeconds).Forget("ShuffleSkill unlock effect");
}
