#pragma once
// A 2D physics body: a velocity in world units a second that the physics step adds to its object's
// world x and y every frame, in scaled game time. There is no gravity and no collision response.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D final : public Component {
public:
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 _velocity;
};

}  // namespace engine
