// The runtime's walks over an object tree that call hooks: activation, deactivation and removal.
#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Hooks may create, move or remove objects; walking handles taken first keeps each walk sound.
void CollectSubtree(SceneObject& o, bool activeOnly, std::vector<Ref<SceneObject>>& out) {
    if (activeOnly && !o.ActiveSelf()) return;
    out.emplace_back(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectSubtree(o.Child(i), activeOnly, out);
}

// Calls visit on each component the object has now. A hook that visit runs may add or remove components,
// so with several the handles are taken first; a lone component is visited before any hook has run.
template <class Visit>
void ForEachComponentOf(const SceneObject& o, std::vector<Ref<Component>>& handles, Visit&& visit) {
    const auto& list = o.Components();
    if (list.size() == 1) {
        visit(*list.front());
        return;
    }
    handles.clear();
    for (const auto& c : list) handles.emplace_back(c.get());
    for (const auto& c : handles)
        if (c) visit(*c);
}

}  // namespace

void Runtime::RemoveNow(SceneObject& object) {
    Ref<SceneObject> self(object);
    SnapshotPool<SceneObject>::Lease tree(_objectSnapshots);
    SnapshotPool<Component>::Lease components(_componentSnapshots);
    CollectSubtree(object, false, *tree);
    for (const auto& o : *tree)
        if (o) ForEachComponentOf(*o, *components, [this](Component& c) { Deactivate(c, true); });
    for (const auto& o : *tree)
        if (o)
            ForEachComponentOf(*o, *components, [this](Component& c) {
                c._destroySource.Cancel();
                c._routineSource.Cancel();
                if (c._woken) CallHook(c, &Component::OnDestroyed, "OnDestroyed");
            });
    if (!self) return;
    auto& from = object._parent ? object._parent->_children : object._scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    KeepPinnedComponents(*owned);
    owned.reset();
}

// A component whose routine frames are still alive outlives its object in the graveyard: it tests as
// destroyed, its Object() throws, and it is freed once the last such frame has ended.
void Runtime::KeepPinnedComponents(SceneObject& object) {
    SnapshotPool<SceneObject>::Lease tree(_objectSnapshots);
    CollectSubtree(object, false, *tree);
    for (const auto& o : *tree) {
        auto& components = o->_components;
        for (auto it = components.begin(); it != components.end();) {
            Component& c = **it;
            if (c.Life()->pins == 0) {
                ++it;
                continue;
            }
            if (c._frameSlot >= 0) ForgetFrameSlot(std::exchange(c._frameSlot, -1));
            c._enableCalled = false;
            c._removedName = o->Name();
            c._object = nullptr;
            c.Life()->target = nullptr;
            _graveyard.push_back(std::move(*it));
            it = components.erase(it);
        }
    }
}

void Runtime::OnHierarchyActivated(SceneObject& root) {
    SnapshotPool<SceneObject>::Lease tree(_objectSnapshots);
    SnapshotPool<Component>::Lease components(_componentSnapshots);
    CollectSubtree(root, true, *tree);
    for (const auto& o : *tree) {
        if (!o || !o->ActiveInHierarchy()) continue;
        ForEachComponentOf(*o, *components, [this](Component& c) {
            if (c._object->ActiveInHierarchy()) Activate(c);
        });
    }
}

// Whether deactivating the tree would reach any component: one that is enabled or has routines out. A tree
// still being built (pictures hidden by their builder) has none, and its walk is skipped.
bool Runtime::AnyToDeactivate(const SceneObject& o) {
    for (const auto& c : o._components)
        if (c->_enableCalled || c->_routinesStarted) return true;
    for (const auto& child : o._children)
        if (AnyToDeactivate(*child)) return true;
    return false;
}

void Runtime::OnHierarchyDeactivated(SceneObject& root) {
    if (!AnyToDeactivate(root)) return;
    SnapshotPool<SceneObject>::Lease tree(_objectSnapshots);
    SnapshotPool<Component>::Lease components(_componentSnapshots);
    CollectSubtree(root, false, *tree);
    for (const auto& o : *tree)
        if (o) ForEachComponentOf(*o, *components, [this](Component& c) { Deactivate(c, true); });
}

}  // namespace engine
