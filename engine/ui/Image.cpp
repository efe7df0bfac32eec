#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Cut positions along one axis: the rect's and the image's, near edge, two cuts, far edge.
struct Cuts {
    float target[4];
    float source[4];
};

// near and far: border pixels at the axis's low and high end in the rect's direction.
Cuts CutAxis(float start, float length, float pixels, float nearPixels, float farPixels, float scale) {
    float nearSize = nearPixels * scale, farSize = farPixels * scale;
    if (nearSize + farSize > length && nearSize + farSize > 0) {
        const float shrink = length / (nearSize + farSize);
        nearSize *= shrink;
        farSize *= shrink;
    }
    return {{start, start + nearSize, start + length - farSize, start + length},
            {0, nearPixels, pixels - farPixels, pixels}};
}

}  // namespace

bool Image::DrawsSliced() const { return _type == ImageType::Sliced && _sprite && !_sprite->Border().IsZero(); }

std::vector<ImageSlice> Image::Slices(ui::Rect rect) const {
    std::vector<ImageSlice> slices;
    if (!_sprite) return slices;
    const SpriteBorder& b = _sprite->Border();
    const auto width = static_cast<float>(_sprite->GetImage()->Width());
    const auto height = static_cast<float>(_sprite->GetImage()->Height());
    const float scale = std::max(_sliceScale, 0.0f);
    const Cuts x = CutAxis(rect.x, rect.width, width, b.left, b.right, scale);
    // The rect's y runs up and the image's rows down: the rect's bottom border is the image's last rows.
    const Cuts y = CutAxis(rect.y, rect.height, height, b.bottom, b.top, scale);
    for (int row = 0; row < 3; ++row) {
        const float rowHeight = y.target[row + 1] - y.target[row];
        const float sourceTop = height - y.source[row + 1], sourceHeight = y.source[row + 1] - y.source[row];
        if (rowHeight <= 0 || sourceHeight <= 0) continue;
        for (int column = 0; column < 3; ++column) {
            const float columnWidth = x.target[column + 1] - x.target[column];
            const float sourceWidth = x.source[column + 1] - x.source[column];
            if (columnWidth <= 0 || sourceWidth <= 0) continue;
            slices.push_back({{x.target[column], y.target[row], columnWidth, rowHeight},
                              {x.source[column], sourceTop, sourceWidth, sourceHeight}});
        }
    }
    return slices;
}

}  // namespace engine::ui
