#include "framework/RigidbodyExtensions.h"

namespace Kelo {
namespace {
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = v.Magnitude();
    return length > RigidbodyExtensions::kMinLength ? v * (1 / length) : engine::Vector2{};
}
}  // namespace

void RigidbodyExtensions::ChangeDirection(engine::Rigidbody2D& body, engine::Vector2 direction) {
    body.SetVelocity(Normalised(direction) * body.Velocity().Magnitude());
}

void RigidbodyExtensions::NormalizeVelocity(engine::Rigidbody2D& body, float magnitude) {
    body.SetVelocity(Normalised(body.Velocity()) * magnitude);
}

}  // namespace Kelo
