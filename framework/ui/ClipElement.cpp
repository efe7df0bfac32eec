#include "framework/ui/ClipElement.h"

#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"

namespace Kelo {

engine::Task<> PlayClipAndWait(engine::Ref<engine::ClipPlayer> player, engine::AnimationClipPtr clip, float seconds,
                               engine::CancellationToken token) {
    if (!player) co_return;
    player->SetClip(std::move(clip));
    player->Play();
    auto wait = engine::WaitSeconds(seconds, token);
    co_await wait;
}

void ClipElement::Initialize() {
    cancellationToken = DestroyToken();
    isAnimationEnded = true;
    if (deActiveHoloObjectOnCreate) Object().SetActive(false);
}

engine::Task<> ClipElement::PlayShow(const UIEvent<>* shown) {
    isAnimationEnded = false;
    Object().SetActive(true);
    if (shown) shown->Invoke();
    engine::Task<> clip = PlayClipAndWait(animationComponent, showAnimation, showDuration, cancellationToken);
    co_await clip;
    isAnimationEnded = true;
}

engine::Task<> ClipElement::PlayHide(const UIEvent<>* hiding) {
    if (hiding) hiding->Invoke();
    isAnimationEnded = false;
    engine::Task<> clip = PlayClipAndWait(animationComponent, hideAnimation, hideDuration, cancellationToken);
    co_await clip;
    isAnimationEnded = true;
    if (deActivateHoloObjectWhenHide) Object().SetActive(false);
}

}  // namespace Kelo
