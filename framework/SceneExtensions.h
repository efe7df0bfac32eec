#pragma once
// Component and transform helpers on scene objects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Kelo {

struct HoloObjectExtensions {
    // The object's T, added first when it has none.
    template <class T>
    static T& GetOrAddComponent(engine::SceneObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }

    template <class T>
    static bool HasComponent(const engine::SceneObject& object) {
        return object.GetComponent<T>() != nullptr;
    }
};

struct HoloBehaviourExtensions {
    // Fills a missing (or, when forced, any) reference with the T beside the component, or none.
    template <class T>
    static void KeGetReference(const engine::Component& component, engine::Ref<T>& value, bool forceChange) {
        if (value && !forceChange) return;
        value = component.Object().GetComponent<T>();
    }
};

struct TransformExtensions {
    static void ResetTransformation(engine::Transform& transform) {
        ResetPosition(transform);
        ResetRotation(transform);
        ResetScale(transform);
    }
    static void ResetPosition(engine::Transform& transform) { transform.SetPosition({0, 0, 0}); }
    static void ResetRotation(engine::Transform& transform) {
        transform.SetLocalRotation(engine::Quaternion::Identity());
    }
    static void ResetScale(engine::Transform& transform) { transform.SetLocalScale({1, 1, 1}); }
};

}  // namespace Kelo
