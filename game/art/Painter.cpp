#include "game/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

void Painter::SetTransform(float scale, Vector2 offset) {
    if (!(scale > 0) || !std::isfinite(scale)) throw std::invalid_argument("painter scale must be positive");
    _scale = scale;
    _offset = offset;
}

float SampledShape::Distance(Vector2 p) const {
    const int x = static_cast<int>(std::floor(p.x * _scale + _offset.x)) - _x0;
    const int y = static_cast<int>(std::floor(p.y * _scale + _offset.y)) - _y0;
    if (x >= 0 && y >= 0 && x < _width && y < _height) return _distances[static_cast<std::size_t>(y) * _width + x];
    // Outside the sampled area the shape is at least as far as the area's own edge.
    const float dx = std::max({_grid.x0 - p.x, 0.0f, p.x - _grid.x1});
    const float dy = std::max({_grid.y0 - p.y, 0.0f, p.y - _grid.y1});
    const float reach = std::min({_box.x0 - _grid.x0, _box.y0 - _grid.y0});
    return std::max(std::sqrt(dx * dx + dy * dy), 1.0f / _scale) + reach;
}

void Painter::FillAll(const Paint& paint, Blend blend) {
    const bool vertical = paint.IsVertical();
    for (int y = 0; y < _target.Height(); ++y) {
        const Color rowColor = paint.At(ToDesign(0, static_cast<float>(y)));
        if (vertical && blend == Blend::Over) {
            // One colour a row: blend it without re-reading the paint.
            const float a = std::clamp(rowColor.a * paint.Opacity(), 0.0f, 1.0f);
            const Premul src{rowColor.r * a, rowColor.g * a, rowColor.b * a, a};
            for (int x = 0; x < _target.Width(); ++x) {
                Premul& d = _target.Raw(x, y);
                d = {src.r + d.r * (1 - a), src.g + d.g * (1 - a), src.b + d.b * (1 - a), src.a + d.a * (1 - a)};
            }
            continue;
        }
        for (int x = 0; x < _target.Width(); ++x) {
            const Color c = vertical ? rowColor : paint.At(ToDesign(static_cast<float>(x), static_cast<float>(y)));
            BlendAt(x, y, c, paint.Opacity(), blend);
        }
    }
}

}  // namespace art
