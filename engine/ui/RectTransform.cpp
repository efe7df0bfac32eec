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

const Canvas* RectTransform::OwnCanvas() const { return Object().GetComponent<Canvas>(); }

bool RectTransform::Drives(const Canvas* canvas) { return canvas && canvas->IsRootCanvas(); }

ParentLayout RectTransform::LayoutBelow(const SceneObject* object, const ParentLayout* above) {
    if (!object) return {};
    return LayoutBelow(object->GetComponent<RectTransform>(), object->GetComponent<Canvas>(), above);
}

ParentLayout RectTransform::LayoutBelow(const RectTransform* rect, const Canvas* canvas, const ParentLayout* above) {
    if (rect) {
        if (Drives(canvas)) return {canvas->Size(), rect->Pivot()};
        return {above ? rect->Spanned(above->size) : rect->Size(), rect->Pivot()};
    }
    if (canvas) return {canvas->Size()};
    return {};
}

Vector2 RectTransform::ParentSize() const { return LayoutBelow(Object().Parent(), nullptr).size; }

Vector2 RectTransform::AnchorReference(const ParentLayout& parent) const {
    const Vector2 parentMin = -Times(parent.pivot, parent.size);
    return parentMin + Times(Lerp(_anchorMin, _anchorMax, _pivot), parent.size);
}

// The UI syncs every rect before each draw and hit test: the reference is found once, and a rect already
// in place writes nothing.
void RectTransform::SyncLayout() const {
    if (!Drives(OwnCanvas())) SyncAt(AnchorReference(LayoutBelow(Object().Parent(), nullptr)));
}

void RectTransform::SyncLayoutIn(const ParentLayout& parent, bool drivenByCanvas) const {
    if (!drivenByCanvas) SyncAt(AnchorReference(parent));
}

void RectTransform::SyncAt(Vector2 reference) const {
    const Vector3 local = Transform().LocalPosition();
    // Someone moved the transform itself: that move is the new anchored position.
    if (!_hasWritten || local.x != _written.x || local.y != _written.y) _anchored = local.XY() - reference;
    WriteAt(reference, local);
}

void RectTransform::WriteLocal() const {
    if (Drives(OwnCanvas())) return;
    WriteAt(AnchorReference(LayoutBelow(Object().Parent(), nullptr)), Transform().LocalPosition());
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

Vector2 RectTransform::Spanned(Vector2 parentSize) const { return Times(_anchorMax - _anchorMin, parentSize) + _sizeDelta; }

Vector2 RectTransform::Size() const {
    const Canvas* canvas = OwnCanvas();
    if (Drives(canvas)) return canvas->Size();
    return Spanned(ParentSize());
}

Rect RectTransform::GetRect() const { return RectOfSize(Size()); }

Rect RectTransform::RectOfSize(Vector2 size) const { return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y}; }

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
    return ContainsWorldPoint(world, Size());
}

bool RectTransform::ContainsWorldPoint(Vector2 world, Vector2 syncedSize) const {
    const WorldPose pose = Transform().World();
    if (pose.scale.x == 0 || pose.scale.y == 0) return false;  // a collapsed rect covers nothing
    const Vector3 local = pose.ToLocal({world.x, world.y, pose.position.z});
    return RectOfSize(syncedSize).Contains(local.XY());
}

}  // namespace engine::ui
