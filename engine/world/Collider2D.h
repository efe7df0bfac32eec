#pragma once
// 2D colliders: shapes in their object's local x-y plane, on the object's layer. Only enabled
// colliders on active objects take part in casts and overlaps. A trigger collider reports the colliders
// that enter and leave it to the TriggerListener2D components of its own object.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/Shape2D.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // Where the world segment from a to b first touches the shape, as a fraction of its length
    // (0 when a lies inside); nothing when it misses. Only x and y count.
    virtual std::optional<float> IntersectSegment(Vector2 a, Vector2 b) const = 0;
    bool OverlapPoint(Vector2 world) const { return IntersectSegment(world, world).has_value(); }
    virtual Shape2D WorldShape() const = 0;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

protected:
    Collider2D() = default;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 _offset;
    bool _isTrigger = false;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    std::optional<float> IntersectSegment(Vector2 a, Vector2 b) const override;
    Shape2D WorldShape() const override;

private:
    // The box in its object's space: the low and the high x and y.
    struct Extent {
        float lo[2], hi[2];
    };
    Extent LocalExtent() const;

    Vector2 _size{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    std::optional<float> IntersectSegment(Vector2 a, Vector2 b) const override;
    Shape2D WorldShape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
