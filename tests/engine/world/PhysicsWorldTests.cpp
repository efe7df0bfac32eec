// Bodies move in the physics step; triggers report what enters and leaves them; shapes overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/TriggerListener2D.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60;

// Writes what it hears as "+name" and "-name".
class Recorder final : public Component, public TriggerListener2D {
public:
    std::vector<std::string>* heard = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { heard->push_back("+" + other.Object().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { heard->push_back("-" + other.Object().Name()); }
};

// Reads its object's x in OnFrame, to show that the physics step comes first.
class XReader final : public Component {
public:
    float seen = 0;

protected:
    void OnFrame() override { seen = Transform().Position().x; }
};

class Physics : public testing::Test {
protected:
    Rigidbody2D& Body(const char* name, Vector3 at, Vector2 velocity) {
        auto& o = CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& body = o.AddComponent<Rigidbody2D>();
        body.SetVelocity(velocity);
        return body;
    }
    BoxCollider2D& Trigger(Vector2 size) {
        auto& o = CreateObject("Trigger");
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        o.AddComponent<Recorder>().heard = &heard;
        return box;
    }
    static CircleCollider2D& Circle(SceneObject& o, float radius) {
        auto& circle = o.AddComponent<CircleCollider2D>();
        circle.SetRadius(radius);
        return circle;
    }
    HeadlessHost host;
    std::vector<std::string> heard;
};

TEST_F(Physics, ABodyMovesByItsVelocityInScaledTimeBeforeOnFrame) {
    Rigidbody2D& body = Body("Ball", {1, 2, 5}, {6, -3});
    auto& reader = body.Object().AddComponent<XReader>();
    host.StepFrames(2);
    host.StepFrames(60);
    EXPECT_NEAR(body.Transform().Position().x, 1 + 6 * 62 * kStep, 1e-3);
    EXPECT_NEAR(body.Transform().Position().y, 2 - 3 * 62 * kStep, 1e-3);
    EXPECT_FLOAT_EQ(body.Transform().Position().z, 5) << "only x and y move";
    EXPECT_FLOAT_EQ(reader.seen, body.Transform().Position().x) << "OnFrame sees this frame's move";

    host.GetRuntime().GetClock().SetTimeScale(0);
    const Vector3 held = body.Transform().Position();
    host.StepFrames(10);
    EXPECT_EQ(body.Transform().Position(), held) << "time scale 0 holds bodies";
    host.GetRuntime().GetClock().SetTimeScale(1);
    body.SetEnabled(false);
    host.StepFrames(10);
    EXPECT_EQ(body.Transform().Position(), held) << "a disabled body does not move";
}

TEST_F(Physics, AColliderPassingThroughATriggerEntersOnceAndLeavesOnce) {
    Trigger({2, 2});
    Rigidbody2D& body = Body("Ball", {-3, 0, 0}, {6, 0});
    Circle(body.Object(), 0.5f);
    std::vector<int> frames;
    for (int frame = 1; frame <= 60; ++frame) {
        const std::size_t before = heard.size();
        host.StepFrames(1);
        if (heard.size() != before) frames.push_back(frame);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"+Ball", "-Ball"}));
    // The ball's edge touches the box at x = -1.5 (0.25 s) and leaves it past x = 1.5 (0.75 s).
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(frames[0], 15, 1);
    EXPECT_NEAR(frames[1], 46, 1);
}

TEST_F(Physics, OnlyTheTriggersOwnObjectHearsAndNeverOfItsOwnColliders) {
    BoxCollider2D& trigger = Trigger({2, 2});
    Circle(trigger.Object(), 3);  // another collider of the trigger's own object
    std::vector<std::string> bystander;
    auto& other = CreateObject("Bystander");
    other.AddComponent<Recorder>().heard = &bystander;
    auto& inside = CreateObject("Inside");
    CircleCollider2D& circle = Circle(inside, 0.5f);
    host.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"+Inside"})) << "a collider already inside enters on the first step";
    circle.SetEnabled(false);
    host.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"+Inside", "-Inside"})) << "switching a collider off is leaving";
    trigger.Object().GetComponent<Recorder>()->SetEnabled(false);
    circle.SetEnabled(true);
    host.StepFrames(1);
    EXPECT_EQ(heard.size(), 2u) << "a disabled listener hears nothing";
    EXPECT_TRUE(bystander.empty());
}

struct OverlapCase {
    Shape2D a, b;
    bool expected;
    const char* what;
};

Shape2D Box(Vector2 centre, float half, float degrees = 0) {
    auto& o = CreateObject("Box");
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    o.GetTransform().SetLocalEulerAngles({0, 0, degrees});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({2 * half, 2 * half});
    return box.WorldShape();
}

Shape2D Round(Vector2 centre, float radius) {
    Shape2D s;
    s.circle = true;
    s.centre = centre;
    s.radius = radius;
    return s;
}

TEST(ShapeOverlap, SeparatesOnlyWhatReallyIsApart) {
    HeadlessHost host;
    const OverlapCase cases[] = {
        {Box({0, 0}, 1), Box({2, 0}, 1), true, "boxes touching along an edge"},
        {Box({0, 0}, 1), Box({2.1f, 0}, 1), false, "boxes apart"},
        // A diamond's tip reaches 1.41 from its centre: it pokes into a box 2.3 away but not 2.5 away.
        {Box({0, 0}, 1), Box({2.3f, 0}, 1, 45), true, "a turned box's corner inside a box"},
        {Box({0, 0}, 1), Box({2.5f, 0}, 1, 45), false, "a turned box's corner short of a box"},
        {Box({0, 0}, 1), Round({1.6f, 1.6f}, 0.8f), false, "a circle beside a box's corner"},
        {Box({0, 0}, 1), Round({1.5f, 1.5f}, 0.8f), true, "a circle over a box's corner"},
        {Box({0, 0}, 1), Round({0, 0}, 0.1f), true, "a circle inside a box"},
        {Round({0, 0}, 1), Round({2, 0}, 1), true, "circles touching"},
        {Round({0, 0}, 1), Round({2.01f, 0}, 1), false, "circles apart"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.expected) << c.what;
        EXPECT_EQ(Overlap(c.b, c.a), c.expected) << c.what << ", the other way round";
    }
}

TEST(ObjectTags, AnObjectIsUntaggedUntilTagged) {
    HeadlessHost host;
    SceneObject& o = CreateObject("Edge");
    EXPECT_EQ(o.Tag(), "Untagged");
    o.SetTag("Wall");
    EXPECT_TRUE(o.CompareTag("Wall"));
    EXPECT_FALSE(o.CompareTag("wall")) << "tags compare exactly";
}

}  // namespace
