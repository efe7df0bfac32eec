#pragma once
// The shared part of panels and popups: optional show and hide clips with timed waits. Show activates the
// element and plays its clip, Hide plays the other and deactivates it; isAnimationEnded is false while
// either runs, so screens can ignore their buttons meanwhile.
#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/ClipPlayer.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIEvent.h"

namespace Kelo {

// Plays clip on player, when there is a player, and waits seconds of game time; ends with a cancellation
// when token fires.
engine::Task<> PlayClipAndWait(engine::Ref<engine::ClipPlayer> player, engine::AnimationClipPtr clip, float seconds,
                               engine::CancellationToken token);

class ClipElement : public UIBase {
public:
    ClipElement() : cancellationToken(DestroyToken()) {}

    void Initialize() override;

    engine::Ref<engine::ClipPlayer> animationComponent;
    engine::AnimationClipPtr showAnimation;
    engine::AnimationClipPtr hideAnimation;
    float showDuration = 1;
    float hideDuration = 1;
    bool deActivateHoloObjectWhenHide = true;
    bool deActiveHoloObjectOnCreate = false;

protected:
    // The two sequences; the event, when given, is raised after activation (show) or first (hide).
    engine::Task<> PlayShow(const UIEvent<>* shown);
    engine::Task<> PlayHide(const UIEvent<>* hiding);

    bool isAnimationEnded = true;
    // Fires when this element is destroyed; valid from construction, so a show before Initialize is safe.
    engine::CancellationToken cancellationToken;
};

}  // namespace Kelo
