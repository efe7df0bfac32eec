#pragma once
// Ready-made copies of one template: a free list (oldest first) and the items handed out. The free list
// may hold stale entries (an item in use, or one listed twice after a double release); GetItem drops them
// as it meets them. Items are held by Ref, so a destroyed item is skipped and purged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/pool/IPoolItemBase.h"

namespace Kelo::Pool {

class Pool : public engine::Component {
public:
    using ItemTemplate = engine::TemplateRef<IPoolItemBase>;

    // Lists the item free and takes its first entry off the items in use.
    void ReleaseBullet(IPoolItemBase& released);
    // A new copy under this pool's object, free and inactive.
    IPoolItemBase& InstantiateBullet();
    // Takes the template and fills the free list up to defaultPoolLength entries.
    void CheckToCreateBullet(const ItemTemplate& itemTemplate, int defaultPoolLength);
    // A free item, or a new copy when there is none; handed out active and in use.
    IPoolItemBase& GetItem();
    void ReleaseAllItems();

    ItemTemplate poolItemTemplate;
    std::vector<engine::Ref<IPoolItemBase>> item;
    std::vector<engine::Ref<IPoolItemBase>> usingItems;

private:
    void PurgeDestroyed();
};

}  // namespace Kelo::Pool
