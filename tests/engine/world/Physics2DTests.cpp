#include <gtest/gtest.h>

#include <functional>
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
