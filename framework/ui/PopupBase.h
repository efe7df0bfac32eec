#pragma once
// A popup: the panel's show and hide sequences without their events, and one button that hides it.
#include "framework/ui/PanelBase.h"

namespace Kelo {

class PopupBase : public UIBase {
public:
    PopupBase() : cancellationToken(DestroyToken()) {}

    void Initialize() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;
    // Ignored while a show or hide runs.
    virtual void OnButtonClick();

    engine::Ref<engine::ClipPlayer> animationComponent;
    engine::AnimationClipPtr showAnimation;
    engine::AnimationClipPtr hideAnimation;
    float showDuration = 1;
    float hideDuration = 1;
    bool deActivateHoloObjectWhenHide = true;
    bool deActiveHoloObjectOnCreate = false;

protected:
    bool isAnimationEnded = true;
    engine::CancellationToken cancellationToken;
};

}  // namespace Kelo
