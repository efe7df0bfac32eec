#pragma once
// A picture to draw: an image, how many of its pixels make one world unit, and the pivot the
// picture is placed by (normalised, (0, 0) bottom left, (0.5, 0.5) the centre).
#include <memory>

#include "engine/core/Math.h"
#include "engine/world/Image.h"

namespace engine {

class Sprite {
public:
    // Throws std::invalid_argument for a missing image or pixelsPerUnit not above 0.
    Sprite(ImagePtr image, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<const Sprite> Create(ImagePtr image, float pixelsPerUnit = 100.0f,
                                                Vector2 pivot = {0.5f, 0.5f});

    const ImagePtr& GetImage() const { return _image; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 Pivot() const { return _pivot; }
    // Size in world units.
    Vector2 Size() const;

private:
    ImagePtr _image;
    float _pixelsPerUnit;
    Vector2 _pivot;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
