#include "game/art/Painter.h"

#include <stdexcept>

namespace art {

void Painter::SetTransform(float scale, Vector2 offset) {
    if (!(scale > 0) || !std::isfinite(scale)) throw std::invalid_argument("painter scale must be positive");
    _scale = scale;
    _offset = offset;
}

void Painter::FillAll(const Paint& paint, Blend blend) {
    const float inv = 1.0f / _scale;
    for (int y = 0; y < _target.Height(); ++y)
        for (int x = 0; x < _target.Width(); ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f - _offset.x) * inv,
                            (static_cast<float>(y) + 0.5f - _offset.y) * inv};
            BlendAt(x, y, paint.At(p), paint.Opacity(), blend);
        }
}

}  // namespace art
