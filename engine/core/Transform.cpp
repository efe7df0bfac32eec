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

// Composed from the root down, the same products in the same order as the parent-by-parent definitions
// (a position is its parent's TransformPoint of the local one), so the same floats come out.
WorldPose Transform::World() const {
    const Transform* parent = Parent();
    if (!parent) return {_localPosition, _localRotation, _localScale};
    const WorldPose p = parent->World();
    return {p.position + p.rotation * p.scale.Scaled(_localPosition), p.rotation * _localRotation,
            p.scale.Scaled(_localScale)};
}

Vector3 Transform::Position() const { return World().position; }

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
    const WorldPose w = World();
    return w.position + w.rotation * w.scale.Scaled(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return World().ToLocal(world); }

Vector3 WorldPose::ToLocal(Vector3 world) const {
    const Vector3 unrotated = rotation.Inverse() * (world - position);
    return {SafeDivide(unrotated.x, scale.x), SafeDivide(unrotated.y, scale.y), SafeDivide(unrotated.z, scale.z)};
}

}  // namespace engine
