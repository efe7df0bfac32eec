#pragma once
// The pools: one per template, found by template or by index into PoolItems (gameplay uses fixed
// indices), filled with defaultPoolLength inactive copies when made. Survives scene loads.
#include <map>
#include <string>
#include <vector>

#include "framework/HoloSingleton.h"
#include "framework/pool/Pool.h"

namespace Kelo::Pool {

enum class PoolInitializeEnum { OnWake = 0, OnFirstFrame = 1, Script = 2 };

class PoolController : public HoloSingleton<PoolController> {
public:
    using ItemTemplate = Pool::ItemTemplate;

    // The pool under "Pool_" + poolName + "_" + the template's name, made and filled on first use. A second
    // template with the name of a registered one is refused: it would silently share that pool.
    Pool& GetOrCreatePool(const std::string& poolName, const ItemTemplate& poolItemTemplate);
    Pool& GetPool(int index);
    Pool& GetPool(const ItemTemplate& poolItemTemplate);
    IPoolItemBase& GetPoolItem(int index);
    IPoolItemBase& GetPoolItem(const ItemTemplate& poolItemTemplate);
    // Every template of PoolItems in order; of two with one name only the first gets a pool (logged).
    void CreateAllAssignedPools();
    void ReleaseAllItemsInPools();

    const std::vector<ItemTemplate>& PoolItems() const { return _poolItems; }
    void SetPoolItems(std::vector<ItemTemplate> items) { _poolItems = std::move(items); }

    PoolInitializeEnum initializeMethod = PoolInitializeEnum::OnWake;
    int defaultPoolLength = 10;

protected:
    void OnWake() override;
    void OnFirstFrame() override;

private:
    std::string Describe(const ItemTemplate& t) const;
    std::string SharedNameError(const ItemTemplate& kept, const ItemTemplate& refused, const std::string& key) const;

    std::vector<ItemTemplate> _poolItems;
    std::map<std::string, engine::Ref<Pool>> _pools;
};

}  // namespace Kelo::Pool
