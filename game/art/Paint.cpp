#include "game/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace art {

Paint Paint::Solid(Color c) {
    Paint p;
    p._stops = {{0, c}};
    return p;
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops) {
    if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
    Paint p;
    p._kind = Kind::Linear;
    p._from = from;
    p._to = to;
    p._stops = std::move(stops);
    p.BuildLut();
    return p;
}

Paint Paint::Radial(Vector2 centre, float radius, std::vector<ColorStop> stops) {
    if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
    if (!(radius > 0)) throw std::invalid_argument("a radial gradient needs a positive radius");
    Paint p;
    p._kind = Kind::Radial;
    p._from = centre;
    p._radius = radius;
    p._stops = std::move(stops);
    p.BuildLut();
    return p;
}

Paint Paint::Rainbow(Vector2 centre, float saturation, float value, float startDegrees) {
    Paint p;
    p._kind = Kind::Rainbow;
    p._from = centre;
    p._saturation = saturation;
    p._value = value;
    p._startDegrees = startDegrees;
    return p;
}

Paint Paint::Soft(float softness) const {
    Paint p = *this;
    p._softness = std::max(softness, 0.0f);
    return p;
}

Paint Paint::WithOpacity(float opacity) const {
    Paint p = *this;
    p._opacity = std::clamp(opacity, 0.0f, 1.0f);
    return p;
}

Color Paint::Interpolate(float t) const {
    if (t <= _stops.front().at) return _stops.front().color;
    for (std::size_t i = 1; i < _stops.size(); ++i) {
        const ColorStop& a = _stops[i - 1];
        const ColorStop& b = _stops[i];
        if (t <= b.at) {
            const float span = b.at - a.at;
            return Mix(a.color, b.color, span > 1e-6f ? (t - a.at) / span : 1.0f);
        }
    }
    return _stops.back().color;
}

void Paint::BuildLut() {
    auto lut = std::make_shared<Lut>();
    for (int i = 0; i < kLutSize; ++i) (*lut)[i] = Interpolate(static_cast<float>(i) / (kLutSize - 1));
    _lut = std::move(lut);
}

Color Paint::RainbowAt(Vector2 p) const {
    const float angle = std::atan2(p.y - _from.y, p.x - _from.x) * 180.0f / std::numbers::pi_v<float>;
    return Hsv(angle + _startDegrees, _saturation, _value);
}

bool Paint::IsVertical() const {
    return _kind == Kind::Solid || (_kind == Kind::Linear && std::abs(_to.x - _from.x) < 1e-6f);
}

Color Hsv(float hueDegrees, float saturation, float value, float alpha) {
    float h = std::fmod(hueDegrees, 360.0f);
    if (h < 0) h += 360.0f;
    const float c = value * saturation;
    const float x = c * (1 - std::abs(std::fmod(h / 60.0f, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Lighter(Color c, float amount) { return Mix(c, {1, 1, 1, c.a}, amount); }
Color Darker(Color c, float amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace art
