#include "engine/world/Sprite.h"

#include <stdexcept>
#include <sstream>

namespace engine {
namespace {

// Cut positions along one axis: the target's and the image's, near edge, two cuts, far edge.
struct Cuts {
    float target[4];
    float source[4];
};

// near and far: border pixels at the axis's low and high end in the target's direction.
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

Sprite::Sprite(ImagePtr image, float pixelsPerUnit, Vector2 pivot, SpriteBorder border)
    : _image(std::move(image)), _pixelsPerUnit(pixelsPerUnit), _pivot(pivot), _border(border) {
    if (!_image) throw std::invalid_argument("A sprite needs an image.");
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("A sprite's pixels per unit must be above 0.");
    const bool negative = !(border.left >= 0 && border.right >= 0 && border.bottom >= 0 && border.top >= 0);
    if (negative || border.left + border.right > static_cast<float>(_image->Width()) ||
        border.bottom + border.top > static_cast<float>(_image->Height())) {
        std::ostringstream message;
        message << "A sprite's border (left " << border.left << ", bottom " << border.bottom << ", right "
                << border.right << ", top " << border.top << ") does not fit its " << _image->Width() << " x "
                << _image->Height() << " image.";
        throw std::invalid_argument(message.str());
    }
}

std::shared_ptr<const Sprite> Sprite::Create(ImagePtr image, float pixelsPerUnit, Vector2 pivot, SpriteBorder border) {
    return std::make_shared<const Sprite>(std::move(image), pixelsPerUnit, pivot, border);
}

Vector2 Sprite::Size() const {
    return {static_cast<float>(_image->Width()) / _pixelsPerUnit, static_cast<float>(_image->Height()) / _pixelsPerUnit};
}

std::vector<SpriteSlice> SliceSprite(const Sprite& sprite, SliceRect target, float borderScale) {
    std::vector<SpriteSlice> slices;
    const SpriteBorder& b = sprite.Border();
    const auto width = static_cast<float>(sprite.GetImage()->Width());
    const auto height = static_cast<float>(sprite.GetImage()->Height());
    const Cuts x = CutAxis(target.x, target.width, width, b.left, b.right, borderScale);
    // The target's y runs up and the image's rows down: the bottom border is the image's last rows.
    const Cuts y = CutAxis(target.y, target.height, height, b.bottom, b.top, borderScale);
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

}  // namespace engine
