#pragma once
// A UI picture: its sprite stretched over the rect and tinted by the colour; without a sprite, the
// rect filled with the colour. A raycast target by default.
#include "engine/ui/Graphic.h"
#include "engine/world/Sprite.h"

namespace engine::ui {

class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    // Fit the sprite inside the rect at its own aspect instead of stretching it.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    SpritePtr _sprite;
    bool _preserveAspect = false;
};

}  // namespace engine::ui
