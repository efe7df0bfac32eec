#pragma once
// The shuffle button: a few charges per attempt at a level, locked on the first levels, and an
// unlock effect played once at the win that makes the skill available.
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/world/ParticleSystem.h"
#include "gameplay/boosters/SkillBase.h"

class ShuffleSkill : public SkillBase {
public:
    SkillType skillType = SkillType::Shuffle;
    // Locked while the saved 0-based level index is below this.
    int minLevel = 2;
    engine::Ref<engine::SceneObject> locked;
    engine::Ref<engine::SceneObject> unlocked;
    engine::Ref<engine::ui::Label> counter;
    bool reAssignEveryLevel = true;
    int fullCount = 2;
    int count = 0;
    engine::Ref<engine::ParticleSystem> unlockParticle;
    // Seconds the unlock effect is waited for at least.
    float particleDuration = 1;

    void SetSkill() override;
    void UseSkill() override;
    // Plays the unlock effect and ends once it has; ends at once when there is none (any more).
    engine::Task<> Unlock();

private:
    void ShowCount();
};
