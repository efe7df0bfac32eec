#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world conversions.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Where a transform is in the world: Position, Rotation and LossyScale together.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    // A local point in the world, and a world point in the transform's local space (a zero scale maps its
    // axis to 0).
    Vector3 ToWorld(Vector3 local) const { return position + rotation * scale.Scaled(local); }
    Vector3 ToLocal(Vector3 world) const;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return _owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        InvalidateWorld();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        InvalidateWorld();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        InvalidateWorld();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    // All three together. Kept until this transform or one above it changes, or its object gets a new
    // parent; a kept pose implies kept poses all the way up, so a stale one is never read.
    WorldPose World() const { return _worldKept ? _world : ComputeWorld(); }
    // Drops the kept world pose here and below; the object's new parent calls it too.
    void InvalidateWorld() {
        if (_worldKept) DropWorld();
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    WorldPose ComputeWorld() const;
    void DropWorld();

    SceneObject& _owner;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    mutable WorldPose _world;
    mutable bool _worldKept = false;
};

}  // namespace engine
