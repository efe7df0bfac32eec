#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include "engine/tween/EaseFlash.h"

namespace engine::tween {
namespace {
using E = tweeny::easing;

// The library's functions take (position, start, end); run over 0..1 they give the eased fraction.
template <class F>
float Run(const F& f, float t) {
    return f.run(t, 0.0f, 1.0f);
}

float EvaluateInside(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return Run(E::linear, t);
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InQuart: return Run(E::quarticIn, t);
        case Ease::OutQuart: return Run(E::quarticOut, t);
        case Ease::InOutQuart: return Run(E::quarticInOut, t);
        case Ease::InQuint: return Run(E::quinticIn, t);
        case Ease::OutQuint: return Run(E::quinticOut, t);
        case Ease::InOutQuint: return Run(E::quinticInOut, t);
        case Ease::InExpo: return Run(E::exponentialIn, t);
        case Ease::OutExpo: return Run(E::exponentialOut, t);
        case Ease::InOutExpo: return Run(E::exponentialInOut, t);
        case Ease::InCirc: return Run(E::circularIn, t);
        case Ease::OutCirc: return Run(E::circularOut, t);
        case Ease::InOutCirc: return Run(E::circularInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
        case Ease::InFlash: return Flash(Run(E::quadraticIn, t));
        case Ease::OutFlash: return Flash(Run(E::quadraticOut, t));
        case Ease::InOutFlash: return Flash(Run(E::quadraticInOut, t));
    }
    return t;
}

constexpr std::string_view kNames[] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce", "InFlash",   "OutFlash",   "InOutFlash",
};
static_assert(std::size(kNames) == std::size(kAllEases));
}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return EvaluateInside(ease, t);
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < std::size(kNames) ? kNames[index] : std::string_view("?");
}

float Easing::Evaluate(float t) const { return _curve ? _curve->Evaluate(t) : tween::Evaluate(_ease, t); }

}  // namespace engine::tween
