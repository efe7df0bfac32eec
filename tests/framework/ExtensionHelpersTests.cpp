#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Random.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/CanvasExtensions.h"
#include "framework/ListExtensions.h"
#include "framework/SceneExtensions.h"
#include "framework/VariableExtensions.h"
#include "framework/VectorExtensions.h"

using namespace engine;
using namespace Kelo;

namespace {

TEST(ListHelpers, KeRemoveTakesOnlyTheFirstOccurrence) {
    std::vector<int> list{1, 2, 1, 3};
    ListExtensions::KeRemove(list, 1);
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3}));
    ListExtensions::KeRemove(list, 9);
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3}));
}

TEST(ListHelpers, KeReturnToMaxLimitClampsToTheLastAndRefusesWhatHasNoAnswer) {
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListExtensions::KeReturnToMaxLimit(list, 1), 5);
    EXPECT_EQ(ListExtensions::KeReturnToMaxLimit(list, 3), 6);
    EXPECT_EQ(ListExtensions::KeReturnToMaxLimit(list, 40), 6);
    EXPECT_THROW(ListExtensions::KeReturnToMaxLimit(list, -1), std::out_of_range);
    EXPECT_THROW(ListExtensions::KeReturnToMaxLimit(std::vector<int>{}, 0), std::out_of_range);
}

TEST(ListHelpers, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    HeadlessHost host;
    Random::InitState(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& order : seen) EXPECT_EQ(std::multiset<int>(order.begin(), order.end()), (std::multiset<int>{1, 2, 3}));
    std::vector<int> one{9}, none;
    ListExtensions::Shuffle(one);
    ListExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(ListHelpers, KeGetClosestWithinReachFirstOfEqualsWins) {
    HeadlessHost host;
    auto& far = CreateObject("far");
    auto& a = CreateObject("a");
    auto& b = CreateObject("b");
    auto& gone = CreateObject("gone");
    far.GetTransform().SetPosition({40, 0, 0});  // squared distance 1600: out of reach
    a.GetTransform().SetPosition({3, 4, 0});
    b.GetTransform().SetPosition({-3, -4, 0});
    std::vector<Ref<SceneObject>> objects{far, a, b, gone};
    Destroy(gone);
    host.StepFrames(1);
    EXPECT_TRUE(ListExtensions::KeGetClosest(objects, {0, 0, 0}).Is(&a));
    EXPECT_FALSE(ListExtensions::KeGetClosest(objects, {100, 100, 0}));
}

TEST(VariableHelpers, ClockTexts) {
    EXPECT_EQ(VariableExtensions::KeConvertToMinutesAndSeconds(75.9f), "1:15");
    EXPECT_EQ(VariableExtensions::KeConvertToMinutesAndSeconds(125), "2:05");
    EXPECT_EQ(VariableExtensions::KeConvertToMinutesAndSeconds(0), "0:00");
    EXPECT_EQ(VariableExtensions::KeConvertToHoursMinutesAndSeconds(3725), "1:02:05");
}

TEST(VectorHelpers, EachChangesOneComponent) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorExtensions::SetNewX(v, 9).x, 9);
    EXPECT_EQ(VectorExtensions::SetNewY(v, 9).y, 9);
    const Vector3 moved = VectorExtensions::AddNewZ(VectorExtensions::AddNewY(VectorExtensions::AddNewX(v, 1), 1), 1);
    EXPECT_EQ(moved.x, 2);
    EXPECT_EQ(moved.y, 3);
    EXPECT_EQ(moved.z, 4);
}

class Marker : public Component {};

Task<> FadeThenMark(ui::CanvasGroup& group, bool open, float time, bool& done) {
    auto step = CanvasExtensions::KeFade(group, open, time);
    co_await std::move(step);
    done = true;
}

TEST(ObjectHelpers, GetOrAddComponentAddsOnceAndKeGetReferenceFillsWhatIsMissing) {
    HeadlessHost host;
    auto& object = CreateObject("holder");
    EXPECT_FALSE(HoloObjectExtensions::HasComponent<Marker>(object));
    Marker& added = HoloObjectExtensions::GetOrAddComponent<Marker>(object);
    EXPECT_EQ(&HoloObjectExtensions::GetOrAddComponent<Marker>(object), &added);
    EXPECT_TRUE(HoloObjectExtensions::HasComponent<Marker>(object));

    auto& other = CreateObject("other").AddComponent<Marker>();
    Ref<Marker> ref = other;
    HoloBehaviourExtensions::KeGetReference(added, ref, false);
    EXPECT_TRUE(ref.Is(&other));  // present: kept
    HoloBehaviourExtensions::KeGetReference(added, ref, true);
    EXPECT_TRUE(ref.Is(&added));
    Ref<Marker> missing;
    HoloBehaviourExtensions::KeGetReference(added, missing, false);
    EXPECT_TRUE(missing.Is(&added));
}

TEST(ObjectHelpers, ResetTransformationClearsPositionRotationAndScale) {
    HeadlessHost host;
    auto& parent = CreateObject("parent");
    parent.GetTransform().SetPosition({5, 5, 0});
    auto& child = CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({1, 2, 3});
    child.GetTransform().SetLocalEulerAngles({0, 0, 45});
    child.GetTransform().SetLocalScale({2, 2, 2});
    TransformExtensions::ResetTransformation(child.GetTransform());
    EXPECT_NEAR(child.GetTransform().Position().x, 0, 1e-5);
    EXPECT_NEAR(child.GetTransform().Position().y, 0, 1e-5);
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().z, 0, 1e-4);
    EXPECT_EQ(child.GetTransform().LocalScale().x, 1);
}

TEST(CanvasHelpers, KeFadeBlocksInputAtOnceAndRestoresTheFlagsAtTheEnd) {
    HeadlessHost host;
    auto& group = CreateObject("panel").AddComponent<ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    bool done = false;
    FadeThenMark(group, true, 0.5f, done).Forget("fade");
    EXPECT_FALSE(group.Interactable());
    host.RunFor(0.25);
    EXPECT_GT(group.Alpha(), 0);
    EXPECT_LT(group.Alpha(), 1);
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_TRUE(host.RunUntil([&] { return done; }, 1.0));
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());

    done = false;
    FadeThenMark(group, false, 0.2f, done).Forget("close");
    EXPECT_TRUE(host.RunUntil([&] { return done; }, 1.0));
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
}

}  // namespace
