#pragma once
// Base of pooled objects: it knows the pool that made it and goes back to it when disabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Kelo::Pool {

class Pool;

class IPoolItemBase : public engine::Component {
public:
    virtual void AssignPool(Pool& pool);
    // Active and in use.
    virtual void Enable();
    // Back to the pool: listed free, not in use, inactive. Without a pool it throws.
    virtual void Disable();

    bool isUsing = false;

protected:
    // Overrides call the base first.
    void OnWake() override;

    engine::Ref<Pool> _assignedPool;
    engine::Transform* _transform = nullptr;  // this object's own, for subclasses
};

}  // namespace Kelo::Pool
