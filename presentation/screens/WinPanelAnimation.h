#pragma once
// The win screen's star sequence: each star bursts in turn and then shows, and the screen's animator
// gets its trigger a moment later. Runs on its own, unrelated to the screen's continue timing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"

class WinPanelAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float animatorDelay = 2;
    std::vector<engine::Ref<engine::SceneObject>> stars;
    std::vector<engine::Ref<engine::SceneObject>> starFill;
    // At least as many as stars.
    std::vector<engine::Ref<engine::ParticleSystem>> starParticles;
    float durationBeforeOpenStar = 0.75f;
    float betweenStarDuration = 0.4f;

    void PlayStarAnimation();

private:
    engine::Task<> Sequence();
    engine::Task<> AnimatorPlay();
    engine::Task<> Anim(int index);
};
