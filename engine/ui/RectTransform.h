#pragma once
// A UI rectangle laid out in its parent's rectangle: anchors (normalised points of the parent rect),
// a pivot (normalised point of its own rect), the pivot's position from the anchor reference point
// (the anchored position) and a size delta added to the anchored span.
//
// The object's Transform stays the truth for position, so tweens and code that move the transform
// directly keep working: the anchored position is read back from the local position, and a change of
// the parent's size moves the transform so that the anchored position holds.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// What a rect's layout reads from its parent object: the parent's size and pivot.
struct ParentLayout {
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
};

class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // Sets the size delta so that the rect has this size with the current anchors.
    void SetSize(Vector2 size);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The rect's size, and the rect in local space (relative to the pivot).
    Vector2 Size() const;
    Rect GetRect() const;
    // Corners in world space (screen pixels under a canvas): bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // True when the world point (x, y) lies within the rect.
    bool ContainsWorldPoint(Vector2 world) const;
    // The same for a rect synced since its layout last changed, with its Size() as found then.
    bool ContainsWorldPoint(Vector2 world, Vector2 syncedSize) const;

    // Re-applies the layout to the transform; the UI does this for every rect before drawing and hit testing.
    void SyncLayout() const;
    // The same given the parent's layout, and whether a root canvas on this object drives the rect: a
    // walk down the tree knows both, so the rect need not ask up the tree or look through its object.
    void SyncLayoutIn(const ParentLayout& parent, bool drivenByCanvas) const;
    // What the children of object lay out in; above is object's own parent layout, or null to ask up the tree.
    static ParentLayout LayoutBelow(const SceneObject* object, const ParentLayout* above);
    // The same for an object whose first rect and first canvas (either may be null) are already known.
    static ParentLayout LayoutBelow(const RectTransform* rect, const Canvas* canvas, const ParentLayout* above);
    // Whether canvas, the first on its object, drives that object's rects.
    static bool Drives(const Canvas* canvas);

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference(const ParentLayout& parent) const;
    Vector2 Spanned(Vector2 parentSize) const;
    const Canvas* OwnCanvas() const;
    void SyncAt(Vector2 reference) const;
    Rect RectOfSize(Vector2 size) const;
    void WriteLocal() const;
    // Puts the transform at the anchor reference plus the anchored position; local is where it is now.
    void WriteAt(Vector2 reference, Vector3 local) const;

    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchored;
    mutable Vector2 _written;  // the local x-y this component last wrote
    mutable bool _hasWritten = false;
};

// The object's RectTransform, added when it has none.
RectTransform& EnsureRect(SceneObject& object);

}  // namespace engine::ui
