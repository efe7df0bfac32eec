#pragma once
// Draws a sprite at its object's transform. The world is drawn by z: a smaller z is in front; equal z
// falls back to the sorting order, then to hierarchy order (later on top).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/Sprite.h"

namespace engine {

// Simple: the transform scales the whole sprite. Sliced: the scale stretches the sprite's middle and
// edges while its border keeps its own size in world units, so a frame scaled to fit a grid keeps its
// corners round; a mirrored scale or FlipX does not mirror a sliced sprite.
enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Component {
public:
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // For tweens and clips: the colour's alpha.
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }

private:
    SpritePtr _sprite;
    Color _color = Color::White();
    int _sortingOrder = 0;
    bool _flipX = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
};

}  // namespace engine
