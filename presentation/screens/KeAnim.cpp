#include "presentation/screens/KeAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void KeAnimComponent::OnEnable() {
    if (animType == KeAnimType::Enable && PlaysOnEnable()) Play();
}

void KeAnimComponent::RaiseEnd() const {
    onComplete.Invoke();
    if (_onEnd) _onEnd();
}

// ---- move ----

void KeMove::Play() { MoveTo(target->GetTransform().Position(), true); }

void KeMove::Play(engine::Transform& destination) { MoveTo(destination.Position(), false); }

void KeMove::MoveTo(engine::Vector3 destination, bool raiseOnEnd) {
    engine::Ref<KeMove> self(*this);
    tw::MoveTo(Transform(), destination, duration, curve)
        .SetSpeedBased(speedBased)
        .SetDelay(delay)
        .OnComplete([self, raiseOnEnd] {
            if (!self) return;
            if (raiseOnEnd)
                self->RaiseEnd();
            else
                self->onComplete.Invoke();
        });
}

// ---- rotate ----

void KeRotate::Play() {
    tw::KillTweensOf(Transform());
    Transform().SetLocalRotation(engine::Quaternion::Identity());
    engine::Ref<KeRotate> self(*this);
    tw::LocalRotateTo(Transform(), endValue, duration, curve)
        .SetDelay(delay)
        .SetLoops(cycle, cycleMode)
        .OnComplete([self] {
            if (self) self->RaiseEnd();
        });
}

// ---- scale ----

void KeScale::Play() {
    if (setScaleAtStart) Transform().SetLocalScale(startScale);
    engine::Ref<KeScale> self(*this);
    tw::ScaleTo(Transform(), endScale, duration, curve).SetDelay(delay).OnComplete([self] {
        if (self) self->RaiseEnd();
    });
}
