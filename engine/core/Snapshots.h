#pragma once
// Reused vectors for the handle snapshots that walks over objects take before they call hooks.
// A hook may start another walk, so each walk leases its own vector; a returned vector keeps its capacity.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class SnapshotPool {
public:
    class Lease {
    public:
        explicit Lease(SnapshotPool& pool) : _pool(pool) {
            if (!pool._spare.empty()) {
                _list = std::move(pool._spare.back());
                pool._spare.pop_back();
            }
        }
        ~Lease() {
            _list.clear();
            _pool._spare.push_back(std::move(_list));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<Ref<T>>& operator*() { return _list; }
        std::vector<Ref<T>>* operator->() { return &_list; }

    private:
        SnapshotPool& _pool;
        std::vector<Ref<T>> _list;
    };

    std::size_t SpareCount() const { return _spare.size(); }

private:
    std::vector<std::vector<Ref<T>>> _spare;
};

}  // namespace engine
