#pragma once
// Cuts a hole into the image on its object, in the shape of another UI image: the image is drawn
// everywhere except where the shape's sprite is opaque, and a press in the hole passes through to what
// lies under it. The shape is only read, never drawn by the mask: give it a clear colour and no raycast
// when it should not show or take presses itself. A shape that is gone, or whose object is inactive,
// cuts nothing. Shapes and masked images are taken as their sprite stretched over the rect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// An image's picture as it lies on the screen: the colour of its sprite under a world point, in straight
// alpha, bilinear between pixels; white within the rect for an image without a sprite; clear outside.
// Ignores the image's own colour. Made once per draw or hit test: it holds the rect's world mapping.
class ImageSampler {
public:
    explicit ImageSampler(const Image& image);

    Color Sample(Vector2 world) const;
    float Alpha(Vector2 world) const { return Sample(world).a; }
    // The axis-aligned world box around the rect.
    Rect Bounds() const;

private:
    const engine::Image* _pixels = nullptr;
    Vector2 _origin, _right, _up;  // bottom-left corner and the rect's two edges in world space
    float _det = 0;
};

class InverseMask final : public Component {
public:
    // A press lets through where the shape is at least this opaque.
    static constexpr float HitThreshold = 0.5f;

    void SetShape(Ref<Image> shape) { _shape = std::move(shape); }
    // The shape that cuts now: nullptr when it is gone, inactive, or the mask is disabled.
    const Image* ActiveShape() const;

    // Whether a press at the world point goes through the graphic on this object.
    bool HoleContains(Vector2 world) const;
    // For hit testing: true when the graphic has an inverse mask whose hole holds the point.
    static bool LetsThrough(const Graphic& graphic, Vector2 world);

private:
    Ref<Image> _shape;
};

}  // namespace engine::ui
