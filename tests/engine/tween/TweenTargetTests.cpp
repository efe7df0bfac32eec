#include "TweenFixture.h"

namespace tween_test {
namespace {

// ---- paths ----

class PathTween : public TweenFixture {};

struct PathSample {
    double seconds;
    Vector3 expected;
};

TEST_F(PathTween, LinearPathMovesAtAnEvenSpeedThroughItsPoints) {
    PathTo(transform, {{2, 0, 0}, {2, 2, 0}}, 4, PathType::Linear, 10, Ease::Linear);
    double at = 0;
    for (const PathSample& s : {PathSample{1, {1, 0, 0}}, PathSample{2, {2, 0, 0}}, PathSample{3, {2, 1, 0}},
                                PathSample{3.5, {2, 1.5f, 0}}, PathSample{4, {2, 2, 0}}}) {
        RunSeconds(s.seconds - at);
        at = s.seconds;
        ExpectNear(transform.Position(), s.expected);
    }
}

TEST_F(PathTween, SpeedBasedPathMeasuresItsLengthIn3D) {
    auto t = PathTo(transform, {{0, 0, 3}, {4, 0, 3}}, 2, PathType::Linear).SetSpeedBased();
    host.StepFrames(1);
    EXPECT_DOUBLE_EQ(t.Duration(), 3.5) << "3 along z and 4 along x at 2 units a second";
}

TEST_F(PathTween, CurvedPathPassesThroughItsPointsAndBendsBetweenThem) {
    // Symmetric about x = 1, so the middle point is reached at half time.
    PathTo(transform, {{1, 1, 0}, {2, 0, 0}}, 2, PathType::CatmullRom, 10, Ease::Linear);
    RunSeconds(0.5);
    const Vector3 quarter = transform.Position();
    EXPECT_GT(quarter.y, quarter.x + 0.01f) << "above the straight line from the start to (1, 1)";
    RunSeconds(0.5);
    ExpectNear(transform.Position(), {1, 1, 0}, 1e-3f);
    RunSeconds(1);
    EXPECT_EQ(transform.Position(), Vector3(2, 0, 0));
}

TEST_F(PathTween, CurvedPathIsLongerThanItsChords) {
    auto line = PathTo(transform, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::Linear).SetSpeedBased();
    auto& other = CreateObject("curved").GetTransform();
    auto curve = PathTo(other, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom, 10).SetSpeedBased();
    host.StepFrames(1);
    EXPECT_NEAR(line.Duration(), 2 * std::sqrt(2.0), 1e-5);
    EXPECT_GT(curve.Duration(), line.Duration());
}

TEST_F(PathTween, WaypointsAreReportedInOrderAsTheyAreReached) {
    std::vector<std::pair<int, std::int64_t>> reached;
    PathTo(transform, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 3, PathType::Linear, 10, Ease::Linear)
        .OnWaypoint([&](int index) { reached.emplace_back(index, Time::FrameCount()); });
    RunSeconds(3);
    using Reached = std::vector<std::pair<int, std::int64_t>>;
    EXPECT_EQ(reached, (Reached{{0, 1}, {1, 60}, {2, 120}, {3, 180}}));
}

TEST_F(PathTween, LocalPathFollowsTheParentAndIncrementalLoopsCarryOn) {
    auto& parent = CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& child = CreateObject("child", &parent).GetTransform();
    LocalPathTo(child, {{1, 0, 0}, {1, 1, 0}}, 1, PathType::Linear, 10, Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    RunSeconds(1.25);
    ExpectNear(child.LocalPosition(), {1.5f, 1, 0});
    ExpectNear(child.Position(), {11.5f, 1, 0});
    RunSeconds(0.75);
    ExpectNear(child.LocalPosition(), {2, 2, 0});
}

// ---- rotation ----

// The angle in degrees between two rotations.
float AngleBetween(Quaternion a, Quaternion b) {
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(1.0f, dot)) * 180.0f / 3.14159265f;
}

struct TurnCase {
    float fromZ, toZ, halfwayZ;
};

std::string AngleName(float degrees) {
    const int whole = static_cast<int>(degrees);
    return whole < 0 ? "Minus" + std::to_string(-whole) : std::to_string(whole);
}

class ShortestTurn : public TweenFixture, public testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurn, HalfwayIsOnTheShorterArc) {
    const auto [fromZ, toZ, halfwayZ] = GetParam();
    transform.SetLocalEulerAngles({0, 0, fromZ});
    LocalRotateTo(transform, {0, 0, toZ}, 1, Ease::Linear);
    RunSeconds(0.5);
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Quaternion::Euler({0, 0, halfwayZ})), 0.05f)
        << fromZ << " to " << toZ;
    RunSeconds(0.5);
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Quaternion::Euler({0, 0, toZ})), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortestTurn,
                         testing::Values(TurnCase{350, 10, 0}, TurnCase{10, 350, 0}, TurnCase{0, 270, 315},
                                         TurnCase{0, 90, 45}, TurnCase{-90, 540, 225}),
                         [](const auto& info) {
                             return "From" + AngleName(info.param.fromZ) + "To" + AngleName(info.param.toZ);
                         });

TEST_F(ShortestTurn, IncrementalLoopsKeepTurningTheSameWay) {
    // A rotor: half a turn per play, for ever, so 720 degrees a second.
    auto spin = LocalRotateTo(transform, {0, 0, 180}, 0.25f, Ease::Linear).SetLoops(-1, LoopType::Incremental);
    RunSeconds(0.4);
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Quaternion::Euler({0, 0, 288})), 0.05f);
    RunSeconds(0.25);
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Quaternion::Euler({0, 0, 468})), 0.05f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(ShortestTurn, FourIncrementalPlaysOfAThreeAxisTurnComeFullCircle) {
    auto t = LocalRotateTo(transform, {-90, -90, -180}, 0.25f, Ease::Linear).SetLoops(4, LoopType::Incremental);
    RunSeconds(0.25);
    // x at -90 is the gimbal pole, where single precision gives a little.
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Quaternion::Euler({-90, -90, -180})), 0.2f);
    RunSeconds(0.75);
    EXPECT_FALSE(t.IsActive());
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Quaternion::Identity()), 0.2f);
}

// ---- values and UI objects ----

// Stand-ins for UI components: they offer what the tweens need and nothing more.
class FakeGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 1;
};

class FakeRect : public Component {
public:
    Vector2 AnchoredPosition() const { return _position; }
    void SetAnchoredPosition(Vector2 p) { _position = p; }

private:
    Vector2 _position;
};

class ValueTweens : public TweenFixture {};

TEST_F(ValueTweens, UiObjectsFadeAndMoveByWhatTheyOffer) {
    auto& group = object.AddComponent<FakeGroup>();
    auto& rect = object.AddComponent<FakeRect>();
    FadeTo(group, 0, 0.5f, Ease::Linear);
    AnchorMoveTo(rect, {100, -50}, 0.5f, Ease::Linear);
    RunSeconds(0.25);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50, 1e-3f);
    EXPECT_EQ(KillTweensOf(group), 1) << "keyed by the group, not by its object";
    RunSeconds(0.25);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(100, -50));
}

TEST_F(ValueTweens, AFloatTweenEndsWithItsOwnerAndScaleAxesMoveAlone) {
    auto& owner = object.AddComponent<FakeGroup>();
    float size = 5;
    auto t = FloatTo(owner, [&] { return size; }, [&](float v) { size = v; }, 7, 0.5f, Ease::OutBack);
    auto& mask = CreateObject("mask").GetTransform();
    ScaleXTo(mask, 2, 1);
    ScaleYTo(mask, 3, 1);
    RunSeconds(0.25);
    Destroy(object);
    host.StepFrames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_LT(size, 7.5f);
    RunSeconds(1);
    EXPECT_EQ(mask.LocalScale(), Vector3(2, 3, 1));
}

TEST_F(ValueTweens, EveryEaseLandsATweenOnItsEndValue) {
    std::vector<Tween> tweens;
    std::vector<Transform*> targets;
    for (Ease ease : kAllEases) {
        targets.push_back(&CreateObject(std::string(EaseName(ease))).GetTransform());
        tweens.push_back(LocalMoveTo(*targets.back(), {3, -2, 1}, 0.5f, ease));
    }
    RunSeconds(0.5);
    for (std::size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(targets[i]->LocalPosition(), Vector3(3, -2, 1)) << targets[i]->Object().Name();
}

TEST_F(ValueTweens, AnAnimationCurveShapesTheTween) {
    // Up to 2 at the middle and back to 1: the curve, not a straight line, decides the values.
    const AnimationCurve bump{{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}};
    ScaleTo(transform, 2.0f, 1, bump);
    RunSeconds(0.5);
    EXPECT_NEAR(transform.LocalScale().x, 3, 1e-4f) << "1 + (2 - 1) * 2";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2);
}

}  // namespace
}  // namespace tween_test
