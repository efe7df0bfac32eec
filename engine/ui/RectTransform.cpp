#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform& EnsureRect(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

bool RectTransform::DrivenByCanvas() const {
    const Canvas* canvas = Object().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

Vector2 RectTransform::ParentSize() const {
    const SceneObject* parent = Object().Parent();
    if (!parent) return {};
    if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->Size();
    if (const auto* canvas = parent->GetComponent<Canvas>()) return canvas->Size();
    return {};
}

Vector2 RectTransform::ParentPivot() const {
    const SceneObject* parent = Object().Parent();
    if (!parent) return {0.5f, 0.5f};
    if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->Pivot();
    return {0.5f, 0.5f};
}

Vector2 RectTransform::AnchorReference() const {
    const Vector2 parentSize = ParentSize();
    const Vector2 parentMin = -Times(ParentPivot(), parentSize);
    return parentMin + Times(Lerp(_anchorMin, _anchorMax, _pivot), parentSize);
}

// The UI syncs every rect before each draw and hit test: the reference is found once, and a rect already
// in place writes nothing.
void RectTransform::SyncLayout() const {
    if (DrivenByCanvas()) return;
    const Vector2 reference = AnchorReference();
    const Vector3 local = Transform().LocalPosition();
    // Someone moved the transform itself: that move is the new anchored position.
    if (!_hasWritten || local.x != _written.x || local.y != _written.y) _anchored = local.XY() - reference;
    WriteAt(reference, local);
}

void RectTransform::WriteLocal() const {
    if (DrivenByCanvas()) return;
    WriteAt(AnchorReference(), Transform().LocalPosition());
}

void RectTransform::WriteAt(Vector2 reference, Vector3 local) const {
    const Vector2 xy = reference + _anchored;
    if (xy.x != local.x || xy.y != local.y) Transform().SetLocalPosition({xy.x, xy.y, local.z});
    _written = xy;
    _hasWritten = true;
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncLayout();
    return _anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SyncLayout();
    _anchored = position;
    WriteLocal();
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncLayout();
    _anchorMin = min;
    _anchorMax = max;
    WriteLocal();
}

void RectTransform::SetPivot(Vector2 pivot) {
    SyncLayout();
    _pivot = pivot;
    WriteLocal();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    SyncLayout();
    _sizeDelta = sizeDelta;
    WriteLocal();
}

void RectTransform::SetSize(Vector2 size) { SetSizeDelta(size - Times(_anchorMax - _anchorMin, ParentSize())); }

Vector2 RectTransform::Size() const {
    if (DrivenByCanvas()) return Object().GetComponent<Canvas>()->Size();
    return Times(_anchorMax - _anchorMin, ParentSize()) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    SyncLayout();
    const Rect r = GetRect();
    const engine::Transform& t = Transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    SyncLayout();
    const WorldPose pose = Transform().World();
    if (pose.scale.x == 0 || pose.scale.y == 0) return false;  // a collapsed rect covers nothing
    const Vector3 local = pose.ToLocal({world.x, world.y, pose.position.z});
    return GetRect().Contains(local.XY());
}

}  // namespace engine::ui
