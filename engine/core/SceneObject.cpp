/*
 * Keeps the object tree consistent while objects are switched on and off, moved and given
 * components. Ownership sits in one list at a time, the parent's children or the scene's roots,
 * and the scene pointer is set on roots alone. State changes are made first and the runtime is
 * told afterwards, so its hooks see the finished tree; it is told only when the object's effective
 * active state has flipped.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string name) : _runtime(runtime), _name(std::move(name)) {}

// Children and components go first, so their lifelines end while this object's is still valid.
SceneObject::~SceneObject() {
    _children.clear();
    _components.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _activeSelf = active;
    // Under an inactive parent only the flag is stored. Activating the ancestor later walks down
    // to this object if its own flag is set.
    if (!parentActive) return;
    if (active)
        _runtime.OnHierarchyActivated(*this);
    else
        _runtime.OnHierarchyDeactivated(*this);
}

SceneObject& SceneObject::ChildOutOfRange(std::size_t index) const {
    throw RangeError("child of " + _name, static_cast<long long>(index), static_cast<long long>(_children.size()));
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

Scene& SceneObject::OwnerScene() const {
    const SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return *root->_scene;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent && (parent || _scene)) return;
    // Checked before anything moves, so a throw leaves the tree as it was. A cycle would make the
    // upward parent walks endless.
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) throw std::invalid_argument("An object cannot become a child of itself: " + _name);

    // Active state, world position and scene are read while the old parent link still stands.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 world = _transform.Position();
    Scene& scene = parent ? parent->OwnerScene() : OwnerScene();

    // Take this object out of its current container.
    auto& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Holds ownership between the two lists; erasing the entry without this would destroy the
    // object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    _parent = parent;
    _transform.InvalidateWorld();
    _scene = parent ? nullptr : &scene;
    (parent ? parent->_children : scene._roots).push_back(std::move(self));
    if (worldPositionStays) _transform.SetPosition(world);

    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) _runtime.OnHierarchyDeactivated(*this);
    if (!wasActive && nowActive) _runtime.OnHierarchyActivated(*this);
}

void SceneObject::SetAsLastSibling() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Shifts later siblings forward and keeps their order: with B moved, A B C D becomes A C D B.
    std::rotate(it, std::next(it), siblings.end());
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    Component& c = *component;
    _components.push_back(std::move(component));
    _runtime.OnAttached(c);
}

}  // namespace engine
