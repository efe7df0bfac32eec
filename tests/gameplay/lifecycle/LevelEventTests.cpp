// The level-event switch shows or hides things by the saved level number, each time it is enabled.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "gameplay/LevelEventTrueFalse.h"
#include "gameplay/boosters/ShuffleSkill.h"
#include "presentation/screens/UIDataContainer.h"

using namespace testing_support;

namespace {

class LevelEventByNumber : public testing::TestWithParam<int> {};

TEST_P(LevelEventByNumber, FiresFalseBelowTheTargetAndTrueFromItOnEachTimeItIsEnabled) {
    const int levelNumber = GetParam();
    GameHarness game({CatalogOf({MakeLevel(RowOfThree({}))}), levelNumber - 1, levelNumber});
    engine::SceneObject& o = engine::CreateObject("Switch");
    o.SetActive(false);
    auto& event = o.AddComponent<LevelEventTrueFalse>();
    std::string fired;
    event.onTrue.AddListener([&] { fired += "T"; });
    event.onFalse.AddListener([&] { fired += "F"; });
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(fired, levelNumber < 3 ? "FF" : "TT") << "level number " << levelNumber;
}

INSTANTIATE_TEST_SUITE_P(DefaultTarget, LevelEventByNumber, testing::Values(1, 2, 3, 4));

TEST(LevelEventInTheScene, TheLockedShuffleButtonSaysWhenItOpens) {
    GameHarness game({CatalogOf({MakeLevel(RowOfThree({}))}), 0, 1});
    ASSERT_TRUE(game.StartLevel());
    const auto& skill = engine::FindFirst<UIDataContainer>(true)->shuffleSkill;
    ASSERT_TRUE(skill->locked->ActiveInHierarchy());
    engine::SceneObject* caption = skill->locked->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->ActiveInHierarchy()) << "the lock caption is shown at level 1";
    EXPECT_EQ(caption->GetComponent<engine::ui::Label>()->Text(), "Unlocks at level 3");
}

}  // namespace
