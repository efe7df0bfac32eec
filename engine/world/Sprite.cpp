#include "engine/world/Sprite.h"

#include <stdexcept>
#include <sstream>

namespace engine {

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

}  // namespace engine
