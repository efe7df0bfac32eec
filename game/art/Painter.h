#pragma once
// Fills shapes into a pixmap with anti-aliased edges and alpha blending. Drawing code works in its own
// design units (a cell picture is drawn on a 128-unit square); the transform maps them to pixels, so the
// same drawing serves a 128 px egg and a 72 px goal icon.
#include <algorithm>
#include <cmath>

#include "game/art/Paint.h"
#include "game/art/Pixmap.h"
#include "game/art/Shapes.h"

namespace art {

enum class Blend {
    Over,   // the paint on top
    Atop,   // only where the canvas is already covered: shading and marks that must stay inside
    Erase,  // cuts the shape out of the canvas
};

class Painter {
public:
    explicit Painter(Pixmap& target) : _target(target) {}

    // pixel = design × scale + offset.
    void SetTransform(float scale, Vector2 offset = {});
    float Scale() const { return _scale; }
    Vector2 Offset() const { return _offset; }

    template <class S>
    void Fill(const S& shape, const Paint& paint, Blend blend = Blend::Over);
    // The shape's outline band, `width` design units wide, centred on its edge.
    template <class S>
    void Stroke(const S& shape, float width, const Paint& paint, Blend blend = Blend::Over);
    // Every pixel of the canvas.
    void FillAll(const Paint& paint, Blend blend = Blend::Over);

private:
    static constexpr int kTile = 8;

    // The design-space point at the centre of pixel (x, y).
    Vector2 ToDesign(float x, float y) const { return {(x + 0.5f - _offset.x) / _scale, (y + 0.5f - _offset.y) / _scale}; }
    void BlendAt(int x, int y, Color c, float coverage, Blend blend);
    float Coverage(float distanceInPixels, float softnessInPixels) const;

    Pixmap& _target;
    float _scale = 1;
    Vector2 _offset;
};

// A shape's distances measured once at this painter's pixel centres, for shapes that are costly to
// measure (text, stars) and are filled several times over (outline, body, shading). Valid `reach`
// design units around the shape; beyond that it answers a safe lower bound.
class SampledShape {
public:
    template <class S>
    SampledShape(const Painter& painter, const S& shape, float reach);

    float Distance(Vector2 p) const;
    Bounds Box() const { return _box; }

private:
    Bounds _box, _grid;  // the shape's box; the sampled area around it, in design units
    float _scale;
    Vector2 _offset;
    int _x0, _y0, _width, _height;  // the sampled pixels
    std::vector<float> _distances;
};

template <class S>
struct StrokeOf {
    S shape;
    float halfWidth;
    float Distance(Vector2 p) const { return std::abs(shape.Distance(p)) - halfWidth; }
    Bounds Box() const { return shape.Box().Grown(halfWidth); }
};

template <class S>
void Painter::Fill(const S& shape, const Paint& paint, Blend blend) {
    const float soft = std::max(paint.Softness() * _scale, 1.0f);
    const Bounds b = shape.Box().Grown(soft / _scale + 1.0f / _scale);
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 * _scale + _offset.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 * _scale + _offset.y)));
    const int x1 = std::min(_target.Width(), static_cast<int>(std::ceil(b.x1 * _scale + _offset.x)) + 1);
    const int y1 = std::min(_target.Height(), static_cast<int>(std::ceil(b.y1 * _scale + _offset.y)) + 1);
    // Tiles whose centre lies far outside (or far inside) the shape skip the per-pixel distance; the
    // margin is generous because some distances (ellipse, egg) are estimates.
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const int tx1 = std::min(tx + kTile, x1), ty1 = std::min(ty + kTile, y1);
            const float halfDiagonal = 0.5f * std::hypot(static_cast<float>(tx1 - tx), static_cast<float>(ty1 - ty));
            const float margin = 1.5f * halfDiagonal + soft + 1.0f;
            const float centre = shape.Distance(ToDesign(0.5f * static_cast<float>(tx + tx1 - 1),
                                                         0.5f * static_cast<float>(ty + ty1 - 1))) * _scale;
            if (centre > margin) continue;
            const bool inside = centre < -margin;
            for (int y = ty; y < ty1; ++y)
                for (int x = tx; x < tx1; ++x) {
                    const Vector2 p = ToDesign(static_cast<float>(x), static_cast<float>(y));
                    const float coverage = inside ? 1.0f : Coverage(shape.Distance(p) * _scale, soft);
                    if (coverage > 0) BlendAt(x, y, paint.At(p), coverage * paint.Opacity(), blend);
                }
        }
    }
}

template <class S>
void Painter::Stroke(const S& shape, float width, const Paint& paint, Blend blend) {
    Fill(StrokeOf<S>{shape, width * 0.5f}, paint, blend);
}

inline float Painter::Coverage(float d, float soft) const {
    const float t = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
    return soft > 1.0f ? t * t * (3 - 2 * t) : t;
}

inline void Painter::BlendAt(int x, int y, Color c, float coverage, Blend blend) {
    Premul& dst = _target.Raw(x, y);
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    switch (blend) {
        case Blend::Over:
            dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
            break;
        case Blend::Atop:
            dst = {c.r * a * dst.a + dst.r * (1 - a), c.g * a * dst.a + dst.g * (1 - a),
                   c.b * a * dst.a + dst.b * (1 - a), dst.a};
            break;
        case Blend::Erase:
            dst = {dst.r * (1 - a), dst.g * (1 - a), dst.b * (1 - a), dst.a * (1 - a)};
            break;
    }
}

template <class S>
SampledShape::SampledShape(const Painter& painter, const S& shape, float reach)
    : _box(shape.Box()), _grid(_box.Grown(reach)), _scale(painter.Scale()), _offset(painter.Offset()) {
    _x0 = static_cast<int>(std::floor(_grid.x0 * _scale + _offset.x));
    _y0 = static_cast<int>(std::floor(_grid.y0 * _scale + _offset.y));
    _width = std::max(0, static_cast<int>(std::ceil(_grid.x1 * _scale + _offset.x)) - _x0 + 1);
    _height = std::max(0, static_cast<int>(std::ceil(_grid.y1 * _scale + _offset.y)) - _y0 + 1);
    _distances.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            _distances[static_cast<std::size_t>(y) * _width + x] =
                shape.Distance({(static_cast<float>(_x0 + x) + 0.5f - _offset.x) / _scale,
                                (static_cast<float>(_y0 + y) + 0.5f - _offset.y) / _scale});
}

}  // namespace art
