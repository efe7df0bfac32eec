#include "framework/pool/PoolController.h"

#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Kelo::Pool {

Pool& PoolController::GetOrCreatePool(const std::string& poolName, const ItemTemplate& poolItemTemplate) {
    const std::string key = "Pool_" + poolName + "_" + poolItemTemplate.Name();
    auto found = _pools.find(key);
    if (found != _pools.end() && found->second) {
        Pool& pool = *found->second;
        if (!(pool.poolItemTemplate == poolItemTemplate))
            throw std::logic_error(SharedNameError(pool.poolItemTemplate, poolItemTemplate, key));
        return pool;
    }
    engine::SceneObject* holder = engine::FindActiveByName(key);
    if (!holder) {
        holder = &engine::CreateObject(key, &Object());
        holder->AddComponent<Pool>();
    }
    Pool* pool = holder->GetComponent<Pool>();
    if (!pool) throw engine::MissingObjectError("The object " + key + " has no Pool component.");
    pool->CheckToCreateBullet(poolItemTemplate, defaultPoolLength);
    _pools[key] = pool;
    return *pool;
}

Pool& PoolController::GetPool(int index) { return GetOrCreatePool("", engine::At(_poolItems, index, "PoolItems index")); }
Pool& PoolController::GetPool(const ItemTemplate& poolItemTemplate) { return GetOrCreatePool("", poolItemTemplate); }
IPoolItemBase& PoolController::GetPoolItem(int index) { return GetPool(index).GetItem(); }
IPoolItemBase& PoolController::GetPoolItem(const ItemTemplate& poolItemTemplate) {
    return GetPool(poolItemTemplate).GetItem();
}

void PoolController::CreateAllAssignedPools() {
    for (std::size_t i = 0; i < _poolItems.size(); ++i) {
        const ItemTemplate& t = _poolItems[i];
        bool refused = false;
        for (std::size_t j = 0; j < i && !refused; ++j) {
            if (_poolItems[j] == t || _poolItems[j].Name() != t.Name()) continue;
            engine::Log::Error(SharedNameError(_poolItems[j], t, "Pool__" + t.Name()), this);
            refused = true;
        }
        if (!refused) GetOrCreatePool("", t);
    }
}

void PoolController::ReleaseAllItemsInPools() {
    for (auto& [key, pool] : _pools)
        if (pool) pool->ReleaseAllItems();
}

void PoolController::OnWake() {
    HoloSingleton::OnWake();
    engine::KeepAcrossLoads(Object());
    if (initializeMethod == PoolInitializeEnum::OnWake) CreateAllAssignedPools();
}

void PoolController::OnFirstFrame() {
    if (initializeMethod == PoolInitializeEnum::OnFirstFrame) CreateAllAssignedPools();
}

std::string PoolController::Describe(const ItemTemplate& t) const {
    for (std::size_t i = 0; i < _poolItems.size(); ++i)
        if (_poolItems[i] == t) return "\"" + t.Name() + "\" (PoolItems[" + std::to_string(i) + "])";
    return "\"" + t.Name() + "\" (not in PoolItems)";
}

std::string PoolController::SharedNameError(const ItemTemplate& kept, const ItemTemplate& refused,
                                            const std::string& key) const {
    return "Pool templates " + Describe(kept) + " and " + Describe(refused) +
           " have the same object name and would share the pool " + key + "; the second is refused.";
}

}  // namespace Kelo::Pool
