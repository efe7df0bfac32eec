#include "gameplay/board/IconTweenAnimation.h"

#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void IconTweenAnimation::Restart() {
    tw::KillTweensOf(Transform());
    Transform().SetLocalScale(engine::Vector3::One());
    tw::ScaleTo(Transform(), engine::Vector3::One() * pulseScale, halfPeriod)
        .SetEase(tw::Ease::InOutSine)
        .SetLoops(-1, tw::LoopType::Yoyo);
}
