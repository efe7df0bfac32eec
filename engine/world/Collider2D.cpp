#include "engine/world/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/PhysicsWorld2D.h"

namespace engine {

void Collider2D::OnEnable() {
    ComponentRegistry<Collider2D>::Of(Object().GetRuntime()).Add(*this);
    if (_isTrigger) PhysicsWorld2D::Of(Object().GetRuntime());  // triggers are looked at in the physics step
}
void Collider2D::OnDisable() { ComponentRegistry<Collider2D>::Of(Object().GetRuntime()).Remove(*this); }

void Collider2D::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (trigger && IsAlive()) PhysicsWorld2D::Of(Object().GetRuntime());
}

Shape2D BoxCollider2D::WorldShape() const {
    const engine::Transform& t = Transform();
    const Vector2 half{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f};
    const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Shape2D shape;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 p = t.TransformPoint({Offset().x + local[i].x, Offset().y + local[i].y, 0});
        shape.corners[i] = {p.x, p.y};
    }
    return shape;
}

Shape2D CircleCollider2D::WorldShape() const {
    const engine::Transform& t = Transform();
    const Vector3 centre = t.TransformPoint({Offset().x, Offset().y, 0});
    const Vector3 scale = t.LossyScale();
    Shape2D shape;
    shape.circle = true;
    shape.centre = {centre.x, centre.y};
    shape.radius = _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

std::optional<float> BoxCollider2D::IntersectSegment(Vector2 a, Vector2 b) const {
    // In local space the box is axis-aligned; the local segment is the world one mapped affinely, so
    // fractions along it are the same in both spaces.
    const WorldPose pose = Transform().World();
    const Vector3 la = pose.ToLocal({a.x, a.y, pose.position.z});
    const Vector3 lb = pose.ToLocal({b.x, b.y, pose.position.z});
    const float lo[2] = {Offset().x - std::fabs(_size.x) * 0.5f, Offset().y - std::fabs(_size.y) * 0.5f};
    const float hi[2] = {Offset().x + std::fabs(_size.x) * 0.5f, Offset().y + std::fabs(_size.y) * 0.5f};
    const float start[2] = {la.x, la.y};
    const float delta[2] = {lb.x - la.x, lb.y - la.y};
    float enter = 0, exit = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - start[axis]) / delta[axis];
        float t1 = (hi[axis] - start[axis]) / delta[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

std::optional<float> CircleCollider2D::IntersectSegment(Vector2 a, Vector2 b) const {
    const Shape2D world = WorldShape();
    const float r = world.radius;
    const Vector2 from = a - world.centre;
    if (from.SqrMagnitude() <= r * r) return 0.0f;
    const Vector2 d = b - a;
    const float dd = d.SqrMagnitude();
    if (dd == 0) return std::nullopt;
    // |from + d s|^2 = r^2, the smaller root within [0, 1].
    const float bq = from.x * d.x + from.y * d.y;
    const float cq = from.SqrMagnitude() - r * r;
    const float disc = bq * bq - dd * cq;
    if (disc < 0) return std::nullopt;
    const float s = (-bq - std::sqrt(disc)) / dd;
    if (s < 0 || s > 1) return std::nullopt;
    return s;
}

}  // namespace engine
