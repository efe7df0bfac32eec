#include "engine/world/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/PhysicsWorld2D.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    ComponentRegistry<Rigidbody2D>::Of(Object().GetRuntime()).Add(*this);
    PhysicsWorld2D::Of(Object().GetRuntime());
}

void Rigidbody2D::OnDisable() { ComponentRegistry<Rigidbody2D>::Of(Object().GetRuntime()).Remove(*this); }

}  // namespace engine
