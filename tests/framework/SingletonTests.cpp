#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "framework/HoloSingleton.h"
#include "framework/LookupSingleton.h"

using namespace engine;

namespace {

class HoloThing : public Kelo::HoloSingleton<HoloThing> {};
class MadeThing : public Kelo::HoloCreatableSingleton<MadeThing> {
public:
    int wakes = 0;

protected:
    void OnWake() override {
        HoloCreatableSingleton::OnWake();
        ++wakes;
    }
};
class SeenThing : public LookupSingleton<SeenThing> {};

enum class Base { Holo, Creatable, Lookup };
enum class Placed { None, Inactive, Active, Destroyed };
enum class Result { Null, ThePlacedOne, ANewOne };

struct SingletonCase {
    Base base;
    Placed placed;
    Result result;
    int linesPerRead;
    friend void PrintTo(const SingletonCase& c, std::ostream* os) {
        *os << "base " << int(c.base) << ", placed " << int(c.placed);
    }
};

std::string Describe(const testing::TestParamInfo<SingletonCase>& info) {
    static const char* bases[] = {"Holo", "Creatable", "Lookup"};
    static const char* placed[] = {"NoInstance", "Inactive", "Active", "Destroyed"};
    return std::string(bases[int(info.param.base)]) + "_" + placed[int(info.param.placed)];
}

struct Access {
    std::function<Component*()> instance;
    std::function<Component&(SceneObject&)> add;
    std::string typeName;
};

Access For(Base base) {
    switch (base) {
        case Base::Holo:
            return {[] { return HoloThing::Instance().TryGet(); },
                    [](SceneObject& o) -> Component& { return o.AddComponent<HoloThing>(); }, "HoloThing"};
        case Base::Creatable:
            return {[] { return MadeThing::Instance().TryGet(); },
                    [](SceneObject& o) -> Component& { return o.AddComponent<MadeThing>(); }, "MadeThing"};
        case Base::Lookup: break;
    }
    return {[] { return SeenThing::Instance().TryGet(); },
            [](SceneObject& o) -> Component& { return o.AddComponent<SeenThing>(); }, "SeenThing"};
}

int RootsNamed(const std::string& name) {
    int count = 0;
    Runtime::Current().ForEachObject([&](SceneObject& o) { return count += o.Name() == name, true; }, true);
    return count;
}

class SingletonLookup : public testing::TestWithParam<SingletonCase> {
protected:
    HeadlessHost host;
    LogCapture log;
};

TEST_P(SingletonLookup, ResultLogAndCreationFollowTheBase) {
    const auto [base, placed, result, linesPerRead] = GetParam();
    const Access access = For(base);
    Component* placedOne = nullptr;
    if (placed != Placed::None) {
        SceneObject& o = CreateObject("placed");
        if (placed == Placed::Inactive) o.SetActive(false);
        placedOne = &access.add(o);
        if (placed == Placed::Destroyed) {
            ASSERT_EQ(access.instance(), placedOne);
            Destroy(o);
            host.StepFrames(1);
            placedOne = nullptr;
        }
    }
    log.Clear();

    Component* first = access.instance();
    Component* second = access.instance();

    EXPECT_EQ(first, second);
    switch (result) {
        case Result::Null: EXPECT_EQ(first, nullptr); break;
        case Result::ThePlacedOne: EXPECT_EQ(first, placedOne); break;
        case Result::ANewOne:
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first, placedOne);
            EXPECT_EQ(first->Object().Name(), access.typeName);
            EXPECT_TRUE(first->IsWoken());
            break;
    }
    EXPECT_EQ(RootsNamed(access.typeName), result == Result::ANewOne ? 1 : 0) << "objects created";
    const std::string line = access.typeName + " is not found in scene. Please add KInstance typed object to scene.";
    EXPECT_EQ(log.Count(line), 2 * linesPerRead);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), 2 * linesPerRead);
    for (const auto& l : log.Lines()) EXPECT_EQ(l.level, LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingletonLookup,
    testing::Values(SingletonCase{Base::Holo, Placed::None, Result::Null, 1},
                    SingletonCase{Base::Holo, Placed::Inactive, Result::Null, 1},
                    SingletonCase{Base::Holo, Placed::Active, Result::ThePlacedOne, 0},
                    SingletonCase{Base::Holo, Placed::Destroyed, Result::Null, 1},
                    SingletonCase{Base::Creatable, Placed::None, Result::ANewOne, 0},
                    SingletonCase{Base::Creatable, Placed::Inactive, Result::ANewOne, 0},
                    SingletonCase{Base::Creatable, Placed::Active, Result::ThePlacedOne, 0},
                    SingletonCase{Base::Creatable, Placed::Destroyed, Result::ANewOne, 0},
                    SingletonCase{Base::Lookup, Placed::None, Result::Null, 0},
                    SingletonCase{Base::Lookup, Placed::Inactive, Result::ThePlacedOne, 0},
                    SingletonCase{Base::Lookup, Placed::Active, Result::ThePlacedOne, 0},
                    SingletonCase{Base::Lookup, Placed::Destroyed, Result::Null, 0}),
    Describe);

class SingletonDuplicates : public testing::Test {
protected:
    HeadlessHost host;
};

TEST_F(SingletonDuplicates, SecondInstanceRemovesItsOwnObjectAtTheEndOfTheFrame) {
    for (Base base : {Base::Holo, Base::Creatable}) {
        SCOPED_TRACE(int(base));
        const Access access = For(base);
        Component* first = nullptr;
        Ref<SceneObject> second;
        {
            ConstructionScope scene;
            first = &access.add(CreateObject("first"));
            second = CreateObject("second");
            access.add(*second);
        }
        EXPECT_EQ(access.instance(), first);
        ASSERT_TRUE(second);
        EXPECT_TRUE(second->IsDestroyRequested()) << "still there until the frame ends";
        host.StepFrames(1);
        EXPECT_FALSE(second);
        EXPECT_EQ(access.instance(), first);
    }
}

TEST_F(SingletonDuplicates, LookupKeepsBothAndAnswersTheFirstInHierarchyOrder) {
    auto& a = CreateObject("a").AddComponent<SeenThing>();
    CreateObject("b").AddComponent<SeenThing>();
    host.StepFrames(1);
    EXPECT_EQ(SeenThing::Instance().TryGet(), &a);
    EXPECT_EQ(Runtime::Current().FindAll<SeenThing>(true).size(), 2u);
}

TEST_F(SingletonDuplicates, CreatableReadInsideAConstructionScopeIsAwakeWhenReturned) {
    ConstructionScope building;
    Ref<MadeThing> made = MadeThing::Instance();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsWoken());
    EXPECT_EQ(made->wakes, 1);
    EXPECT_TRUE(made.Is(MadeThing::Instance().TryGet())) << "a second read returns the same component";
}

}  // namespace
