#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"

using namespace engine;

namespace {

constexpr int kSquares = 7;
constexpr std::uint32_t kSquareMask = 1u << kSquares;

class PointCast : public testing::Test {
protected:
    BoxCollider2D& Box(const char* name, Vector3 at, int layer = kSquares) {
        auto& o = CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        return o.AddComponent<BoxCollider2D>();
    }
    static Collider2D* At(Vector2 p, std::uint32_t mask = Physics2D::AllLayers) {
        return Physics2D::Raycast(p, {0, 0}, 100, mask).collider;
    }
    HeadlessHost host;
};

TEST_F(PointCast, ZeroDirectionAsksWhatLiesUnderThePoint) {
    auto& box = Box("Box", {1, 1, 0});
    auto& circleObject = CreateObject("Circle");
    circleObject.GetTransform().SetPosition({-2, 0, 0});
    auto& circle = circleObject.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    EXPECT_EQ(At({1.4f, 0.6f}), &box);
    EXPECT_EQ(At({1.6f, 1}), nullptr);
    EXPECT_EQ(At({-2.3f, 0.3f}), &circle);
    EXPECT_EQ(At({-2.4f, 0.4f}), nullptr) << "inside the circle's square but outside the circle";
}

// A stretched circle stays round, its radius grown by the larger scale; casts and overlaps agree on it.
TEST_F(PointCast, AStretchedCircleReachesItsRadiusTimesTheLargerScale) {
    auto& o = CreateObject("Circle");
    o.GetTransform().SetLocalScale({1, -3, 1});
    auto& circle = o.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetOffset({0.5f, 0});
    EXPECT_EQ(At({1.9f, 0}), &circle) << "1.4 from the centre (0.5, 0), inside 1.5";
    EXPECT_EQ(At({0.5f, 1.4f}), &circle) << "the same reach across the squashed axis";
    EXPECT_EQ(At({2.1f, 0}), nullptr);
    const Shape2D shape = circle.WorldShape();
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
    EXPECT_EQ(shape.centre, Vector2(0.5f, 0));
}

TEST_F(PointCast, OnlyLayersInTheMaskAreHit) {
    auto& square = Box("Square", {0, 0, 0});
    Box("Background", {0, 0, 1}, 0);
    EXPECT_EQ(At({0, 0}, kSquareMask), &square);
    square.Object().SetLayer(0);  // as a leaving square does
    EXPECT_EQ(At({0, 0}, kSquareMask), nullptr);
    EXPECT_NE(At({0, 0}, 1u), nullptr);
}

TEST_F(PointCast, InactiveObjectsDisabledAndDestroyedCollidersNeverHit) {
    auto& box = Box("Box", {0, 0, 0});
    box.Object().SetActive(false);
    EXPECT_EQ(At({0, 0}), nullptr);
    box.Object().SetActive(true);
    EXPECT_EQ(At({0, 0}), &box);
    box.SetEnabled(false);
    EXPECT_EQ(At({0, 0}), nullptr);
    box.SetEnabled(true);
    auto& parent = CreateObject("Parent");
    box.Object().SetParent(&parent);
    parent.SetActive(false);
    EXPECT_EQ(At({0, 0}), nullptr) << "an inactive parent hides the child";
    parent.SetActive(true);
    Destroy(box.Object());
    host.StepFrames(1);
    EXPECT_EQ(At({0, 0}), nullptr);
}

TEST_F(PointCast, FrontMostOfOverlappingCollidersWins) {
    Box("Back", {0, 0, 1});
    auto& front = Box("Front", {0, 0, -1});
    Box("Middle", {0, 0, 0});
    EXPECT_EQ(At({0.1f, 0.1f}), &front);
}

TEST_F(PointCast, BoxFollowsItsTransformOffsetAndSize) {
    auto& box = Box("Box", {0, 0, 0});
    box.SetSize({2, 1});
    box.SetOffset({3, 0});
    box.Transform().SetLocalEulerAngles({0, 0, 90});  // local x now points up
    EXPECT_NE(At({0, 3.9f}), nullptr);
    EXPECT_EQ(At({3, 0}), nullptr);
    box.Transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NE(At({0, 1.9f}), nullptr);
    EXPECT_EQ(At({0, 3.9f}), nullptr);
}

TEST_F(PointCast, DirectedRayReturnsTheNearestHitWithinItsDistance) {
    Box("Far", {6, 0, 0});
    auto& near = Box("Near", {3, 0, 0});
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}));
}

// Boxes far from a cast are rejected before the full test; near every edge of that bound the answer
// must stay the full test's: a scaled or offset box, a rotation about z that is not a unit one, a tilt
// off z and a zero scale (both stretch the box across the world), and long rays that graze a corner.
TEST_F(PointCast, BoxesAreHitUpToTheirEdgesInEveryPose) {
    struct Case {
        const char* pose;
        Quaternion rotation;
        Vector3 scale;
        Vector2 size, offset;
        Vector2 origin, direction;
        float distance;
        bool hit;
        Vector3 at{};
    };
    const Quaternion none{0, 0, 0, 1};
    const Quaternion turned = Quaternion::Euler({0, 0, 30});
    const Case cases[] = {
        {"wide box, top edge", none, {1, 1, 1}, {3, 1}, {}, {1.4f, 0.45f}, {}, 0, true},
        {"wide box, above it", none, {1, 1, 1}, {3, 1}, {}, {1.4f, 0.55f}, {}, 0, false},
        {"tall box, beside it", none, {1, 1, 1}, {1, 3}, {}, {-0.55f, -1.4f}, {}, 0, false},
        {"stretched, far corner", none, {3, 0.5f, 1}, {1, 1}, {0.5f, 0}, {2.9f, 0.24f}, {}, 0, true},
        {"stretched, past the corner", none, {3, 0.5f, 1}, {1, 1}, {0.5f, 0}, {3.1f, 0.24f}, {}, 0, false},
        {"mirrored", none, {-2, 1, 1}, {1, 1}, {1, 0}, {-2.9f, 0.4f}, {}, 0, true},
        {"turned about z, corner", turned, {1, 1, 1}, {2, 1}, {}, {0.6f, 0.92f}, {}, 0, true},
        {"turned about z, outside", turned, {1, 1, 1}, {2, 1}, {}, {1.13f, 0.07f}, {}, 0, false},
        {"half-length rotation grows the box", {0, 0, 0, 0.5f}, {1, 1, 1}, {1, 1}, {}, {1.9f, 0}, {}, 0, true},
        {"double-length rotation shrinks it", {0, 0, 0, 2}, {1, 1, 1}, {1, 1}, {}, {0.2f, 0}, {}, 0, false},
        {"tilted about x", Quaternion::Euler({60, 0, 0}), {1, 1, 1}, {1, 1}, {}, {0, 0.98f}, {}, 0, true},
        {"tilted about y", Quaternion::Euler({0, 80, 0}), {1, 1, 1}, {1, 1}, {}, {2.5f, 0}, {}, 0, true},
        {"zero x scale", none, {0, 1, 1}, {1, 1}, {}, {50, 0.2f}, {}, 0, true},
        {"zero x scale, beyond y", none, {0, 1, 1}, {1, 1}, {}, {50, 0.6f}, {}, 0, false},
        {"long ray grazing an edge", none, {1, 1, 1}, {1, 1}, {}, {-1000, 0.49f}, {1, 0}, 2000, true},
        {"long ray past an edge", none, {1, 1, 1}, {1, 1}, {}, {-1000, 0.52f}, {1, 0}, 2000, false},
        {"unbounded ray through a corner", none, {1, 1, 1}, {1, 1}, {}, {-999.5f, -999.5f}, {1, 1},
         std::numeric_limits<float>::infinity(), true},
        {"ray stopping short", none, {1, 1, 1}, {1, 1}, {}, {-3, 0}, {1, 0}, 2.4f, false},
        // Exactly on a corner, by the floats: the bound alone, without its slack, rejects it.
        {"on a far turned corner", Quaternion::Euler({0, 0, -108.345169f}), {3.96126461f, 0.955080986f, 1},
         {2.20468044f, 2.61313057f}, {}, {93.7629776f, -57.0792351f}, {}, 0, true, {93.5730667f, -61.6167297f, 0}},
    };
    for (const Case& c : cases) {
        auto& box = Box(c.pose, c.at);
        box.Transform().SetLocalRotation(c.rotation);
        box.Transform().SetLocalScale(c.scale);
        box.SetSize(c.size);
        box.SetOffset(c.offset);
        EXPECT_EQ(static_cast<bool>(Physics2D::Raycast(c.origin, c.direction, c.distance)), c.hit) << c.pose;
        box.SetEnabled(false);
    }
}

// Casts keep world poses; each change above a collider, made after a cast, must still move where it is hit.
TEST_F(PointCast, AChildIsHitWhereItIsAfterAnythingAboveItChanges) {
    auto& top = CreateObject("Top");
    auto& middle = CreateObject("Middle", &top);
    auto& other = CreateObject("Other");
    other.GetTransform().SetPosition({10, 0, 0});
    auto& box = Box("Box", {1, 0, 0});
    box.Object().SetParent(&middle);
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector2 now;
        std::optional<Vector2> gone;  // a point the box covered before the change and no longer does
    };
    const Case cases[] = {
        {"top moved", [&] { top.GetTransform().SetLocalPosition({0, 2, 0}); }, {1, 2}, Vector2{1, 0}},
        {"middle turned", [&] { middle.GetTransform().SetLocalEulerAngles({0, 0, 90}); }, {0, 3}, Vector2{1, 2}},
        {"top scaled", [&] { top.GetTransform().SetLocalScale({2, 2, 1}); }, {0, 4}, Vector2{0, 2.8f}},
        {"middle placed in the world", [&] { middle.GetTransform().SetPosition({0, 0, 0}); }, {0, 2}, Vector2{0, 4}},
        {"new parent, local pose kept", [&] { box.Object().SetParent(&other, false); }, {11, 0}, Vector2{0, 2}},
        {"new parent, world pose kept", [&] { box.Object().SetParent(&top, true); }, {11, 0}, std::nullopt},
        {"new parent moved", [&] { top.GetTransform().SetLocalPosition({0, 0, 0}); }, {11, -2}, Vector2{11, 0}},
    };
    ASSERT_EQ(At({1, 0}), &box);
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(At(c.now), &box) << c.change;
        if (c.gone) {
            EXPECT_EQ(At(*c.gone), nullptr) << c.change;
        }
    }
}

}  // namespace
