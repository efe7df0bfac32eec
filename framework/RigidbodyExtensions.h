#pragma once
// Steering helpers for 2D physics bodies: keep the speed and turn, or keep the heading and set the speed.
#include "engine/core/Math.h"
#include "engine/world/Rigidbody2D.h"

namespace Kelo {

struct RigidbodyExtensions {
    // Shorter vectors count as no direction at all.
    static constexpr float kMinLength = 0.00001f;

    // The velocity becomes the normalised direction times the body's current speed.
    static void ChangeDirection(engine::Rigidbody2D& body, engine::Vector2 direction);
    // The velocity becomes its own normalised direction times magnitude.
    static void NormalizeVelocity(engine::Rigidbody2D& body, float magnitude);
};

}  // namespace Kelo
