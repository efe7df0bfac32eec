#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale().Scaled(_localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * LossyScale().Scaled(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    InverseTransformPoints(std::span<Vector3>(&world, 1));
    return world;
}

void Transform::InverseTransformPoints(std::span<Vector3> points) const {
    const Quaternion inverse = Rotation().Inverse();
    const Vector3 position = Position(), s = LossyScale();
    for (Vector3& p : points) {
        const Vector3 unrotated = inverse * (p - position);
        p = {SafeDivide(unrotated.x, s.x), SafeDivide(unrotated.y, s.y), SafeDivide(unrotated.z, s.z)};
    }
}

}  // namespace engine
