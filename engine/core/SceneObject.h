#pragma once
// A named node of a scene: active flag, layer, parent and ordered children, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockCache.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

// The children and components of an object and the roots of a scene; their storage comes from the block
// cache as well.
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, blocks::Allocator<std::unique_ptr<T>>>;

class SceneObject final : public ObjectBase {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // A word the game sorts objects by ("Wall"); "Untagged" unless set.
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    SceneObject* Parent() const { return _parent; }
    // Moves this object under parent (nullptr: a root of parent's scene, or of its own scene).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Moves this object after its siblings, so the UI draws it over them.
    void SetAsLastSibling();
    std::size_t ChildCount() const { return _children.size(); }
    // Walks down the tree call this for every child, so the in-range path stays inline.
    SceneObject& Child(std::size_t index) const {
        return index < _children.size() ? *_children[index] : ChildOutOfRange(index);
    }
    SceneObject* FindChild(std::string_view name) const;
    Scene& OwnerScene() const;

    engine::Transform& GetTransform() { return _transform; }
    const engine::Transform& GetTransform() const { return _transform; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }

    // Self first, then children depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const OwnedList<Component>& Components() const { return _components; }
    std::string DescribeForLog() const override { return _name; }
    Runtime& GetRuntime() const { return _runtime; }

private:
    friend class Runtime;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    [[noreturn]] SceneObject& ChildOutOfRange(std::size_t index) const;

    Runtime& _runtime;
    std::string _name;
    int _layer = 0;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroyRequested = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    engine::Transform _transform{*this};
    OwnedList<SceneObject> _children;
    OwnedList<Component> _components;
};

// A loaded scene: its roots in creation order.
class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    const OwnedList<SceneObject>& Roots() const { return _roots; }

private:
    friend class Runtime;
    friend class SceneObject;
    int _buildIndex;
    std::string _name;
    OwnedList<SceneObject> _roots;
};

}  // namespace engine
