#include "presentation/tutorial/UIMaskController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Kelo {
namespace {

using engine::Vector2;
using engine::Vector3;

// A vector in the object's own UI units as a world vector. Sizes and offsets are canvas units while
// world positions are screen pixels, so adding one to the other as it stands puts the hole and the text
// off their marks whenever the canvas is scaled to the screen.
Vector3 WorldVector(const engine::Transform& t, Vector2 v) { return t.TransformPoint({v.x, v.y, 0}) - t.Position(); }

// The text's pivot and how far the base point moves, in halves of the hole's width and height.
struct TextPlacement {
    Vector2 pivot;
    Vector2 halfSizes;
};

TextPlacement PlacementFor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Top: return {{0.5f, 0}, {0, 1}};
        case TextAlignment::Bottom: return {{0.5f, 1}, {0, -1}};
        case TextAlignment::Left: return {{1, 0.5f}, {-1, 0}};
        case TextAlignment::Right: return {{0, 0.5f}, {1, 0}};
    }
    return {{0.5f, 0.5f}, {0, 0}};
}

// Puts the image's sprite, pivot and size, then its anchored and world positions, where the hole goes.
void ShapeHole(engine::ui::Image& image, const engine::SpritePtr& sprite, Vector2 pivot, Vector2 size,
               Vector2 anchored, Vector3 world) {
    image.SetSprite(sprite);
    auto& rect = image.Rect();
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchored);
    // The world position is the one that holds.
    image.Transform().SetPosition(world);
}

}  // namespace

engine::Ref<UIMaskController> UIMaskController::Instance() {
    if (!_instance) _instance = engine::FindFirst<UIMaskController>(true);
    if (!_instance)
        engine::Log::Error("UIMaskController is not found in scene. Please add KInstance typed object to scene.");
    return _instance;
}

void UIMaskController::OnWake() {
    if (!Instance().Is(this)) return;
    canvas->SetActive(false);
    infoText->SetText("");
}

void UIMaskController::Open(std::function<void()> onClick, bool closeOnClick) {
    canvas->SetActive(true);
    maskButton->RemoveAllListeners();
    maskButton->AddListener([self = engine::Ref<UIMaskController>(this), onClick = std::move(onClick), closeOnClick] {
        if (onClick) onClick();
        if (closeOnClick && self) self->canvas->SetActive(false);
    });
}

void UIMaskController::SetMaskToCircle(engine::ui::Image& targetImage, std::function<void()> onClick, Vector2 size,
                                       Vector2 positionOffset, bool closeOnClick) {
    Open(std::move(onClick), closeOnClick);
    auto& target = targetImage.Rect();
    const Vector2 p = target.Pivot(), s = target.SizeDelta();
    // From the target's pivot to its centre.
    const Vector2 c{(0.5f - p.x) * s.x, (0.5f - p.y) * s.y};
    const Vector2 anchored = target.AnchoredPosition() + c + positionOffset;
    const Vector3 world = targetImage.Transform().Position() + WorldVector(targetImage.Transform(), c + positionOffset);
    for (engine::ui::Image* image : {&*maskImage, &*maskButtonImage})
        ShapeHole(*image, maskDefaultSprite, {0.5f, 0.5f}, size, anchored, world);
    SetTextPosition(TextAlignment::Bottom);
}

void UIMaskController::SetMaskToImage(engine::ui::Image& targetImage, std::function<void()> onClick, bool closeOnClick,
                                      bool sizeAsSquare) {
    Open(std::move(onClick), closeOnClick);
    auto& target = targetImage.Rect();
    const Vector2 s = target.SizeDelta();
    const float m = std::max(s.x, s.y);
    const Vector2 hole = sizeAsSquare ? Vector2{m, m} : s;
    const Vector2 anchored = target.AnchoredPosition();
    const Vector3 world = targetImage.Transform().Position();
    for (engine::ui::Image* image : {&*maskImage, &*maskButtonImage})
        ShapeHole(*image, targetImage.GetSprite(), target.Pivot(), hole, anchored, world);
    SetTextPosition(TextAlignment::Bottom);
}

void UIMaskController::SetText(const std::string& value, Vector2 positionOffset, TextAlignment alignment) {
    _lastTextOffset = positionOffset;
    infoText->SetText(value);
    SetTextPosition(alignment);
}

void UIMaskController::SetTextPosition(TextAlignment alignment) {
    const engine::Transform& mask = maskImage->Transform();
    const Vector2 h = maskImage->Rect().SizeDelta() * 0.5f;
    const TextPlacement placement = PlacementFor(alignment);
    infoText->Rect().SetPivot(placement.pivot);
    const Vector2 move = _lastTextOffset - defaultTextOffset + Vector2{h.x * placement.halfSizes.x, h.y * placement.halfSizes.y};
    Vector3 base = mask.Position() + WorldVector(mask, move);
    base.z = mask.Position().z;  // the mask's depth
    infoText->Transform().SetPosition(base);
}

}  // namespace Kelo
