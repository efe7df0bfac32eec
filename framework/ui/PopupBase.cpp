#include "framework/ui/PopupBase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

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

void ExamplePopup::Initialize() {
    PopupBase::Initialize();
    engine::Log::Info("Welcome Back Popup is created");
}

engine::Task<> ExamplePopup::Show() {
    scoreText->SetText(std::to_string(engine::Random::Range(0, 1000)));
    return PopupBase::Show();
}

engine::Task<> ExamplePopup::Hide() {
    engine::Log::Info("Popup Hide Called");
    return PopupBase::Hide();
}

}  // namespace Kelo
