#include "engine/tween/EaseFlash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

// How far the swing back at time s (0..1) goes, as a fraction of the way to the start.
float SwingDepth(float s, float decay) {
    const float d = std::clamp(decay, -1.0f, 1.0f);
    return d >= 0 ? std::pow(1 - s, d) : std::pow(s, -d);
}

// A blink from a to b: slow at both turns, as a light or a scale pulse turns round.
float Blink(float a, float b, float f) { return a + (b - a) * (1 - std::cos(std::numbers::pi_v<float> * f)) / 2; }

}  // namespace

float Flash(float u, float flashes, float decay) {
    if (!(u > 0)) return 0;
    if (u >= 1) return 1;
    const int visits = std::max(1, static_cast<int>(std::lround(std::isfinite(flashes) ? flashes : 1)));
    // Each visit of the end is a rise; between two visits lies a swing back: 2 visits - 1 strokes.
    const int strokes = 2 * visits - 1;
    const float p = u * static_cast<float>(strokes);
    const int k = std::min(static_cast<int>(p), strokes - 1);
    const float f = p - static_cast<float>(k);
    auto low = [&](int swing) {  // the value a swing back (an odd stroke) turns at
        return 1 - SwingDepth((static_cast<float>(swing) + 0.5f) / static_cast<float>(strokes), decay);
    };
    if (k % 2 == 1) return Blink(1, low(k), f);
    return Blink(k == 0 ? 0 : low(k - 1), 1, f);
}

}  // namespace engine::tween
