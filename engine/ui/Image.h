#pragma once
// A UI picture, tinted by the colour; without a sprite, the rect filled with the colour. A raycast
// target by default. Simple stretches the sprite over the rect (or fits it at its aspect); Sliced keeps
// the sprite's border at a fixed size, so rounded corners and rims stay true at any rect size, and
// stretches only the edges along their length and the middle.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced };

// One piece of a sliced image: where it goes in the rect (local units) and the part of the sprite's
// image it shows.
using ImageSlice = SpriteSlice;

class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    // Fit the sprite inside the rect at its own aspect instead of stretching it (Simple only).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    // Rect units one border pixel of the sprite takes in a sliced image.
    float SliceScale() const { return _sliceScale; }
    void SetSliceScale(float scale) { _sliceScale = scale; }
    // Sliced, with a sprite that has a border.
    bool DrawsSliced() const;
    // The pieces that cover rect, row by row from the bottom; a piece of zero size is left out. Where the
    // rect is smaller than the two borders of an axis, both shrink by the same ratio to meet.
    std::vector<ImageSlice> Slices(ui::Rect rect) const;

private:
    SpritePtr _sprite;
    bool _preserveAspect = false;
    ImageType _type = ImageType::Simple;
    float _sliceScale = 1;
};

}  // namespace engine::ui
