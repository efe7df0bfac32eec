#include "framework/ui/PopupBase.h"

#include "engine/core/SceneObject.h"

namespace Kelo {

void PopupBase::Initialize() {
    cancellationToken = DestroyToken();
    isAnimationEnded = true;
    if (deActiveHoloObjectOnCreate) Object().SetActive(false);
}

engine::Task<> PopupBase::Show() {
    isAnimationEnded = false;
    Object().SetActive(true);
    engine::Task<> clip = PlayClipAndWait(animationComponent, showAnimation, showDuration, cancellationToken);
    co_await clip;
    isAnimationEnded = true;
}

engine::Task<> PopupBase::Hide() {
    isAnimationEnded = false;
    engine::Task<> clip = PlayClipAndWait(animationComponent, hideAnimation, hideDuration, cancellationToken);
    co_await clip;
    isAnimationEnded = true;
    if (deActivateHoloObjectWhenHide) Object().SetActive(false);
}

void PopupBase::OnButtonClick() {
    if (isAnimationEnded) Hide().Forget(*this);
}

}  // namespace Kelo
