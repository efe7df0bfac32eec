#include "presentation/screens/WinPanelAnimation.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"

void WinPanelAnimation::PlayStarAnimation() { Sequence().Forget(*this); }

engine::Task<> WinPanelAnimation::Sequence() {
    AnimatorPlay().Forget(*this);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        Anim(i).Forget(*this);
        auto between = engine::WaitSeconds(betweenStarDuration);
        co_await between;
    }
}

engine::Task<> WinPanelAnimation::AnimatorPlay() {
    auto wait = engine::WaitSeconds(animatorDelay);
    co_await wait;
    animator->SetTrigger("Trigger");
}

engine::Task<> WinPanelAnimation::Anim(int index) {
    engine::Ref<engine::ParticleSystem> particles = engine::At(starParticles, index);
    particles->Object().SetActive(true);
    particles->Clear();
    particles->Play();
    auto open = engine::WaitSeconds(durationBeforeOpenStar);
    co_await open;
    engine::At(stars, index)->SetActive(true);
    auto off = engine::WaitSeconds(2);
    co_await off;
    particles->Object().SetActive(false);
}
