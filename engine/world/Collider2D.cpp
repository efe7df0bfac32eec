#include "engine/world/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/PhysicsWorld2D.h"

namespace engine {
namespace {

// True only where the box test below must miss, so skipping it changes no result. With a rotation about
// z alone (which turns lengths by z*z + w*w, 1 for a unit rotation) and no zero scale, every point the
// box covers lies within `reach` of the pose's position. Off-z rotations and zero scales stretch the box
// along an axis it does not test, so those poses always take the full test. The slack is far above the
// float error of the full test, which grows with the distances involved; NaN or infinity never rejects.
bool BeyondReach(const WorldPose& pose, const float lo[2], const float hi[2], Vector2 a, Vector2 b) {
    const Quaternion q = pose.rotation;
    const Vector3 scale = pose.scale;
    if (q.x != 0 || q.y != 0 || scale.x == 0 || scale.y == 0) return false;
    const Vector2 centre{pose.position.x, pose.position.y};
    const Vector2 fromA = a - centre, fromB = b - centre, d = b - a;
    const float dd = d.SqrMagnitude();
    const float along = dd > 0 ? std::clamp(-(fromA.x * d.x + fromA.y * d.y) / dd, 0.0f, 1.0f) : 0.0f;
    const float turn = q.z * q.z + q.w * q.w;
    const float rx = std::max(std::fabs(lo[0]), std::fabs(hi[0])) * std::fabs(scale.x);
    const float ry = std::max(std::fabs(lo[1]), std::fabs(hi[1])) * std::fabs(scale.y);
    const float reach = std::sqrt(rx * rx + ry * ry);
    // Sums of |x| and |y| stand in for lengths in the slack: never shorter, and free of square roots.
    const float spread = std::fabs(fromA.x) + std::fabs(fromA.y) + std::fabs(fromB.x) + std::fabs(fromB.y);
    const float limit = reach + 1e-3f * (reach + turn * spread) +
                        std::numeric_limits<float>::min() * (std::fabs(scale.x) + std::fabs(scale.y));
    return ((fromA + d * along) * turn).SqrMagnitude() > limit * limit;
}

}  // namespace

void Collider2D::OnEnable() {
    ComponentRegistry<Collider2D>::Of(Object().GetRuntime()).Add(*this);
    if (_isTrigger) PhysicsWorld2D::Of(Object().GetRuntime());  // triggers are looked at in the physics step
}
void Collider2D::OnDisable() { ComponentRegistry<Collider2D>::Of(Object().GetRuntime()).Remove(*this); }

void Collider2D::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (trigger && IsAlive()) PhysicsWorld2D::Of(Object().GetRuntime());
}

BoxCollider2D::Extent BoxCollider2D::LocalExtent() const {
    const Vector2 half{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f};
    return {{Offset().x - half.x, Offset().y - half.y}, {Offset().x + half.x, Offset().y + half.y}};
}

Shape2D BoxCollider2D::WorldShape() const {
    const WorldPose pose = Transform().World();
    const Extent e = LocalExtent();
    const Vector3 local[4] = {
        {e.lo[0], e.lo[1], 0}, {e.hi[0], e.lo[1], 0}, {e.hi[0], e.hi[1], 0}, {e.lo[0], e.hi[1], 0}};
    Shape2D shape;
    for (std::size_t i = 0; i < 4; ++i) shape.corners[i] = pose.ToWorld(local[i]).XY();
    return shape;
}

Shape2D CircleCollider2D::WorldShape() const {
    const WorldPose pose = Transform().World();
    const Vector3 centre = pose.ToWorld({Offset().x, Offset().y, 0});
    Shape2D shape;
    shape.circle = true;
    shape.centre = {centre.x, centre.y};
    shape.radius = _radius * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    return shape;
}

std::optional<float> BoxCollider2D::IntersectSegment(Vector2 a, Vector2 b) const {
    // In local space the box is axis-aligned; the local segment is the world one mapped affinely, so
    // fractions along it are the same in both spaces.
    const WorldPose pose = Transform().World();
    const Extent e = LocalExtent();
    const float(&lo)[2] = e.lo;
    const float(&hi)[2] = e.hi;
    // Most boxes in a scene are far from a cast; rejecting those spares two inverse rotations each.
    if (BeyondReach(pose, lo, hi, a, b)) return std::nullopt;
    const Vector3 la = pose.ToLocal({a.x, a.y, pose.position.z});
    const Vector3 lb = pose.ToLocal({b.x, b.y, pose.position.z});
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
