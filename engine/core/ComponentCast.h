#pragma once
// dynamic_cast from Component to a component type, remembered per dynamic type. The engine asks "is this
// component a T?" for every component of every object in its walks (lookups, UI layout, drawing, hit
// tests); a dynamic type's answer never changes, so after the first real dynamic_cast it is one lookup.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {
namespace detail {

// What a component's dynamic type answers for one cast target: the offset from its Component part to
// the target part, or kNotA when it is no such component.
struct CastAnswer {
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
};

// Recent answers per target and thread: two to a slot (the latest first), slotted by a hash of the type's
// address, so two types of one walk that share a slot do not push each other out. Plain data, so reading
// one needs no guard for a thread-local constructor.
template <class T>
inline thread_local CastAnswer recentCasts[32][2];

inline std::size_t CastSlot(const std::type_info* type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 59);
}

// The first test of a type is a real dynamic_cast; its answer is kept for good, and put first in its slot.
template <class T>
[[gnu::noinline]] std::ptrdiff_t LearnCast(Component* c, const std::type_info* type) {
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : CastAnswer::kNotA;
        it = offsets.emplace(type, offset).first;
    }
    CastAnswer(&slot)[2] = recentCasts<T>[CastSlot(type)];
    slot[1] = slot[0];
    slot[0] = {type, it->second};
    return it->second;
}

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!c) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        const std::type_info* type = &typeid(*c);
        const detail::CastAnswer(&slot)[2] = detail::recentCasts<T>[detail::CastSlot(type)];
        const std::ptrdiff_t offset = slot[0].type == type   ? slot[0].offset
                                      : slot[1].type == type ? slot[1].offset
                                                             : detail::LearnCast<T>(c, type);
        if (offset == detail::CastAnswer::kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
