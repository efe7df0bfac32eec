#pragma once
// What a filled shape is coloured with: a flat colour, a linear or radial gradient over colour stops, or
// a rainbow around a centre; plus opacity and how soft the edge is.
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

private:
    Color Gradient(float t) const;

    Kind _kind = Kind::Solid;
    Vector2 _from, _to;
    float _radius = 1;
    float _saturation = 1, _value = 1, _startDegrees = 0;
    std::vector<ColorStop> _stops;
    float _softness = 0;
    float _opacity = 1;
};

// Colour helpers for building palettes.
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1);
Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black
Color WithAlpha(Color c, float alpha);
Color Hex(unsigned rgb, float alpha = 1);

}  // namespace art
