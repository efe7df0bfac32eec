#include "gameplay/boosters/ShuffleMidIcon.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"

namespace tween = engine::tween;
using engine::Vector3;

void ShuffleMidIcon::Open() {
    Object().SetActive(true);
    // A pop-out still running from the last shuffle would hide the icon half-way through this one.
    tween::KillTweensOf(Transform());
    Transform().SetLocalScale(Vector3(0, 0, 0));
    tween::ScaleTo(Transform(), 1.0f, scaleTime).SetEase(tween::Ease::OutBack);
}

void ShuffleMidIcon::Close() {
    engine::Ref<engine::SceneObject> icon(Object());
    tween::ScaleTo(Transform(), 0.0f, scaleTime).SetEase(tween::Ease::InBack).OnComplete([icon] {
        if (icon) icon->SetActive(false);
    });
}

engine::Task<> ShuffleMidIcon::Rotate() {
    engine::Ref<ShuffleMidIcon> self(*this);
    if (auto sound = SoundBase::Instance()) sound->PlayOneShot(soundData);
    const float speed = engine::Random::Range(rotateSpeed.x, rotateSpeed.y);

    // Half a turn per loop, each loop going on from where the last one stopped, the full way round.
    engine::Transform* spun = &Transform();
    const engine::Quaternion start = spun->LocalRotation();
    tween::FloatTo(
        *spun, [] { return 0.0f; },
        [spun, start](float degrees) { spun->SetLocalRotation(start * engine::Quaternion::Euler(Vector3(0, 0, degrees))); },
        -180.0f, speed)
        .SetSpeedBased()
        .SetEase(tween::Ease::Linear)
        .SetLoops(-1, tween::LoopType::Incremental);

    float leftT = engine::Random::Range(rotateTime.x, rotateTime.y);
    while (leftT > 0) {
        leftT -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    tween::KillTweensOf(self->Transform());
}
