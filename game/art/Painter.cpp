#include "game/art/Painter.h"

#include <stdexcept>

namespace art {

void Painter::SetTransform(float scale, Vector2 offset) {
    if (!(scale > 0) || !std::isfinite(scale)) throw std::invalid_argument("painter scale must be positive");
    _scale = scale;
    _offset = offset;
}

void Painter::FillAll(const Paint& paint, Blend blend) {
    const bool vertical = paint.IsVertical();
    for (int y = 0; y < _target.Height(); ++y) {
        const Color rowColor = paint.At(ToDesign(0, static_cast<float>(y)));
        for (int x = 0; x < _target.Width(); ++x) {
            const Color c = vertical ? rowColor : paint.At(ToDesign(static_cast<float>(x), static_cast<float>(y)));
            BlendAt(x, y, c, paint.Opacity(), blend);
        }
    }
}

}  // namespace art
