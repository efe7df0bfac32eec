// The body steering helpers, over a table of velocities and directions around their threshold.
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/SceneObject.h"
#include "framework/RigidbodyExtensions.h"

using engine::Vector2;
using Kelo::RigidbodyExtensions;

namespace {

struct SteerCase {
    Vector2 velocity;
    Vector2 direction;  // for ChangeDirection
    float magnitude;    // for NormalizeVelocity
    Vector2 turned, normalised;
    const char* what;
};

TEST(RigidbodyHelpers, TurnKeepingTheSpeedAndSetTheSpeedKeepingTheHeading) {
    engine::HeadlessHost host;
    auto& body = engine::CreateObject("Ball").AddComponent<engine::Rigidbody2D>();
    const SteerCase cases[] = {
        {{3, 4}, {0, -2}, 10, {0, -5}, {6, 8}, "a plain turn and a plain rescale"},
        {{3, 4}, {0.00002f, 0}, 1, {5, 0}, {0.6f, 0.8f}, "a direction just past the threshold still counts"},
        {{3, 4}, {0.00001f, 0}, 1, {0, 0}, {0.6f, 0.8f}, "a direction at the threshold gives no velocity"},
        {{0.00001f, 0}, {1, 0}, 7, {0.00001f, 0}, {0, 0}, "a velocity at the threshold has no heading"},
        {{0, 0}, {1, 1}, 5, {0, 0}, {0, 0}, "a body at rest stays at rest"},
        {{-2, 0}, {3, 0}, -1, {2, 0}, {1, 0}, "a negative magnitude reverses the heading"},
    };
    for (const SteerCase& c : cases) {
        body.SetVelocity(c.velocity);
        RigidbodyExtensions::ChangeDirection(body, c.direction);
        EXPECT_NEAR(body.Velocity().x, c.turned.x, 1e-5f) << c.what;
        EXPECT_NEAR(body.Velocity().y, c.turned.y, 1e-5f) << c.what;
        body.SetVelocity(c.velocity);
        RigidbodyExtensions::NormalizeVelocity(body, c.magnitude);
        EXPECT_NEAR(body.Velocity().x, c.normalised.x, 1e-5f) << c.what;
        EXPECT_NEAR(body.Velocity().y, c.normalised.y, 1e-5f) << c.what;
    }
}

}  // namespace
