#pragma once
// The enabled components of one type in a runtime, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so every entry is active and enabled and alive.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class ComponentRegistry final : public Subsystem {
public:
    explicit ComponentRegistry(Runtime&) {}

    static ComponentRegistry& Of(Runtime& runtime) { return runtime.GetSubsystem<ComponentRegistry>(); }

    void Add(T& item) {
        if (std::find(_items.begin(), _items.end(), &item) == _items.end()) _items.push_back(&item);
    }
    void Remove(T& item) { std::erase(_items, &item); }
    const std::vector<T*>& Items() const { return _items; }

    // A copy as weak handles, for loops whose body may enable, disable or destroy components.
    std::vector<Ref<T>> Snapshot() const {
        std::vector<Ref<T>> out;
        out.reserve(_items.size());
        for (T* item : _items) out.emplace_back(item);
        return out;
    }

private:
    std::vector<T*> _items;
};

}  // namespace engine
