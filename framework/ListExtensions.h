#pragma once
// List helpers the match scan, the pools and the merge rules use to keep lists free of duplicates and
// to pick a random element.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace Kelo {

struct ListExtensions {
    // Appends value unless it is null or already listed.
    template <class T>
    static void KeAdd(std::vector<T>& list, const T& value) {
        if (IsNull(value)) return;
        if (std::find(list.begin(), list.end(), value) != list.end()) return;
        list.push_back(value);
    }

    // Adds each element of other that list lacks, in other's order; nulls and repeats are skipped.
    template <class T>
    static void KeAddRange(std::vector<T>& list, const std::vector<T>& other) {
        for (const T& v : other) KeAdd(list, v);
    }

    // A uniformly drawn element, or the element type's default for an empty list.
    template <class T>
    static T KeGetRandomValue(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

private:
    template <class T>
    static bool IsNull(const T& v) {
        if constexpr (std::is_pointer_v<T>)
            return v == nullptr;
        else if constexpr (requires { v.TryGet(); })
            return !v;
        else
            return false;
    }
};

}  // namespace Kelo
