#pragma once
// What a filled shape is coloured with: a flat colour, a linear or radial gradient over colour stops, or
// a rainbow around a centre; plus opacity and how soft the edge is.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace art {

using engine::Color;
using engine::Vector2;

struct ColorStop {
    float at;  // 0..1 along the gradient
    Color color;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial, Rainbow };

    static Paint Solid(Color c);
    static Paint Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops);
    static Paint Linear(Vector2 from, Color a, Vector2 to, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }
    static Paint Radial(Vector2 centre, float radius, std::vector<ColorStop> stops);
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        return Radial(centre, radius, {{0, inner}, {1, outer}});
    }
    // Hue turns once around the centre; saturation and value stay fixed.
    static Paint Rainbow(Vector2 centre, float saturation, float value, float startDegrees = 0);

    // The edge fades over this many units (0: a crisp, one-pixel anti-aliased edge).
    Paint Soft(float softness) const;
    Paint WithOpacity(float opacity) const;

    float Softness() const { return _softness; }
    float Opacity() const { return _opacity; }
    Color At(Vector2 p) const;
    // True when the colour depends on y alone, so a whole row can share one colour.
    bool IsVertical() const;

private:
    static constexpr int kLutSize = 256;
    using Lut = std::array<Color, kLutSize>;

    Color Interpolate(float t) const;
    void BuildLut();
    Color Gradient(float t) const {
        t = t > 0 ? (t < 1 ? t : 1) : 0;  // also maps NaN to 0
        return (*_lut)[static_cast<std::size_t>(t * (kLutSize - 1) + 0.5f)];
    }
    Color RainbowAt(Vector2 p) const;

    Kind _kind = Kind::Solid;
    Vector2 _from, _to;
    float _radius = 1;
    float _saturation = 1, _value = 1, _startDegrees = 0;
    std::vector<ColorStop> _stops;
    std::shared_ptr<const Lut> _lut;  // gradients are sampled from a table: a fill reads it per pixel
    float _softness = 0;
    float _opacity = 1;
};

inline Color Paint::At(Vector2 p) const {
    switch (_kind) {
        case Kind::Solid:
            return _stops.front().color;
        case Kind::Linear: {
            const Vector2 d = _to - _from, w = p - _from;
            const float len2 = d.x * d.x + d.y * d.y;
            return Gradient(len2 > 1e-9f ? (w.x * d.x + w.y * d.y) / len2 : 0.0f);
        }
        case Kind::Radial:
            return Gradient((p - _from).Magnitude() / _radius);
        case Kind::Rainbow:
            return RainbowAt(p);
    }
    return Color::Clear();
}

// Colour helpers for building palettes.
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1);
Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black
Color WithAlpha(Color c, float alpha);
Color Hex(unsigned rgb, float alpha = 1);

}  // namespace art
