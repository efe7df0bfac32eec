#pragma once
// List helpers the match scan, the pools and the merge rules use to keep lists free of duplicates and
// to pick a random element.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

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

    // Removes the first occurrence only.
    template <class T>
    static void KeRemove(std::vector<T>& list, const T& value) {
        auto it = std::find(list.begin(), list.end(), value);
        if (it != list.end()) list.erase(it);
    }

    // An index at or past the end reads the last element; an empty list or a negative index throws.
    template <class T>
    static const T& KeReturnToMaxLimit(const std::vector<T>& list, int index) {
        if (list.empty()) throw std::out_of_range("KeReturnToMaxLimit on an empty list.");
        if (index < 0) throw std::out_of_range("KeReturnToMaxLimit with index " + std::to_string(index) + ".");
        return list[std::min(static_cast<std::size_t>(index), list.size() - 1)];
    }

    // Fisher-Yates: every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()) - 1; n >= 1; --n) {
            const int k = engine::Random::Range(0, n + 1);
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
    }

    // The nearest live object by squared distance, only within a squared distance of 1000; the first of
    // equals wins.
    static engine::Ref<engine::SceneObject> KeGetClosest(const std::vector<engine::Ref<engine::SceneObject>>& objects,
                                                         engine::Vector3 target) {
        constexpr float reach = 1000;
        engine::Ref<engine::SceneObject> best;
        float bestDistance = reach;
        for (const auto& object : objects) {
            if (!object) continue;
            const engine::Vector3 d = object->GetTransform().Position() - target;
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = object;
            }
        }
        return best;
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
