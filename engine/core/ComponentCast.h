#pragma once
// dynamic_cast from Component to a component type, remembered per dynamic type. The engine asks "is this
// component a T?" for every component of every object in its walks (lookups, UI layout, drawing, hit
// tests); a dynamic type's answer never changes, so after the first real dynamic_cast it is one lookup.
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!c) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        // The offset from the Component part to the T part, or kNot; per thread, so it needs no lock.
        constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        const std::type_info* type = &typeid(*c);
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            T* t = dynamic_cast<T*>(c);
            const std::ptrdiff_t offset =
                t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNot;
            it = offsets.emplace(type, offset).first;
        }
        if (it->second == kNot) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
