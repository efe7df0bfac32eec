#include "framework/pool/IPoolItemBase.h"

#include "engine/core/SceneObject.h"
#include "framework/pool/Pool.h"

namespace Kelo::Pool {

void IPoolItemBase::AssignPool(Pool& pool) { _assignedPool = pool; }

void IPoolItemBase::Enable() {
    Object().SetActive(true);
    isUsing = true;
}

void IPoolItemBase::Disable() {
    _assignedPool->ReleaseBullet(*this);
    isUsing = false;
    Object().SetActive(false);
}

void IPoolItemBase::OnWake() { _transform = &Transform(); }

}  // namespace Kelo::Pool
