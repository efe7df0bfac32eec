#include "engine/world/Sprite.h"

#include <stdexcept>

namespace engine {

Sprite::Sprite(ImagePtr image, float pixelsPerUnit, Vector2 pivot)
    : _image(std::move(image)), _pixelsPerUnit(pixelsPerUnit), _pivot(pivot) {
    if (!_image) throw std::invalid_argument("A sprite needs an image.");
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("A sprite's pixels per unit must be above 0.");
}

std::shared_ptr<const Sprite> Sprite::Create(ImagePtr image, float pixelsPerUnit, Vector2 pivot) {
    return std::make_shared<const Sprite>(std::move(image), pixelsPerUnit, pivot);
}

Vector2 Sprite::Size() const {
    return {static_cast<float>(_image->Width()) / _pixelsPerUnit, static_cast<float>(_image->Height()) / _pixelsPerUnit};
}

}  // namespace engine
