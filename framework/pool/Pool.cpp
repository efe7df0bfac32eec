#include "framework/pool/Pool.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/ListExtensions.h"

namespace Kelo::Pool {

void Pool::ReleaseBullet(IPoolItemBase& released) {
    item.emplace_back(released);
    auto it = std::find_if(usingItems.begin(), usingItems.end(), [&](const auto& r) { return r.Is(&released); });
    if (it != usingItems.end()) usingItems.erase(it);
}

IPoolItemBase& Pool::InstantiateBullet() {
    IPoolItemBase& made = poolItemTemplate.Instantiate(&Object());
    made.AssignPool(*this);
    made.Disable();
    return made;
}

void Pool::CheckToCreateBullet(const ItemTemplate& itemTemplate, int defaultPoolLength) {
    poolItemTemplate = itemTemplate;
    PurgeDestroyed();
    for (int i = static_cast<int>(item.size()); i < defaultPoolLength; ++i) InstantiateBullet();
}

IPoolItemBase& Pool::GetItem() {
    while (!item.empty()) {
        engine::Ref<IPoolItemBase> x = item.front();
        item.erase(item.begin());
        if (!x) continue;
        if (x->isUsing) {
            ListExtensions::KeAdd(usingItems, x);
            continue;
        }
        usingItems.push_back(x);
        x->Enable();
        return *x;
    }
    // The release inside InstantiateBullet leaves a stale free entry behind.
    IPoolItemBase& made = InstantiateBullet();
    made.Enable();
    usingItems.emplace_back(made);
    return made;
}

void Pool::ReleaseAllItems() {
    const auto inUse = usingItems;
    for (const auto& x : inUse)
        if (x) x->Disable();
    PurgeDestroyed();
}

void Pool::PurgeDestroyed() {
    std::erase_if(item, [](const auto& r) { return !r; });
    std::erase_if(usingItems, [](const auto& r) { return !r; });
}

}  // namespace Kelo::Pool
