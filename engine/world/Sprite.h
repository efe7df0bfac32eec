#pragma once
// A picture to draw: an image, how many of its pixels make one world unit, the pivot the picture is
// placed by (normalised, (0, 0) bottom left, (0.5, 0.5) the centre) and, for a picture meant to be
// sliced, the widths in pixels of its edges that must not stretch.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Image.h"

namespace engine {

// Pixel widths of a sprite's four edges; a sliced image or sprite keeps them at their size and
// stretches only the middle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    static SpriteBorder All(float width) { return {width, width, width, width}; }
};

// A rectangle: x and y its low corner.
struct SliceRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// One piece of a sliced sprite: where it goes (y up) and the part of the sprite's image it shows
// (pixels, y down as images are stored).
struct SpriteSlice {
    SliceRect target;
    SliceRect source;
};

class Sprite {
public:
    // Throws std::invalid_argument for a missing image, pixelsPerUnit not above 0, or a border that is
    // negative or wider than the image.
    Sprite(ImagePtr image, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    static std::shared_ptr<const Sprite> Create(ImagePtr image, float pixelsPerUnit = 100.0f,
                                                Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

    const ImagePtr& GetImage() const { return _image; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 Pivot() const { return _pivot; }
    // Size in world units.
    Vector2 Size() const;
    const SpriteBorder& Border() const { return _border; }

private:
    ImagePtr _image;
    float _pixelsPerUnit;
    Vector2 _pivot;
    SpriteBorder _border;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// The pieces of sprite that cover target with its border at borderScale target units a pixel, row by
// row from the bottom; a piece of zero size is left out. Where target is smaller than the two borders
// of an axis, both shrink by the same ratio to meet.
std::vector<SpriteSlice> SliceSprite(const Sprite& sprite, SliceRect target, float borderScale);

}  // namespace engine
