#pragma once
// Named easing functions and the easing a tween uses: a named ease or an editor animation curve.
#include <memory>
#include <string_view>

#include "engine/tween/AnimationCurve.h"

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InFlash, OutFlash, InOutFlash,
};

// Every named ease, in declaration order; for tables and tools.
inline constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,     Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack, Ease::OutBack,     Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash,
};

// The ease of a tween that was given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; exactly 0 at t <= 0 and 1 at t >= 1, so a tween starts and lands on
// its values even with the exponential eases, which only approach them. The flash eases use the default
// flash count and no decay (EaseFlash.h), run on an accelerating, decelerating or both clock.
float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);

// What a tween's progress goes through: a named ease or an animation curve evaluated at the progress.
class Easing {
public:
    Easing() = default;
    Easing(Ease ease) : _ease(ease) {}
    Easing(const AnimationCurve& curve) : _curve(std::make_shared<const AnimationCurve>(curve)) {}

    float Evaluate(float t) const;
    bool IsCurve() const { return static_cast<bool>(_curve); }
    Ease NamedEase() const { return _ease; }

private:
    Ease _ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> _curve;  // shared: tweens copy their easing freely
};

}  // namespace engine::tween
