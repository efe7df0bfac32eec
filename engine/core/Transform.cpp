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
WorldPose Transform::ComputeWorld() const {
    const Transform* parent = Parent();
    if (!parent) {
        _world = {_localPosition, _localRotation, _localScale};
    } else {
        const WorldPose p = parent->World();
        _world = {p.ToWorld(_localPosition), p.rotation * _localRotation, p.scale.Scaled(_localScale)};
    }
    _worldKept = true;
    return _world;
}

// Children below a dropped pose have dropped theirs already, so the walk stops there.
void Transform::DropWorld() {
    _worldKept = false;
    for (std::size_t i = 0; i < _owner.ChildCount(); ++i) _owner.Child(i).GetTransform().InvalidateWorld();
}

Vector3 Transform::Position() const { return World().position; }

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const { return World().rotation; }

Vector3 Transform::LossyScale() const { return World().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const { return World().ToWorld(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return World().ToLocal(world); }

Vector3 WorldPose::ToLocal(Vector3 world) const {
    const Vector3 unrotated = rotation.Inverse() * (world - position);
    return {SafeDivide(unrotated.x, scale.x), SafeDivide(unrotated.y, scale.y), SafeDivide(unrotated.z, scale.z)};
}

}  // namespace engine
